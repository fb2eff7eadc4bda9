// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command strings: what parses, what is refused, and where they go.
#include "platform/audio/Mci.h"
#include "platform/audio/OfflineMixer.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

#include "test_audio_files.h"

namespace {
using Verb = MciCommand::Verb;
using Kind = AudioEngine::Kind;

// One row of the table: the text, the code it must give, and the fields of the parsed command. A
// row that names just a verb and an alias still checks the rest through the defaults: an empty
// path, the Wave type and no wait. In a refused row these fields are never compared.
struct ParseCase {
    const char* text;
    int error;
    Verb verb = Verb::Close;
    const char* alias = "";
    const char* path = "";
    Kind type = Kind::Wave;
    bool wait = false;
};

class MciParse : public ::testing::TestWithParam<ParseCase> { };

TEST_P(MciParse, GivesTheCommandOrItsError)
{
    const ParseCase c = GetParam();
    MciCommand command;
    // The rows are raw UTF-8 bytes, so they are decoded explicitly; the path with ベル would not
    // compare equal if it were read as Latin-1.
    EXPECT_EQ(parseMciCommand(QString::fromUtf8(c.text), &command), c.error);
    // A refused text promises nothing about the command, so its fields are left alone.
    if (c.error != 0)
        return;
    EXPECT_EQ(command.verb, c.verb);
    EXPECT_EQ(command.alias, QString::fromUtf8(c.alias));
    EXPECT_EQ(command.path, QString::fromUtf8(c.path));
    EXPECT_EQ(command.type, c.type);
    EXPECT_EQ(command.wait, c.wait);
}

// The refusals pin the grammar word by word. For play: "play A" lacks a parameter, "play A to 5"
// has a wrong keyword where "from" belongs, and "play A from 0 now" has a word too many. The parts
// of an open have a fixed order, path, type, alias, then an optional wait, so an alias placed
// before the type is an unrecognized keyword.
INSTANTIATE_TEST_SUITE_P(Commands, MciParse,
    ::testing::Values(
        // What the sound player sends.
        ParseCase { "open \"/snd/bell.wav\" type waveaudio alias FD40S2 wait", 0, Verb::Open, "FD40S2",
            "/snd/bell.wav", Kind::Wave, true },
        ParseCase { "open \"/snd/ベル 1.mp3\" type mpegvideo alias FD40S1 wait", 0, Verb::Open, "FD40S1",
            "/snd/ベル 1.mp3", Kind::Mpeg, true },
        ParseCase {
            "open \"a.MID\" type sequencer alias X wait", 0, Verb::Open, "X", "a.MID", Kind::Midi, true },
        ParseCase { "play FD40S2 from 0", 0, Verb::Play, "FD40S2" },
        ParseCase { "status FD40S2 mode", 0, Verb::Status, "FD40S2" },
        ParseCase { "stop FD40S3", 0, Verb::Stop, "FD40S3" },
        ParseCase { "close FD40S4", 0, Verb::Close, "FD40S4" },
        // Keywords in any case, runs of spaces, open without wait.
        ParseCase { "  OPEN  \"b.wav\"  TYPE WaveAudio  ALIAS s1", 0, Verb::Open, "s1", "b.wav" },
        ParseCase { "Play s1 FROM 0", 0, Verb::Play, "s1" },
        ParseCase { "STATUS s1 Mode", 0, Verb::Status, "s1" },
        // A double quote inside the path cannot reach the words after it.
        ParseCase { "open \"/snd/a\"b.wav\" type waveaudio alias FD40S1 wait", MciError::ExtraCharacters },
        ParseCase { "open \"/x\" type sequencer alias Y wait \"y.wav\" type waveaudio alias FD40S1 wait",
            MciError::ExtraCharacters },
        ParseCase { "open \"/snd/a.wav type waveaudio alias FD40S1 wait", MciError::ExtraCharacters },
        ParseCase { "open \"/snd/a.wav\"type waveaudio alias FD40S1 wait", MciError::ExtraCharacters },
        ParseCase { "close \"FD40S1\"", MciError::ExtraCharacters },
        // Everything else is refused.
        ParseCase { "", MciError::UnrecognizedCommand }, ParseCase { "   ", MciError::UnrecognizedCommand },
        ParseCase { "record FD40S1", MciError::UnrecognizedCommand },
        ParseCase { "open", MciError::MissingParameter },
        ParseCase { "open /snd/a.wav type waveaudio alias A", MciError::UnrecognizedKeyword },
        ParseCase { "open \"\" type waveaudio alias A", MciError::FileNotFound },
        ParseCase { "open \"a.wav\" type waveaudio", MciError::MissingParameter },
        ParseCase { "open \"a.wav\" type cdaudio alias A", MciError::InvalidDeviceName },
        ParseCase { "open \"a.wav\" alias A type waveaudio", MciError::UnrecognizedKeyword },
        ParseCase { "open \"a.wav\" type waveaudio alias A wait notify", MciError::ExtraCharacters },
        ParseCase { "play A", MciError::MissingParameter },
        ParseCase { "play A to 5", MciError::UnrecognizedKeyword },
        ParseCase { "play A from 0 now", MciError::ExtraCharacters },
        // A play never waits: the caller asks for the mode.
        ParseCase { "play A from 0 wait", MciError::UnrecognizedKeyword },
        ParseCase { "status A", MciError::MissingParameter },
        ParseCase { "status A length", MciError::UnrecognizedKeyword },
        ParseCase { "status A mode now", MciError::ExtraCharacters },
        ParseCase { "stop", MciError::MissingParameter },
        ParseCase { "close A B", MciError::ExtraCharacters }));

// The fake sees only what parses; its result is the caller's.
TEST(MciFakeSeam, ReceivesParsedCommandsInsteadOfTheEngine)
{
    // The fake holds this list by reference, so the list must outlive the fake's installation.
    QStringList seen;
    // InvalidFile is a code that no row of the parse table expects, so getting it back from an
    // open shows that the result came from the fake.
    setMciFakeForTesting([&seen](const QString& text, const MciCommand& command, QString*) {
        seen << text;
        return command.verb == Verb::Open ? MciError::InvalidFile : 0;
    });
    EXPECT_EQ(mciSendString("close FD40S1"), 0);
    EXPECT_EQ(mciSendString("open \"x.wav\" type waveaudio alias FD40S1 wait"), MciError::InvalidFile);
    // The stray quote fails in the parser, so this text must not turn up in the list compared
    // below.
    EXPECT_EQ(mciSendString("open \"x\"y.wav\" type waveaudio alias FD40S1 wait"), MciError::ExtraCharacters);
    // An empty function removes the fake, so that later tests reach the engine. The checks above
    // are EXPECTs, which carry on after a failure; an ASSERT could return early and leave a fake
    // that refers to a dead list.
    setMciFakeForTesting({});
    EXPECT_EQ(seen, QStringList({ "close FD40S1", "open \"x.wav\" type waveaudio alias FD40S1 wait" }));
}

// Through the engine: the codes of a missing name, a file that is not there,
// one that is not a sound, and a name taken twice.
TEST(MciOnTheEngine, ReportsEachFailureByItsCode)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("t.wav");
    ASSERT_TRUE(TestAudio::writeTone(wav, TestAudio::Format::Wav16, 22050, 1, 50));
    // Four bytes that begin like a WAV file but hold no sound: the file exists, which separates
    // InvalidFile from FileNotFound.
    ASSERT_TRUE(TestAudio::writeFile(dir.filePath("bad.wav"), "RIFF"));
    const QString open = "open \"" + wav + "\" type waveaudio alias MciT wait";
    EXPECT_EQ(mciSendString("close MciT"), MciError::InvalidDeviceName);
    // Neither this failed open nor the next may keep the alias, since the good open after them
    // uses the same one and must succeed.
    EXPECT_EQ(mciSendString("open \"" + dir.filePath("none.wav") + "\" type waveaudio alias MciT wait"),
        MciError::FileNotFound);
    EXPECT_EQ(mciSendString("open \"" + dir.filePath("bad.wav") + "\" type waveaudio alias MciT wait"),
        MciError::InvalidFile);
    EXPECT_EQ(mciSendString(open), 0);
    // The refused duplicate leaves the first sound open, as the status and play that follow rely
    // on it.
    EXPECT_EQ(mciSendString(open), MciError::DuplicateAlias);
    QString mode;
    EXPECT_EQ(mciSendString("status MciT mode", &mode), 0);
    EXPECT_EQ(mode, "stopped") << "opened, not yet played";
    EXPECT_EQ(mciSendString("play MciT from 0"), 0);
    // This runs against real time: it has to come within the 50 ms of the tone, so nothing slow
    // belongs between the play and this query.
    EXPECT_EQ(mciSendString("status MciT mode", &mode), 0);
    EXPECT_EQ(mode, "playing") << "the 50 ms tone has just started";
    EXPECT_EQ(mciSendString("stop MciT"), 0);
    EXPECT_EQ(mciSendString("status MciT mode", &mode), 0);
    EXPECT_EQ(mode, "stopped");
    // Closing releases the name, after which play and status answer as they would for a name never
    // opened.
    EXPECT_EQ(mciSendString("close MciT"), 0);
    EXPECT_EQ(mciSendString("play MciT from 0"), MciError::InvalidDeviceName);
    EXPECT_EQ(mciSendString("status MciT mode", &mode), MciError::InvalidDeviceName);
}
// With an offline mixer set, the commands play its sounds from its position,
// and the mode follows the frames pulled; the engine sees none of them.
TEST(MciOnAnOfflineMixer, PlaysFromItsPositionUntilTheFramesArePulled)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("t.wav");
    // Written at the mixer's own rate, the tone lasts exactly kDefaultRate / 20 frames, which the
    // pull below counts on.
    ASSERT_TRUE(TestAudio::writeTone(wav, TestAudio::Format::Wav16, OfflineMixer::kDefaultRate, 1, 50));
    OfflineMixer mixer;
    std::vector<float> out;
    // Moves the mixer off frame 0, so that a sound wrongly placed at the start of the output would
    // be told from one placed at the current position.
    mixer.pullTo(1000, out);
    // The commands now use this local mixer through a plain pointer, which has to be cleared
    // before the mixer is destroyed.
    setMciMixer(&mixer);
    EXPECT_EQ(mciSendString("open \"" + wav + "\" type waveaudio alias MciO wait"), 0);
    EXPECT_EQ(mciSendString("play MciO from 0"), 0);
    QString mode;
    EXPECT_EQ(mciSendString("status MciO mode", &mode), 0);
    EXPECT_EQ(mode, "playing");
    // pullTo takes an absolute position, not a count, hence the 1000 frames already pulled are
    // added to the tone's length.
    mixer.pullTo(1000 + OfflineMixer::kDefaultRate / 20, out);
    EXPECT_EQ(mciSendString("status MciO mode", &mode), 0);
    EXPECT_EQ(mode, "stopped") << "its 50 ms pulled";
    EXPECT_FALSE(AudioEngine::instance().isOpen("MciO"));
    // MciO is still open in the mixer at this point, so the InvalidDeviceName that follows can
    // come only from the engine.
    setMciMixer(nullptr);
    EXPECT_EQ(mciSendString("close MciO"), MciError::InvalidDeviceName) << "the engine again";
    // The output holds two interleaved samples per frame from frame 0 on. The play starts at frame
    // 1000, whose samples are zero, so the first non-zero one is at index 2002, and 2002 / 2 gives
    // 1001.
    const auto first = std::find_if(out.begin(), out.end(), [](float v) { return v != 0.0f; });
    // The tone rises from 0: its first non-zero sample is its second frame.
    EXPECT_EQ((first - out.begin()) / 2, 1001) << "it begins where the mixer was";
}
} // namespace

// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player's command sequences (recorded by a fake device), the
// existence test, and the slots on the real engine.
#include "sound/mdlSndAPI.h"

#include "platform/base/AppInfo.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/Mci.h"

#include "../platform/audio/test_audio_files.h"

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <thread>

using namespace std::chrono_literals;

namespace {
// Checks PlaySoundFile, CloseAllSoundSlots and FileExists against a temporary folder of sample
// files. The folder is built anew for each test suite that derives from SoundFiles, and all tests
// of that suite share it. PlaySequence and the close-all test put a fake in place of the device
// and compare the command texts it receives. The Slots tests set no fake and ask AudioEngine what
// a slot is doing after each call. The two kinds share one process, so a test has to take its fake
// away, or close its slots, before the next one runs.
class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AppInfo::setModelNumberForTesting("FD40");
        dir = new QTemporaryDir;
        using TestAudio::Format;
        // The mixed-case endings here and in tune.MID are deliberate: the command table expects
        // both to get their device type, so the match must ignore case.
        ASSERT_TRUE(TestAudio::writeTone(path("bell.Wav"), Format::Wav16, 44100, 1, 200));
        ASSERT_TRUE(TestAudio::writeTone(path("long.wav"), Format::Wav16, 44100, 1, 1500));
        ASSERT_TRUE(TestAudio::writeTone(path("chime.mp3"), Format::Mp3, 44100, 1, 200));
        ASSERT_TRUE(TestAudio::writeFile(path("tune.MID"), TestAudio::midiNote(200)));
        for (const char* name : { "x.ogg", "x.wave", "x.midi", ".hidden.wav", "a\"b.wav" })
            ASSERT_TRUE(TestAudio::writeFile(path(name), "data"));
        // Starts like a WAVE file but holds no sound. Its ending is accepted, so the failure has
        // to come from opening it.
        ASSERT_TRUE(TestAudio::writeFile(path("damaged.wav"), "RIFF\x10\0\0\0WAVEfmt "));
        ASSERT_TRUE(QDir(dir->path()).mkdir("folder.wav"));
        // The folder and the pipe both end in .wav, so only a look at the kind of file can turn
        // them down. Opening a pipe for reading with no writer would block, and the test would
        // hang.
        ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.wav")).constData(), 0600), 0);
    }
    static void TearDownTestSuite() { delete dir; }
    // An empty name stays empty. Joined to the folder it would become a real path, and the
    // empty-path cases would test something else.
    static QString path(const QString& name) { return name.isEmpty() ? QString() : dir->filePath(name); }
    // Static because the suite hooks are static. Deleting the QTemporaryDir also removes the
    // folder and its files.
    static inline QTemporaryDir* dir = nullptr;
};

struct SequenceCase {
    const char* file;
    const char* slot;
    int wait;
    int openResult; // what the fake device answers to "open"
    std::vector<const char*> commands; // %1 stands for the full path
};

class PlaySequence : public SoundFiles, public ::testing::WithParamInterface<SequenceCase> { };

TEST_P(PlaySequence, SendsExactlyTheseCommands)
{
    const SequenceCase c = GetParam();
    QStringList sent;
    setMciFakeForTesting([&](const QString& text, const MciCommand& command, QString* returned) {
        sent << text;
        // A waited sound has ended by the first look.
        if (returned)
            *returned = QStringLiteral("stopped");
        return command.verb == MciCommand::Verb::Open ? c.openResult : 0;
    });
    bool goneOn = false;
    PlaySoundFile(path(QString::fromUtf8(c.file)), c.slot, c.wait, 0, [&goneOn] { goneOn = true; });
    setMciFakeForTesting({});
    EXPECT_TRUE(goneOn) << "the caller goes on, whatever was played";
    QStringList expected;
    for (const char* command : c.commands)
        expected << QString::fromUtf8(command).replace("%1", path(QString::fromUtf8(c.file)));
    EXPECT_EQ(sent, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaySequence,
    ::testing::Values(SequenceCase { "bell.Wav", "S2", 0, 0,
                          { "close FD40S2", "open \"%1\" type waveaudio alias FD40S2 wait", "stop FD40S2",
                              "play FD40S2 from 0" } },
        // A waited play: played, then its mode looked at until it has ended.
        SequenceCase { "chime.mp3", "S1", 1, 0,
            { "close FD40S1", "open \"%1\" type mpegvideo alias FD40S1 wait", "play FD40S1 from 0",
                "status FD40S1 mode" } },
        SequenceCase { "tune.MID", "S3", -1, 0,
            { "close FD40S3", "open \"%1\" type sequencer alias FD40S3 wait", "play FD40S3 from 0",
                "status FD40S3 mode" } },
        // Another ending closes the slot and plays nothing.
        SequenceCase { "x.ogg", "S1", 0, 0, { "close FD40S1" } },
        SequenceCase { "x.wave", "S2", 0, 0, { "close FD40S2" } },
        SequenceCase { "x.midi", "S2", 1, 0, { "close FD40S2" } },
        // A device that cannot open the file: nothing more is sent.
        SequenceCase { "bell.Wav", "S1", 1, MciError::InvalidFile,
            { "close FD40S1", "open \"%1\" type waveaudio alias FD40S1 wait" } },
        // The open command of a path with a double quote is refused unsent.
        SequenceCase { "a\"b.wav", "S1", 0, 0, { "close FD40S1" } },
        // Nothing at all for an empty path or one that is no ordinary file.
        SequenceCase { "", "S1", 0, 0, {} }, SequenceCase { "missing.wav", "S1", 0, 0, {} },
        SequenceCase { ".hidden.wav", "S1", 0, 0, {} }, SequenceCase { "folder.wav", "S1", 0, 0, {} },
        SequenceCase { "pipe.wav", "S1", 0, 0, {} }));

TEST_F(SoundFiles, CloseAllClosesTheFourSlots)
{
    QStringList sent;
    setMciFakeForTesting([&](const QString& text, const MciCommand&, QString*) {
        sent << text;
        return MciError::InvalidDeviceName;
    });
    CloseAllSoundSlots();
    setMciFakeForTesting({});
    EXPECT_EQ(sent, QStringList({ "close FD40S1", "close FD40S2", "close FD40S3", "close FD40S4" }));
    EXPECT_EQ(SoundSlot("S3"), "FD40S3");
}

struct ExistsCase {
    const char* file;
    bool exists;
};

class Exists : public SoundFiles, public ::testing::WithParamInterface<ExistsCase> { };

TEST_P(Exists, FindsOrdinaryFilesOnly)
{
    EXPECT_EQ(FileExists(path(QString::fromUtf8(GetParam().file))), GetParam().exists);
}

INSTANTIATE_TEST_SUITE_P(Paths, Exists,
    ::testing::Values(ExistsCase { "bell.Wav", true }, ExistsCase { "x.ogg", true }, ExistsCase { "", false },
        ExistsCase { "missing.wav", false }, ExistsCase { ".hidden.wav", false },
        ExistsCase { "folder.wav", false }, ExistsCase { "pipe.wav", false },
        ExistsCase { "bell.Wav/", false }, ExistsCase { "BELL.wav", true }));

TEST_F(SoundFiles, ExistsTakesRelativePathsAgainstTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process. The checks below use EXPECT, not ASSERT, so
    // that a failure still reaches the line that restores it.
    ASSERT_TRUE(QDir::setCurrent(dir->path()));
    EXPECT_TRUE(FileExists("bell.Wav"));
    EXPECT_TRUE(FileExists("./chime.mp3"));
    EXPECT_FALSE(FileExists("folder.wav"));
    QDir::setCurrent(before);
}

// The slots on the real engine (the silent clock stands in for the device).
class Slots : public SoundFiles {
protected:
    // The engine outlives each test, so a sound left in a slot would still be there for the next
    // one.
    void TearDown() override { CloseAllSoundSlots(); }
    static bool playing(const char* slot) { return AudioEngine::instance().isPlaying(SoundSlot(slot)); }
    static bool open(const char* slot) { return AudioEngine::instance().isOpen(SoundSlot(slot)); }
};

TEST_F(Slots, RouteSetAndStepSoundsPlayTogether)
{
    PlaySoundFile(path("long.wav"), "S1", 0, 0);
    PlaySoundFile(path("tune.MID"), "S2", 0, 0);
    EXPECT_TRUE(playing("S1"));
    EXPECT_TRUE(playing("S2"));
}

TEST_F(Slots, MissingFileLeavesTheSlotPlayingAndAnotherEndingStopsIt)
{
    PlaySoundFile(path("long.wav"), "S1", 0, 0);
    PlaySoundFile(path("missing.wav"), "S1", 0, 0);
    PlaySoundFile("", "S1", 0, 0);
    // The tone lasts 1.5 s, so it is still running here unless one of the two calls above stopped
    // it.
    EXPECT_TRUE(playing("S1"));
    PlaySoundFile(path("x.ogg"), "S1", 0, 0);
    EXPECT_FALSE(playing("S1"));
    EXPECT_FALSE(open("S1"));
}

TEST_F(Slots, DamagedOrQuotedFilesPlayNothing)
{
    for (const char* name : { "damaged.wav", "a\"b.wav" }) {
        // Fills the slot first, so that the check below shows the bad file closed it and opened
        // nothing in its place. The second call asks to wait and must return even though there is
        // no sound to wait for.
        PlaySoundFile(path("long.wav"), "S2", 0, 0);
        PlaySoundFile(path(name), "S2", 1, 0);
        EXPECT_FALSE(open("S2")) << name;
    }
}

// A waited play returns at once, the program running on, and the caller
// goes on once the sound has ended (and the pause after it); the slot stays
// open.
TEST_F(Slots, WaitedPlayGoesOnAfterTheSoundAndLeavesItOpen)
{
    const auto start = AudioClock::now();
    std::optional<AudioClock::time_point> wentOn;
    QEventLoop loop;
    PlaySoundFile(path("bell.Wav"), "S2", 1, 100, [&] {
        wentOn = AudioClock::now();
        loop.quit();
    });
    EXPECT_LT(AudioClock::now() - start, 200ms) << "returned at once";
    EXPECT_FALSE(wentOn);
    QTimer::singleShot(20s, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(wentOn);
    EXPECT_GE(*wentOn - start, 300ms) << "the sound's 200 ms and the pause";
    EXPECT_FALSE(playing("S2"));
    EXPECT_TRUE(open("S2"));
}

TEST_F(Slots, SecondPressRestartsTheKeySound)
{
    PlaySoundFile(path("long.wav"), "S1", 0, 0);
    std::this_thread::sleep_for(300ms);
    const auto first = AudioEngine::instance().firstSampleTime(SoundSlot("S1"));
    PlaySoundFile(path("long.wav"), "S1", 0, 0);
    // Gives the mixer time to send out the first samples of the restarted sound, so that there is
    // a time to read.
    std::this_thread::sleep_for(50ms);
    const auto second = AudioEngine::instance().firstSampleTime(SoundSlot("S1"));
    ASSERT_TRUE(first && second);
    // First samples leave the mixer on its buffer ticks (5.3 ms).
    EXPECT_GE(*second - *first, 285ms);
    EXPECT_TRUE(playing("S1"));
}
} // namespace

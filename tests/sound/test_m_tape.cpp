// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Cp932.h"
#include "platform/reading/UserReadings.h"
#include "platform/speech/SpeechComponent.h"
#include "sound/mdlM_Tape.h"
#include "support/HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>

namespace {
using Control = BroadcastIo::Control;

// Stands in for the console window: it records what the tape module asks for and answers from
// plain fields a test can set before a click.
class FakeBroadcastIo : public BroadcastIo {
public:
    // Reading with [] inserts false for a control that was not set, so an EXPECT_FALSE on it
    // passes both for a disabled control and for one the module left alone.
    std::map<Control, bool> enabled;
    QString caption;
    std::vector<int> steps;
    bool always = false;
    bool wait = false;
    // Index 3 is the sound for the "always" setting, and a line's sound flag f is found at f + 3:
    // flag 2 gives index 5, "flag2.mp3".
    QStringList sounds { "", "", "", "always.wav", "flag1.wav", "flag2.mp3", "flag3.mid" };
    QWidget console;

    void setControlEnabled(Control c, bool on) override { enabled[c] = on; }
    void setFrameCaption(const QString& text) override { caption = text; }
    // Calls done before returning, so whatever the module chains after a step has finished by the
    // time the click returns and the test can check at once.
    void step(int index, Done done) override
    {
        steps.push_back(index);
        done();
    }
    QWidget* consoleWindow() override { return &console; }
    bool preBroadcastSoundAlways() override { return always; }
    bool waitForPreBroadcastSound() override { return wait; }
    // QStringList::value gives an empty string for an index outside the list, where operator[]
    // would assert or read out of bounds.
    QString soundFile(int i) override { return sounds.value(i); }
};

// Records every call; statuses can be made to fail.
class FakeSpeech : public SpeechComponent {
public:
    // Not owned. It points at the fixture's list, so the entries outlive a component the module
    // releases and stay in call order.
    QStringList* log;
    qint32 speakResult = kOk;
    // Handed out by ReadStatus whether or not anything was spoken; a test changes it to play a
    // component that accepts the text and then reports trouble.
    qint32 statusAfterSpeak = kSpeaking;
    explicit FakeSpeech(QStringList* l)
        : log(l)
    {
    }
    qint32 SpeakText(const QString& text) override
    {
        *log << "speak:" + text;
        return speakResult;
    }
    qint32 StopSpeaking() override
    {
        *log << "stop";
        return kOk;
    }
    qint32 ReadStatus(qint32* value) override
    {
        *value = statusAfterSpeak;
        return kOk;
    }
    // Logs the owner's object name, which lets a test prove that the console window was passed as
    // the parent.
    qint32 ShowAdjustDialog(QWidget* owner, const QString& title) override
    {
        *log << QString("dialog:%1:%2").arg(owner ? owner->objectName() : "null", title);
        return kOk;
    }
};

// One call to the sound player. The defaulted comparison lets EXPECT_EQ compare whole vectors, so
// order and number of sounds are checked along with their contents.
struct Played {
    QString path, slot;
    int wait;
    bool operator==(const Played&) const = default;
};

// Puts the fakes into the module, which keeps its state between calls and so between tests. SetUp
// does not start speech: a test first chooses speechCreatable, then calls StartSpeech, and as a
// rule writes a script before load.
class MTape : public ::testing::Test {
protected:
    FakeBroadcastIo io;
    QStringList log; // speech calls
    std::vector<Played> played;
    // The component made last, shared with the module. It is null until StartSpeech has run the
    // factory successfully, so a test must start speech before it changes the fake's results.
    std::shared_ptr<FakeSpeech> speech;
    bool speechCreatable = true;
    int factoryCalls = 0;
    QTemporaryDir dir;

    void SetUp() override
    {
        io.console.setObjectName("frmCtl");
        mdlM_Tape::resetForTesting();
        mdlM_Tape::setBroadcastIo(&io);
        // Runs the continuation at once, as if the sound had already ended, so speech that follows
        // a sound happens within the click. The continuation may be empty, hence the check. The
        // fourth argument is not recorded.
        mdlM_Tape::setSoundPlayerForTesting(
            [this](const QString& p, const QString& s, int w, int, const Done& then) {
                played.push_back({ p, s, w });
                if (then)
                    then();
            });
        mdlM_Tape::setSpeechFactory([this]() -> std::shared_ptr<SpeechComponent> {
            ++factoryCalls;
            if (!speechCreatable)
                return nullptr;
            speech = std::make_shared<FakeSpeech>(&log);
            return speech;
        });
    }
    // The installed io, player and factory refer to members of this fixture, which is destroyed
    // after each test. Left in place they would dangle when the next test touches the module.
    void TearDown() override
    {
        mdlM_Tape::resetForTesting();
        mdlM_Tape::setBroadcastIo(nullptr);
        mdlM_Tape::setSoundPlayerForTesting({});
        mdlM_Tape::setSpeechFactory({});
    }

    // Writes <stem>tp.csv in CP932, replacing an earlier script of that stem. The file is closed,
    // and so flushed, when f goes out of scope, before a load can follow. A failed ASSERT leaves
    // this helper but not the calling test.
    void writeScript(const QString& stem, const QString& text)
    {
        QFile f(dir.filePath(stem + "tp.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(toCp932(text));
    }
    // A script of n lines "line k", flags (0, 0).
    void writeLines(const QString& stem, int n)
    {
        // With n = 0 the text stays empty but the file is still created, which is an empty script
        // and not an absent one.
        QString text;
        for (int k = 1; k <= n; ++k)
            text += QString("line %1,0,0\r\n").arg(k);
        writeScript(stem, text);
    }
    void load(const QString& stem) { mdlM_Tape::LoadBroadcastScript(dir.path() + "/", stem); }
    // Keeps the spoken texts in order and drops the "stop" and "dialog" entries; mid(6) cuts off
    // the six characters of "speak:".
    QStringList spoken() const
    {
        QStringList out;
        for (const QString& s : log)
            if (s.startsWith("speak:"))
                out << s.mid(6);
        return out;
    }
};

struct StartCase {
    const char* name;
    bool creatable;
    bool available;
    const char* caption;
    int factoryCalls;
};

class MTapeStart : public MTape, public ::testing::WithParamInterface<StartCase> { };

TEST_P(MTapeStart, FrameCaptionAndAvailability)
{
    const StartCase& c = GetParam();
    speechCreatable = c.creatable;
    mdlM_Tape::StartSpeech();
    EXPECT_EQ(mdlM_Tape::SpeechAvailable(), c.available);
    EXPECT_EQ(io.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(io.enabled[Control::Frame], c.available);
    EXPECT_EQ(factoryCalls, c.factoryCalls);
    for (Control b : { Control::Next, Control::Back, Control::Stop, Control::Set })
        EXPECT_FALSE(io.enabled[b]) << "buttons wait for a script";
}

INSTANTIATE_TEST_SUITE_P(Table, MTapeStart,
    ::testing::Values(StartCase { "created", true, true, "音合使用可", 1 },
        StartCase { "creation_fails", false, false, "音合使用不可", 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MTape, LoadEnablesButtonsOnlyWithSpeech)
{
    // The script is read even without speech: two entries are counted while the frame and its
    // buttons stay off.
    writeLines("5", 2);
    speechCreatable = false;
    mdlM_Tape::StartSpeech();
    load("5");
    EXPECT_EQ(mdlM_Tape::GetEntryCount(), 2);
    EXPECT_FALSE(io.enabled[Control::Frame]);
    EXPECT_FALSE(io.enabled[Control::Next]);

    speechCreatable = true;
    // The reset makes the module start over, but the io and the factory are not installed again
    // here, so this half relies on both surviving resetForTesting.
    mdlM_Tape::resetForTesting();
    mdlM_Tape::StartSpeech();
    load("5");
    for (Control c : { Control::Frame, Control::Next, Control::Back, Control::Stop, Control::Set })
        EXPECT_TRUE(io.enabled[c]);
}

// Scripts made on Windows are named "<route>Tp.csv".
TEST_F(MTape, LoadsAScriptWhateverTheCaseOfItsName)
{
    QFile f(dir.filePath("12Tp.CSV"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a,0,0\r\nb,0,0\r\n");
    // f is still in scope when load runs, so without this close the buffered bytes might not be on
    // disk yet.
    f.close();
    load("12");
    EXPECT_EQ(mdlM_Tape::GetEntryCount(), 2);
}

// A route without a script has none: not the previous route's entries.
TEST_F(MTape, MissingScriptDisablesFrameAndLeavesNoEntries)
{
    mdlM_Tape::StartSpeech();
    writeLines("7", 4);
    load("7");
    // Two presses move the index to 2, so the zero expected after the next load shows a real
    // reset.
    mdlM_Tape::cmdTapeNext_Click();
    mdlM_Tape::cmdTapeNext_Click();
    load("8"); // no 8tp.csv
    EXPECT_FALSE(io.enabled[Control::Frame]);
    EXPECT_EQ(mdlM_Tape::GetEntryCount(), 0);
    EXPECT_EQ(mdlM_Tape::GetBroadcastIndex(), 0);
    EXPECT_EQ(mdlM_Tape::GetEntryText(4), "");
    EXPECT_TRUE(mdlM_Tape::ScriptProblem().contains("8tp.csv"));
    // A folder of that name is no script either.
    ASSERT_TRUE(QDir(dir.path()).mkdir("9tp.csv"));
    // The load of route 8 left this false. Setting it by hand makes the check below prove that the
    // load of route 9 turned the frame off.
    io.enabled[Control::Frame] = true;
    load("9");
    EXPECT_FALSE(io.enabled[Control::Frame]);
    // A later route with a script enables the frame again.
    load("7");
    EXPECT_TRUE(io.enabled[Control::Frame]);
    EXPECT_EQ(mdlM_Tape::GetBroadcastIndex(), 0);
    EXPECT_EQ(mdlM_Tape::ScriptProblem(), "");
}

class MTapeHostile : public MTape, public ::testing::WithParamInterface<HostileFiles::Case> { };

// In place of the script: no script, at once (a FIFO must not block the
// route set, /dev/zero must not fill memory).
TEST_P(MTapeHostile, CountsAsNoScript)
{
    mdlM_Tape::StartSpeech();
    // A good script comes first, leaving four entries and an enabled frame, so the zero and the
    // disabled frame below must come from the second load.
    writeLines("7", 4);
    load("7");
    std::string why;
    if (!HostileFiles::make(GetParam().kind, dir.filePath("1011tp.csv"), &why))
        GTEST_SKIP() << why;
    load("1011");
    EXPECT_FALSE(io.enabled[Control::Frame]);
    EXPECT_EQ(mdlM_Tape::GetEntryCount(), 0);
    EXPECT_FALSE(mdlM_Tape::ScriptProblem().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MTapeHostile, ::testing::ValuesIn(HostileFiles::all()),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MTape, FolderCompletedWithBackslash)
{
    mdlM_Tape::StartSpeech();
    writeLines("123", 3);
    // The folder ends in a backslash, which is an ordinary file name character outside Windows;
    // the script must be found all the same.
    mdlM_Tape::LoadBroadcastScript(dir.path() + "\\", "123");
    EXPECT_EQ(mdlM_Tape::GetEntryCount(), 3);
}

TEST_F(MTape, EveryRouteSetReadsTheYomiCsvAfresh)
{
    mdlM_Tape::StartSpeech();
    writeLines("5", 1);
    QFile yomi(dir.filePath("yomi.csv"));
    ASSERT_TRUE(yomi.open(QIODevice::WriteOnly));
    yomi.write(toCp932(u"富岸,トンケシ\r\n"_qs));
    yomi.close();
    load("5");
    EXPECT_EQ(UserReadings::current()->size(), 1);

    ASSERT_TRUE(yomi.open(QIODevice::WriteOnly | QIODevice::Append));
    yomi.write(toCp932(u"鷲別,ワシベツ\r\n"_qs));
    yomi.close();
    load("5");
    // The file now holds two rows. A load that added to the earlier readings would give 1 + 2 = 3,
    // so 2 shows that they were replaced.
    EXPECT_EQ(UserReadings::current()->size(), 2);

    // Another folder without one: no user readings are left over.
    QTemporaryDir other;
    mdlM_Tape::LoadBroadcastScript(other.path() + "/", "5");
    EXPECT_TRUE(UserReadings::current()->isEmpty());
}

// A yomi.csv that is there but cannot be used is said on standard error at
// each route set, once, with its cause; the speech says nothing of it.
TEST_F(MTape, UnusableYomiCsvIsSaidOncePerRouteSet)
{
    mdlM_Tape::StartSpeech();
    writeLines("5", 1);
    // A folder under that name exists but cannot be read as a file, and the message is expected to
    // give that cause (フォルダ).
    ASSERT_TRUE(QDir(dir.path()).mkdir("yomi.csv"));
    for (int routeSet = 0; routeSet < 2; ++routeSet) {
        ::testing::internal::CaptureStderr();
        load("5");
        const QString said = QString::fromStdString(::testing::internal::GetCapturedStderr());
        EXPECT_EQ(said.count(u"yomi.csv"_qs), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(u"フォルダ"_qs)) << said.toStdString();
    }
    // The unusable readings do not stop the script from loading.
    EXPECT_EQ(mdlM_Tape::GetEntryCount(), 1);
    EXPECT_TRUE(spoken().isEmpty());
}

// A walk: presses of "送り" (+) and "戻し" (-) after loading a script of n
// lines; what is spoken and where the index ends.
struct WalkCase {
    const char* name;
    int lines;
    const char* presses;
    QStringList spoken;
    int index;
};

class MTapeWalk : public MTape, public ::testing::WithParamInterface<WalkCase> { };

TEST_P(MTapeWalk, SpokenLinesAndIndex)
{
    const WalkCase& c = GetParam();
    mdlM_Tape::StartSpeech();
    // The ten-line script is loaded first so that entries left over from it would show up as extra
    // spoken lines or a wrong index.
    writeLines("10", 10);
    load("10");
    writeLines("3", c.lines);
    load("3");
    for (const char* p = c.presses; *p; ++p)
        *p == '+' ? mdlM_Tape::cmdTapeNext_Click() : mdlM_Tape::cmdTapeBack_Click();
    EXPECT_EQ(spoken(), c.spoken);
    EXPECT_EQ(mdlM_Tape::GetBroadcastIndex(), c.index);
}

INSTANTIATE_TEST_SUITE_P(Table, MTapeWalk,
    ::testing::Values(WalkCase { "first_next_speaks_line_1", 3, "+", { "line 1" }, 1 },
        WalkCase { "back_right_after_load", 3, "-", {}, 1 },
        WalkCase { "back_then_next_speaks_line_2", 3, "-+", { "line 2" }, 2 },
        WalkCase { "next_past_the_end", 3, "+++++", { "line 1", "line 2", "line 3" }, 3 },
        WalkCase {
            "back_from_the_end", 3, "++++--", { "line 1", "line 2", "line 3", "line 2", "line 1" }, 1 },
        WalkCase { "empty_script", 0, "+-+", {}, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MTape, ThreeLinesAfterTenGivesThree)
{
    mdlM_Tape::StartSpeech();
    writeLines("10", 10);
    load("10");
    writeLines("3", 3);
    load("3");
    EXPECT_EQ(mdlM_Tape::GetEntryCount(), 3);
    EXPECT_EQ(mdlM_Tape::GetEntryText(4), "");
    EXPECT_EQ(mdlM_Tape::GetStepFlag(4), 0);
}

// The pre-broadcast sound of one press on a line with the given sound flag.
struct SoundCase {
    const char* name;
    bool always;
    bool wait;
    int flag;
    char press; // '+' on line 1, '-' from line 2 to line 1
    std::vector<Played> played;
};

class MTapeSound : public MTape, public ::testing::WithParamInterface<SoundCase> { };

TEST_P(MTapeSound, Choice)
{
    const SoundCase& c = GetParam();
    mdlM_Tape::StartSpeech();
    writeScript("2", QString("one,0,%1\r\ntwo,0,0\r\n").arg(c.flag));
    load("2");
    io.always = c.always;
    io.wait = c.wait;
    if (c.press == '-') {
        mdlM_Tape::cmdTapeNext_Click();
        mdlM_Tape::cmdTapeNext_Click();
        played.clear();
    }
    c.press == '+' ? mdlM_Tape::cmdTapeNext_Click() : mdlM_Tape::cmdTapeBack_Click();
    EXPECT_EQ(played, c.played);
    // Must be an ASSERT: back() on an empty list is undefined, so the test has to end here if
    // nothing was spoken.
    ASSERT_FALSE(spoken().isEmpty());
    EXPECT_EQ(spoken().back(), "one");
}

// On Next the "always" sound wins over the line's flag: flag 2 still plays always.wav. Back looks
// at the flag alone. Next plays in slot S3 and Back in S2, and the last number is 1 when the
// console asks to wait.
INSTANTIATE_TEST_SUITE_P(Table, MTapeSound,
    ::testing::Values(SoundCase { "always_on_next", true, false, 0, '+', { { "always.wav", "S3", 0 } } },
        SoundCase { "always_waits", true, true, 2, '+', { { "always.wav", "S3", 1 } } },
        SoundCase { "flag1_next", false, false, 1, '+', { { "flag1.wav", "S3", 0 } } },
        SoundCase { "flag3_next_waits", false, true, 3, '+', { { "flag3.mid", "S3", 1 } } },
        SoundCase { "flag0_silent", false, false, 0, '+', {} },
        SoundCase { "flag4_silent", false, false, 4, '+', {} },
        SoundCase { "back_ignores_always", true, false, 2, '-', { { "flag2.mp3", "S2", 0 } } },
        SoundCase { "back_always_flag0_silent", true, false, 0, '-', {} },
        SoundCase { "back_waits", false, true, 1, '-', { { "flag1.wav", "S2", 1 } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MTape, EmptySoundFileIsNotPlayed)
{
    mdlM_Tape::StartSpeech();
    writeScript("2", "one,0,1\r\n");
    load("2");
    // Index 4 is the file for flag 1. With no name the player is not called, yet the line is still
    // spoken.
    io.sounds[4] = "";
    mdlM_Tape::cmdTapeNext_Click();
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(spoken(), QStringList { "one" });
}

TEST_F(MTape, StepCheckRunsAtBothEnds)
{
    mdlM_Tape::StartSpeech();
    writeScript("4", "a,1,0\r\nb,0,0\r\nc,1,0\r\n");
    load("4");
    mdlM_Tape::cmdTapeBack_Click(); // stops at entry 1, whose flag steps back
    mdlM_Tape::cmdTapeNext_Click(); // b: no step
    mdlM_Tape::cmdTapeNext_Click(); // c
    mdlM_Tape::cmdTapeNext_Click(); // past the end: c again, silent
    mdlM_Tape::cmdTapeNext_Click();
    // Back records 0 and Next records 1. Back onto a gives 0, b has flag 0 and adds nothing, c
    // gives 1, and the two presses past the end give 1 again although nothing is spoken.
    EXPECT_EQ(io.steps, (std::vector<int> { 0, 1, 1, 1 }));
    EXPECT_EQ(spoken(), (QStringList { "b", "c" }));
}

TEST_F(MTape, SpeakEntryStopsFirstAndAnswersStatusMinusOne)
{
    mdlM_Tape::StartSpeech();
    writeScript("4", "a,1,0\r\n");
    load("4");
    speech->statusAfterSpeak = SpeechComponent::kCannotSpeak;
    EXPECT_TRUE(mdlM_Tape::SpeakEntry(1));
    // The first stop comes before the speech, the second answers the kCannotSpeak status.
    // SpeakEntry still returns true.
    EXPECT_EQ(log, (QStringList { "stop", "speak:a", "stop" }));
    log.clear();
    // Entries count from 1, so with one line both 0 and 2 are out of range: the answer is false
    // and the component is not called at all, not even to stop.
    EXPECT_FALSE(mdlM_Tape::SpeakEntry(0));
    EXPECT_FALSE(mdlM_Tape::SpeakEntry(2));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(MTape, FailedSpeechStillRunsTheStepCheck)
{
    mdlM_Tape::StartSpeech();
    writeScript("4", "a,1,0\r\n");
    load("4");
    speech->speakResult = SpeechComponent::kFailed;
    mdlM_Tape::cmdTapeNext_Click();
    // The step belongs to the press, not to the success of the speech, so a failing voice does not
    // hold it back.
    EXPECT_EQ(io.steps, std::vector<int> { 1 });
    EXPECT_EQ(log, (QStringList { "stop", "speak:a" }));
}

TEST_F(MTape, StopAndAdjustButtons)
{
    mdlM_Tape::StartSpeech();
    mdlM_Tape::cmdTapeStop_Click();
    mdlM_Tape::cmdTapeSet_Click();
    EXPECT_EQ(log, (QStringList { "stop", "dialog:frmCtl:音声の調節" }));
    // Without a component both are silent no-ops.
    mdlM_Tape::ReleaseSpeech();
    // The fixture's own pointer is the one reference left, so a count of 1 means the module holds
    // none.
    EXPECT_EQ(speech.use_count(), 1) << "the module dropped its reference";
    mdlM_Tape::cmdTapeStop_Click();
    mdlM_Tape::cmdTapeSet_Click();
    EXPECT_EQ(log.size(), 2);
}
} // namespace

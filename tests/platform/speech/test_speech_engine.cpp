// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/AppInfo.h"
#include "platform/speech/SpeechAdjustDialog.h"
#include "platform/speech/SpeechEngine.h"
#include "support/HostileFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
using namespace std::chrono_literals;

// Takes the samples as fast as they come; active until finished or stopped,
// or, while playing is set, until playing ends too (as a real output is
// until it has played its samples out).
class RecordingOutput : public SpeechOutput {
public:
    // The engine's worker thread writes this while the test thread polls it, so it is atomic, as
    // are the counter and flags below.
    std::atomic<size_t> samples { 0 };
    // Counts late calls, not late samples, so a test can allow for the one push that was already
    // under way when stop() came.
    std::atomic<size_t> pushesAfterStop { 0 };
    std::atomic<bool> finished { false }, stopped { false }, playing { false };
    void push(const float*, std::size_t count) override
    {
        // A late push is counted here and its samples still go into the total, so the samples
        // figure may grow a little after a stop.
        if (stopped)
            ++pushesAfterStop;
        samples += count;
    }
    void finish() override { finished = true; }
    void stop() override { stopped = true; }
    // A new output is active from the start, since neither flag is set yet. With finished and
    // playing both true it stays active until the test clears playing; stopped overrides both.
    bool active() const override { return (!finished || playing) && !stopped; }
};

// Polls the condition once a millisecond and returns false at the limit instead of failing, so the
// caller has to wrap it in ASSERT_TRUE or EXPECT_TRUE. The condition is tested before the clock,
// so one that already holds succeeds whatever the limit.
template <typename F> bool waitFor(F done, std::chrono::milliseconds limit = 10s)
{
    // The steady clock does not jump when the system time is set, so the limit stays a real
    // duration.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

const QString kLong
    = u"次は、市役所前です。お降りの方はお知らせください。バスが完全に止まってから席をお立ちください。"_qs;

class SpeechEngineTest : public ::testing::Test {
protected:
    // Fresh for each test, so the engine finds no voice file and starts from the default settings
    // unless the test saves one.
    QTemporaryDir dir;
    // Shared with the engine, so a test can still look at an output the engine has dropped. There
    // is no lock: tests read the last entry as soon as SpeakText returns, which relies on the
    // output being opened during that call.
    std::vector<std::shared_ptr<RecordingOutput>> outputs;
    // Looked at when an output is opened, not when the engine is created, so a test can change it
    // in between.
    bool outputAvailable = true;
    bool outputsPlay = false; // new outputs stay active after finishing

    // Sets only the file path and the output; dictionary and voice keep their defaults, and a test
    // that needs a bad one overrides that single field.
    SpeechConfig config()
    {
        SpeechConfig c;
        c.settingsPath = dir.filePath("FD40.voice");
        // The lambda keeps a pointer to the fixture, so the engine must not outlive the test.
        // Engines made in a test body are locals and go first.
        c.openOutput = [this](int, float) -> std::shared_ptr<SpeechOutput> {
            if (!outputAvailable)
                return nullptr;
            outputs.push_back(std::make_shared<RecordingOutput>());
            // Set before the output is handed over; otherwise a short text could finish and look
            // played out before the flag arrives.
            outputs.back()->playing = outputsPlay;
            return outputs.back();
        };
        return c;
    }
    static qint32 status(SpeechEngine& e)
    {
        // A preset value, so a ReadStatus that leaves v untouched yields 99 in the caller's
        // comparison and not an undefined number.
        qint32 v = 99;
        EXPECT_EQ(e.ReadStatus(&v), SpeechComponent::kOk);
        return v;
    }
    // Samples of one whole utterance at these settings.
    size_t samplesOf(SpeechEngine& e, const QString& text, const VoiceSettings& s)
    {
        EXPECT_EQ(e.speakWith(text, s), SpeechComponent::kOk);
        auto out = outputs.back();
        // The total is complete only after finish(). Waiting also keeps the next utterance from
        // cutting this one short.
        EXPECT_TRUE(waitFor([&] { return bool(out->finished); }));
        return out->samples;
    }
};

TEST_F(SpeechEngineTest, SpeaksOnItsOwnAndEnds)
{
    // The synthesis may be through before the first look: the output plays on.
    outputsPlay = true;
    auto engine = SpeechEngine::create(config());
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->SpeakText(u"次は、市役所前です。"_qs), SpeechComponent::kOk);
    EXPECT_EQ(status(*engine), SpeechComponent::kSpeaking);
    ASSERT_EQ(outputs.size(), 1u);
    ASSERT_TRUE(waitFor([&] { return bool(outputs[0]->finished); }));
    EXPECT_EQ(status(*engine), SpeechComponent::kSpeaking) << "speaking until played out";
    // finished is already true, so clearing this turns active() false, and the status can then
    // fall to idle.
    outputs[0]->playing = false;
    // About a second of speech at 22050 Hz.
    EXPECT_GT(outputs[0]->samples, size_t(engine->sampleRate()) / 2);
    // Together with the lower bound this brackets the length between half a second and five
    // seconds: 11025 to 110250 samples at 22050 Hz.
    EXPECT_LT(outputs[0]->samples, size_t(engine->sampleRate()) * 5);
    // The worker lets go of the job just after it finished the output.
    EXPECT_TRUE(waitFor([&] { return status(*engine) == SpeechComponent::kIdle; }, 1s));
    EXPECT_TRUE(engine->firstSampleTime().has_value());
}

TEST_F(SpeechEngineTest, StopSilencesAtOnceAndIsHarmlessWhenIdle)
{
    auto engine = SpeechEngine::create(config());
    ASSERT_NE(engine, nullptr);
    // Nothing has been spoken yet, so this stop has no job and no output to act on.
    EXPECT_EQ(engine->StopSpeaking(), SpeechComponent::kOk);
    // Long enough that the synthesis is still running when the stop comes.
    engine->SpeakText(kLong.repeated(20));
    // Waiting for the first samples makes the stop land on an utterance that has really begun.
    ASSERT_TRUE(waitFor([&] { return outputs[0]->samples > 0; }));
    // On a slow build (sanitizers) the synthesis may already be through.
    const bool doneBeforeStop = outputs[0]->finished;
    EXPECT_EQ(engine->StopSpeaking(), SpeechComponent::kOk);
    EXPECT_TRUE(outputs[0]->stopped);
    EXPECT_EQ(status(*engine), SpeechComponent::kIdle);
    // Gives the worker time to make any late pushes before they are counted.
    std::this_thread::sleep_for(50ms);
    // One is allowed because the worker may already be handing over a piece when the stop arrives;
    // a second would mean it kept on synthesising.
    EXPECT_LE(outputs[0]->pushesAfterStop, 1u) << "the synthesis stops at its next piece";
    // Only a synthesis that was still running at the stop can be required to have left its output
    // unfinished.
    if (!doneBeforeStop) {
        EXPECT_FALSE(outputs[0]->finished);
    }
    EXPECT_EQ(engine->StopSpeaking(), SpeechComponent::kOk);
}

TEST_F(SpeechEngineTest, NewTextStopsTheRunningOne)
{
    auto engine = SpeechEngine::create(config());
    ASSERT_NE(engine, nullptr);
    engine->SpeakText(kLong);
    // Follows without a wait, so the first text is meant to be still in synthesis when the second
    // replaces it.
    engine->SpeakText(u"発車します。"_qs);
    // Each text gets its own output, so the stopped one stays at index 0 and the new one is at
    // index 1.
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_TRUE(outputs[0]->stopped);
    ASSERT_TRUE(waitFor([&] { return bool(outputs[1]->finished); }));
    EXPECT_GT(outputs[1]->samples, 0u);
    EXPECT_FALSE(outputs[0]->finished);
}

TEST_F(SpeechEngineTest, NothingToSayEndsQuietly)
{
    auto engine = SpeechEngine::create(config());
    ASSERT_NE(engine, nullptr);
    // An empty text and one made only of symbols take the same course: an output is opened and
    // finished without a single sample.
    for (const QString& text : { QString(), u"「」・～"_qs }) {
        engine->SpeakText(text);
        ASSERT_TRUE(waitFor([&] { return bool(outputs.back()->finished); })) << text.toStdString();
        EXPECT_EQ(outputs.back()->samples, 0u);
        EXPECT_EQ(status(*engine), SpeechComponent::kIdle);
    }
}

TEST_F(SpeechEngineTest, NoAudioOutputReadsMinusOne)
{
    auto engine = SpeechEngine::create(config());
    ASSERT_NE(engine, nullptr);
    // Changed after creation on purpose: the engine comes up without an output, and the lack shows
    // only once it has to speak.
    outputAvailable = false;
    // The call itself still reports kOk; the missing output is reported through ReadStatus.
    EXPECT_EQ(engine->SpeakText(u"次は"_qs), SpeechComponent::kOk);
    EXPECT_EQ(status(*engine), SpeechComponent::kCannotSpeak);
    // The stop also clears the failed state, so the status goes back to idle.
    engine->StopSpeaking();
    EXPECT_EQ(status(*engine), SpeechComponent::kIdle);
}

TEST_F(SpeechEngineTest, SettingsReachTheVoice)
{
    auto engine = SpeechEngine::create(config());
    ASSERT_NE(engine, nullptr);
    VoiceSettings slow, fast;
    slow.speed = 50;
    fast.speed = 200;
    const size_t slowSamples = samplesOf(*engine, u"次は、市役所前です。"_qs, slow);
    const size_t fastSamples = samplesOf(*engine, u"次は、市役所前です。"_qs, fast);
    // The speeds differ by a factor of four (200 against 50), but only more than double the
    // samples is asked for, so the length need not follow the speed exactly.
    EXPECT_GT(slowSamples, fastSamples * 2);
}

TEST_F(SpeechEngineTest, CreationFailsWithoutDictionaryOrVoice)
{
    SpeechConfig c = config();
    c.dictionaryDir = dir.filePath("no-dictionary");
    EXPECT_EQ(SpeechEngine::create(c), nullptr);
    // Starts again from a good configuration, so the voice name is the only thing wrong this time.
    c = config();
    c.voiceName = "no-such-voice";
    EXPECT_EQ(SpeechEngine::create(c), nullptr);
    // The voice library has one state: a second engine waits for the first to go.
    auto first = SpeechEngine::create(config());
    // Succeeding here also shows that the two failed creations above did not keep hold of the
    // voice library.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SpeechEngine::create(config()), nullptr);
    first.reset();
    EXPECT_NE(SpeechEngine::create(config()), nullptr);
}

TEST_F(SpeechEngineTest, DamagedDictionaryFailsWhenSpeaking)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("dic"));
    // Files with the right names are enough to get through creation; their content is first read
    // by the background load.
    for (const char* name : { "dicrc", "sys.dic", "unk.dic", "matrix.bin", "char.bin" }) {
        QFile f(dir.filePath(QString("dic/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("damaged");
    }
    SpeechConfig c = config();
    c.dictionaryDir = dir.filePath("dic");
    auto engine = SpeechEngine::create(c);
    ASSERT_NE(engine, nullptr) << "the dictionary is opened in the background";
    // Blocks until the background load has ended and returns its result, so the SpeakText below
    // meets a known failure and not a load in progress.
    EXPECT_FALSE(engine->waitUntilLoaded());
    // Unlike a missing audio output, which still gives kOk, a dictionary that failed to load makes
    // the call itself fail.
    EXPECT_EQ(engine->SpeakText(u"次は"_qs), SpeechComponent::kFailed);
    EXPECT_EQ(status(*engine), SpeechComponent::kCannotSpeak);
}

TEST_F(SpeechEngineTest, DefaultOutputSpeaksAndStopsOnTheAudioEngine)
{
    // Uses no test configuration, so this runs the real output and not the recording one.
    auto component = createSpeechComponent();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(createSpeechComponent(), component) << "one engine per process";
    EXPECT_EQ(component->SpeakText(kLong), SpeechComponent::kOk);
    qint32 v = 0;
    EXPECT_EQ(component->ReadStatus(&v), SpeechComponent::kOk);
    // Rules out only the failure status; the test does not depend on how far the speech has got.
    EXPECT_NE(v, SpeechComponent::kCannotSpeak);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(component->StopSpeaking(), SpeechComponent::kOk);
    EXPECT_EQ(component->ReadStatus(&v), SpeechComponent::kOk);
    EXPECT_EQ(v, SpeechComponent::kIdle);
}

struct SettingsFileCase {
    const char* name;
    const char* content; // nullptr: no file
    VoiceSettings expected;
};

class VoiceSettingsFile : public ::testing::TestWithParam<SettingsFileCase> { };

TEST_P(VoiceSettingsFile, Load)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FD40.voice");
    // With null content no file is created, so load() is given a path that does not exist.
    if (GetParam().content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().content);
    }
    EXPECT_EQ(VoiceSettings::load(path), GetParam().expected);
}

// The expected values are speed, pitch and volume in that order. Out-of-range numbers go to the
// nearest limit: 999 becomes 200, -5 becomes 0 and 101 becomes 100. A line that cannot be read
// costs only itself: "speed=fast" leaves the default 100, while the later "volume=60" still
// counts, even without a final line break.
INSTANTIATE_TEST_SUITE_P(Table, VoiceSettingsFile,
    ::testing::Values(SettingsFileCase { "missing", nullptr, { 100, 50, 100 } },
        SettingsFileCase { "all", "speed=120\npitch=40\nvolume=80\n", { 120, 40, 80 } },
        SettingsFileCase { "crlf_and_spaces", " speed = 90 \r\nvolume=70\r\n", { 90, 50, 70 } },
        SettingsFileCase { "out_of_range_clamped", "speed=999\npitch=-5\nvolume=101", { 200, 0, 100 } },
        SettingsFileCase {
            "damaged_lines_ignored", "speed=fast\n=3\npitch\n\x81\x40=1\nvolume=60", { 100, 50, 60 } },
        SettingsFileCase { "binary_garbage", "\xff\xfe\x00\x01\x02", { 100, 50, 100 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceSettingsFileSave, RoundTripAndUnwritableFolder)
{
    QTemporaryDir dir;
    const VoiceSettings v { 150, 30, 40 };
    ASSERT_TRUE(v.save(dir.filePath("FD40.voice")));
    EXPECT_EQ(VoiceSettings::load(dir.filePath("FD40.voice")), v);
    // save() does not create the folder; it reports failure, and having the folder ready is left
    // to pathFor().
    EXPECT_FALSE(v.save(dir.filePath("missing/FD40.voice")));
}

class VoiceSettingsHostile : public ::testing::TestWithParam<HostileFiles::Case> { };

TEST_P(VoiceSettingsHostile, LoadGivesTheDefaultsAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FD40.voice");
    std::string why;
    // Some kinds of file cannot be made on every system, so such a case is skipped with its reason
    // and not failed.
    if (!HostileFiles::make(GetParam().kind, path, &why))
        GTEST_SKIP() << why;
    // The same result as for a missing file: nothing from the hostile file reaches the settings.
    EXPECT_EQ(VoiceSettings::load(path), VoiceSettings {});
}

INSTANTIATE_TEST_SUITE_P(Kinds, VoiceSettingsHostile, ::testing::ValuesIn(HostileFiles::all()),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceSettingsFileSave, AFullDiskKeepsTheOldFile)
{
    // A small file system of its own lets the test fill a disk without touching the real one.
    // Where it cannot be mounted the test is skipped.
    HostileFiles::SmallTmpfs fs;
    if (!fs.mounted())
        GTEST_SKIP() << fs.why();
    const QString path = fs.path("FD40.voice");
    const VoiceSettings old { 150, 30, 40 };
    ASSERT_TRUE(old.save(path));
    ASSERT_TRUE(fs.fill());
    EXPECT_FALSE((VoiceSettings { 60, 60, 60 }).save(path));
    // The failed save must leave the old content whole, so the new values may not be written over
    // the old file before they are known to fit.
    EXPECT_EQ(VoiceSettings::load(path), old);
}

// The voice file lives with the settings file: beside a portable copy, in the
// configuration folder of an installed one, made there when it is missing.
TEST(VoiceSettingsFileSave, PlaceFollowsTheKindOfCopy)
{
    QTemporaryDir dir;
    // Only the app folder is created below; the configuration folder is left missing so the test
    // can see when it appears.
    const QString app = dir.filePath("app"), config = dir.filePath("config/FD40");
    const QString leaf = "/" + AppInfo::modelNumber() + ".voice";
    ASSERT_TRUE(QDir().mkpath(app));
    EXPECT_EQ(VoiceSettings::pathFor(false, app, config), app + leaf);
    // A portable copy that cannot write its own folder keeps it where the
    // settings file then goes.
    EXPECT_FALSE(QFileInfo::exists(config));
    // The app folder "gone" does not exist, so it cannot be written and the path falls back to the
    // configuration folder.
    EXPECT_EQ(VoiceSettings::pathFor(false, dir.filePath("gone"), config), config + leaf);
    // Clears away whatever the fallback made, so the installed case starts without the folder too.
    QDir(dir.filePath("config")).removeRecursively();
    EXPECT_FALSE(QFileInfo::exists(config));
    const QString installed = VoiceSettings::pathFor(true, app, config);
    EXPECT_EQ(installed, config + leaf);
    const VoiceSettings voice { 120, 40, 80 };
    // save() fails in a missing folder, so success here proves that pathFor() made it.
    EXPECT_TRUE(voice.save(installed));
}

TEST(SpeechAdjust, SampleUsesTheDialogsValues)
{
    SpeechAdjustDialog dialog(nullptr, u"音声の調節"_qs, VoiceSettings { 120, 40, 80 });
    EXPECT_EQ(dialog.windowTitle(), u"音声の調節"_qs);
    EXPECT_EQ(dialog.values(), (VoiceSettings { 120, 40, 80 }));
    QSignalSpy spy(&dialog, &SpeechAdjustDialog::sampleRequested);
    dialog.sldSpeed->setValue(70);
    dialog.txtSample->setText(u"発車します"_qs);
    dialog.cmdSample->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toString(), u"発車します"_qs);
    // The speed 70 comes from the moved slider, while 40 and 80 are still the constructor's
    // values: the sample uses what the dialog shows, without OK.
    EXPECT_EQ(spy[0][1].value<VoiceSettings>(), (VoiceSettings { 70, 40, 80 }));
    EXPECT_EQ(dialog.lblSpeed->text(), "70%");
    dialog.cmdDefault->click();
    EXPECT_EQ(dialog.values(), VoiceSettings {});
}

// The dialog through the component: OK keeps the values in the voice file,
// Cancel keeps nothing.
TEST_F(SpeechEngineTest, AdjustDialogKeepsValuesOnOk)
{
    auto engine = SpeechEngine::create(config());
    ASSERT_NE(engine, nullptr);
    QWidget owner;
    // Cancel goes first: its 10 must leave the pitch at the default 50, which could not be told
    // apart after an OK had stored 70.
    for (bool ok : { false, true }) {
        // Queued beforehand because ShowAdjustDialog blocks; the timer fires inside the dialog's
        // own event loop and clicks the button that ends it.
        QTimer::singleShot(0, [&, ok] {
            auto* d = qobject_cast<SpeechAdjustDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->parentWidget(), &owner);
            EXPECT_EQ(d->windowTitle(), u"音声の調節"_qs);
            d->sldPitch->setValue(ok ? 70 : 10);
            (ok ? d->cmdOK : d->cmdCancel)->click();
        });
        EXPECT_EQ(engine->ShowAdjustDialog(&owner, u"音声の調節"_qs), SpeechComponent::kOk);
        EXPECT_EQ(engine->settings().pitch, ok ? 70 : 50);
    }
    // Read back from disk, to show that OK wrote the file and did not just change the engine's
    // settings.
    EXPECT_EQ(VoiceSettings::load(dir.filePath("FD40.voice")).pitch, 70);
}
} // namespace

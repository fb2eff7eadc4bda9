// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The audio engine on a PulseAudio server of its own with a null sink, its
// monitor recorded: a start or stop takes effect where the server's deep
// queue is written over, whole and without a click.
#include "test_audio_files.h"

#include "platform/audio/AudioEngine.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>

using namespace std::chrono_literals;

namespace {
// What the monitor recorded: the left channel.
struct Heard {
    std::vector<float> samples;
    std::size_t first = 0; // the first sound
    std::size_t last = 0; // after the last sound
    float biggestStep = 0; // between two samples
};

// The steps of a 440 Hz tone at 0.5 stay below 0.03; stopping it dead, or
// starting it anywhere but its first frame, steps by up to 0.5.
constexpr float kNoClick = 0.05f;

// The tone T played and stopped 100 ms later, as recorded, and when its first
// frame was to be heard after the call.
struct PlayedAndStopped {
    Heard heard;
    std::optional<double> heardAfterMs;
    double heardMs() const { return 1000.0 * double(heard.last - heard.first) / 48000; }
    bool asMeant() const
    {
        return heardAfterMs && *heardAfterMs < 100.0 && heard.first < heard.last && heardMs() > 60.0
            && heardMs() < 200.0 && heard.biggestStep < kNoClick && std::abs(heard.samples[heard.first]) < 0.05f;
    }
};

class PulseOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty() || QStandardPaths::findExecutable("parec").isEmpty()
            || QStandardPaths::findExecutable("pactl").isEmpty())
            return; // each test skips
        dir = new QTemporaryDir;
        const QString conf = dir->filePath("pa.conf");
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                                  "load-module module-null-sink sink_name=test rate=48000 channels=2 "
                                  "format=float32le\n"
                                  "set-default-sink test\n")
                       .arg(dir->filePath("native"))
                       .toUtf8());
        file.close();
        startServer();
        if (::testing::Test::HasFatalFailure())
            return;
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(dir->filePath("native")));
        qputenv("HOME", QFile::encodeName(dir->path()));
        ASSERT_TRUE(TestAudio::writeTone(dir->filePath("tone.wav"), TestAudio::Format::WavFloat, 48000, 2, 1000, 440));
    }
    // The server, on the same socket each time, and its sink.
    static void startServer()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir->path());
        env.insert("XDG_RUNTIME_DIR", dir->path());
        delete server;
        server = new QProcess;
        server->setProcessEnvironment(env);
        server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server->start("pulseaudio",
            { "--daemonize=no", "-n", "-F", dir->filePath("pa.conf"), "--exit-idle-time=-1", "--disallow-exit",
                "--system=no", "--log-target=stderr", "--log-level=error" });
        ASSERT_TRUE(server->waitForStarted());
        env.insert("PULSE_SERVER", "unix:" + dir->filePath("native"));
        // Until the sink is there. FD40 connects at once, as it does when it
        // starts with the desktop's sound server.
        bool ready = false;
        for (int i = 0; i < 100 && !ready; ++i) {
            QProcess pactl;
            pactl.setProcessEnvironment(env);
            pactl.start("pactl", { "list", "short", "sinks" });
            ready = pactl.waitForFinished() && pactl.exitCode() == 0 && pactl.readAllStandardOutput().contains("test");
            if (!ready)
                std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(ready) << "the server did not start";
    }
    static void TearDownTestSuite()
    {
        AudioEngine::instance().closeAll();
        if (server) {
            server->kill();
            server->waitForFinished();
        }
        delete server;
        delete dir;
    }
    void SetUp() override
    {
        if (!server)
            GTEST_SKIP() << "pulseaudio, pactl or parec is missing";
        ASSERT_EQ(engine().driverName().toStdString(), "pulseaudio (native)");
    }
    void TearDown() override { engine().closeAll(); }

    static AudioEngine& engine() { return AudioEngine::instance(); }

public:
    // Records the sink while act() runs, and for a while after.
    static Heard record(const std::function<void()>& act)
    {
        const QString raw = dir->filePath("heard.raw");
        QFile::remove(raw);
        QProcess parec;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        parec.setProcessEnvironment(env);
        parec.setStandardOutputFile(raw);
        parec.start("parec",
            { "-d", "test.monitor", "--latency-msec=20", "--format=float32le", "--rate=48000", "--channels=2", "--raw" });
        EXPECT_TRUE(parec.waitForStarted());
        std::this_thread::sleep_for(500ms);
        act();
        std::this_thread::sleep_for(800ms); // the queue, and the recorder's own
        parec.terminate();
        parec.waitForFinished();
        QFile file(raw);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        Heard heard;
        const auto* frames = reinterpret_cast<const float*>(bytes.constData());
        for (std::size_t i = 0; i < std::size_t(bytes.size()) / (2 * sizeof(float)); ++i)
            heard.samples.push_back(frames[i * 2]);
        const auto loud = [](float v) { return std::abs(v) > 1e-4f; };
        const auto first = std::find_if(heard.samples.begin(), heard.samples.end(), loud);
        const auto last = std::find_if(heard.samples.rbegin(), heard.samples.rend(), loud);
        heard.first = std::size_t(first - heard.samples.begin());
        heard.last = heard.samples.size() - std::size_t(last - heard.samples.rbegin());
        for (std::size_t i = 1; i < heard.samples.size(); ++i)
            heard.biggestStep = std::max(heard.biggestStep, std::abs(heard.samples[i] - heard.samples[i - 1]));
        return heard;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QProcess* server = nullptr;
};

// A machine loaded as CI's under the sanitizers now and then keeps the server,
// the recorder or the output from its time for longer than the queue's
// margin: what is asked must hold in one of three tries.
PlayedAndStopped playAndStop()
{
    PlayedAndStopped result;
    for (int attempt = 0; attempt < 3 && !result.asMeant(); ++attempt) {
        result.heardAfterMs.reset();
        result.heard = PulseOutputTest::record([&] {
            const auto called = AudioClock::now();
            AudioEngine::instance().play("T");
            std::this_thread::sleep_for(100ms);
            if (const auto first = AudioEngine::instance().firstHeardTime("T"))
                result.heardAfterMs = std::chrono::duration<double, std::milli>(*first - called).count();
            AudioEngine::instance().stop("T");
        });
    }
    return result;
}

void expectPlayedAndStopped(const PlayedAndStopped& played)
{
    ASSERT_TRUE(played.heardAfterMs);
    EXPECT_LT(*played.heardAfterMs, 100.0);
    ASSERT_LT(played.heard.first, played.heard.last) << "nothing heard";
    EXPECT_GT(played.heardMs(), 60.0);
    EXPECT_LT(played.heardMs(), 200.0);
    EXPECT_LT(played.heard.biggestStep, kNoClick);
    EXPECT_LT(std::abs(played.heard.samples[played.heard.first]), 0.05f) << "not from its first frame";
}


// Started, the tone goes where the server has not yet taken its 200 ms queue
// up to: it is heard within a few ms, not behind the queue. Stopped after
// 100 ms, it is heard about that long; it begins at its first frame and fades
// out.
TEST_F(PulseOutputTest, StartAndStopTakeEffectAtOnceWholeAndWithoutAClick)
{
    ASSERT_EQ(engine().open("T", dir->filePath("tone.wav"), AudioEngine::Kind::Wave), AudioEngine::Result::Ok);
    expectPlayedAndStopped(playAndStop());
}

// Speech starts when its first samples come, after the voice opened: they go
// where the voice ran dry, whole.
TEST_F(PulseOutputTest, VoiceFedAfterItOpenedIsHeardWhole)
{
    std::vector<float> speech(4800); // 100 ms
    for (std::size_t i = 0; i < speech.size(); ++i)
        speech[i] = float(0.5 * std::sin(2 * std::numbers::pi * 440.0 * double(i) / 48000));
    Heard heard;
    const auto whole = [&] {
        return heard.first < heard.last && std::abs(double(heard.last - heard.first) - 4800.0) <= 100.0
            && heard.biggestStep < kNoClick;
    };
    for (int attempt = 0; attempt < 3 && !whole(); ++attempt) { // as playAndStop()
        heard = record([&] {
            const std::shared_ptr<AudioVoice> voice = engine().openVoice(48000);
            std::this_thread::sleep_for(50ms);
            voice->push(speech.data(), speech.size());
            voice->finish();
            for (int i = 0; i < 200 && voice->active(); ++i)
                std::this_thread::sleep_for(10ms);
            EXPECT_FALSE(voice->active());
        });
    }
    ASSERT_LT(heard.first, heard.last) << "nothing heard";
    EXPECT_NEAR(double(heard.last - heard.first), 4800.0, 100.0);
    EXPECT_LT(heard.biggestStep, kNoClick);
}
// The desktop's sound server restarted (a user's cure for a stuck headset):
// the silent clock stands in while it is gone, then the output comes back on
// the new server.
TEST_F(PulseOutputTest, ComesBackWhenTheServerStartsAgain)
{
    ASSERT_EQ(engine().open("T", dir->filePath("tone.wav"), AudioEngine::Kind::Wave), AudioEngine::Result::Ok);
    server->terminate();
    ASSERT_TRUE(server->waitForFinished());
    EXPECT_EQ(TestAudio::playToEnd(engine(), "T"), AudioEngine::Result::Ok) << "a waited play still ends";
    EXPECT_EQ(engine().driverName().toStdString(), "silent clock");
    startServer();
    const auto since = AudioClock::now();
    while (engine().driverName() != "pulseaudio (native)" && AudioClock::now() - since < 20s)
        std::this_thread::sleep_for(50ms);
    ASSERT_EQ(engine().driverName().toStdString(), "pulseaudio (native)");
    expectPlayedAndStopped(playAndStop());
}
} // namespace

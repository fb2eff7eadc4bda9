// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The broadcast frame as the console drives it: the speech start decides the
// frame, a script enables its buttons, and "送り" steps the fare display when
// the script line says so.
#include "ConsoleFixture.h"
#include "support/WindowProbes.h"

#include "platform/speech/SpeechComponent.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>

namespace {

class SilentSpeech : public SpeechComponent {
public:
    QStringList spoken;
    qint32 SpeakText(const QString& text) override
    {
        spoken << text;
        return kOk;
    }
    qint32 StopSpeaking() override { return kOk; }
    // Idle at every call, so no text is still being read when the next click comes.
    qint32 ReadStatus(qint32* value) override
    {
        *value = kIdle;
        return kOk;
    }
    qint32 ShowAdjustDialog(QWidget*, const QString&) override { return kOk; }
};

class ConsoleBroadcast : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        speech = std::make_shared<SilentSpeech>();
        // Hands out the fixture's own object, so the test can read what the console had spoken.
        mdlM_Tape::setSpeechFactory([this] { return speech; });
        mdlIniIo::Record().DataFolders.TapeDir = dir.path();
    }
    // Stem 7 gives 7tp.csv. The file is closed on return, so the lines are on disk before the
    // route is set.
    void writeScript(int stem, const QByteArray& lines)
    {
        QFile file(dir.filePath(QStringLiteral("%1tp.csv").arg(stem)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    std::shared_ptr<SilentSpeech> speech;
};

TEST_F(ConsoleBroadcast, SpeechStartEnablesTheFrameAndAScriptItsButtons)
{
    console->Form_Load();
    EXPECT_TRUE(probe(*console).grpM_Tape->isEnabled());
    EXPECT_EQ(probe(*console).grpM_Tape->title(), QStringLiteral("音合使用可"));
    EXPECT_FALSE(probe(*console).cmdTapeNext->isEnabled()) << "no script yet";

    writeRoute(7, 4);
    // The second field decides the step: 1 moves the fares on with the text, 0 leaves them.
    writeScript(7, "Next stop one,1,0\r\nNext stop two,0,0\r\n");
    // Key 10 starts the route number and 11 the section: route 7, section 1.
    press({ 10, 7, 11, 1 });
    console->Command1_Click(1);
    for (QPushButton* b : { probe(*console).cmdTapeNext, probe(*console).cmdTapeBack,
             probe(*console).cmdTapeStop, probe(*console).cmdTapeSet })
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    probe(*console).cmdTapeNext->click();
    EXPECT_EQ(speech->spoken, QStringList { QStringLiteral("Next stop one") });
    expectFaresOf(2, 1);
    probe(*console).cmdTapeNext->click(); // line 2 does not step
    expectFaresOf(2, 1);

    // The first click disables the frame, the second brings it back.
    probe(*console).Check1->click();
    EXPECT_FALSE(probe(*console).grpM_Tape->isEnabled());
    probe(*console).Check1->click();
    EXPECT_TRUE(probe(*console).grpM_Tape->isEnabled()) << "speech is available";
}

} // namespace

// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QWidget;
class SpeechComponent;

// What runs once an operation that may wait for a sound is over.
using Done = std::function<void()>;

// What the broadcast module needs from the windows. The console implements it
// over its live controls and those of the options dialog; nothing is cached.
class BroadcastIo {
public:
    virtual ~BroadcastIo() = default;

    // --- The console's frame grpM_Tape and its four buttons ------------
    enum class Control {
        Frame, // grpM_Tape
        Next, // cmdTapeNext "送り"
        Back, // cmdTapeBack "戻し"
        Stop, // cmdTapeStop "■"
        Set // cmdTapeSet "調整"
    };
    virtual void setControlEnabled(Control control, bool enabled) = 0;
    // grpM_Tape's caption: "音合使用可" or "音合使用不可".
    virtual void setFrameCaption(const QString& caption) = 0;
    // The console's step: 0 "データ戻し", 1 "データ送り"; done once it is over
    // (a step sound played to its end).
    virtual void step(int index, Done done) = 0;
    // The console window, owner of the adjustment dialog.
    virtual QWidget* consoleWindow() = 0;

    // --- The options dialog, page "サウンド" ---------------------------
    // Option2(2) "常に右記のサウンドを鳴らす" selected (else Option2(3)).
    virtual bool preBroadcastSoundAlways() = 0;
    // Option7(0) "同期再生…" selected (else Option7(1)).
    virtual bool waitForPreBroadcastSound() = 0;
    // txtSelectSound(i), i 3..6.
    virtual QString soundFile(int i) = 0;
};

// The broadcast module: the route's broadcast script and the one reference to
// the speech component.
namespace mdlM_Tape {

// Installs the windows' side; nullptr detaches it (every call then only keeps
// the module's own state).
void setBroadcastIo(BroadcastIo* io);
BroadcastIo* broadcastIo();

// At the console's load step: creates the speech component and sets up the
// frame grpM_Tape.
void StartSpeech();
// In the quit sequence: drops the component.
void ReleaseSpeech();
// Whether the component was created at start-up.
bool SpeechAvailable();

// The largest script read: far beyond 301 stops of long announcements.
constexpr qint64 kMaxScriptBytes = 4 * 1024 * 1024;

// Loads folder + stem + "tp.csv"; never reports a failure to its caller.
// Anything but an ordinary file of at most kMaxScriptBytes counts as no
// script: the route then has none (no entries), which is said on standard
// error and by ScriptProblem().
void LoadBroadcastScript(const QString& folder, const QString& stem);
// Why the last load found no script, in words; "" when it loaded one.
QString ScriptProblem();

// The next or previous entry: its pre-broadcast sound (played to its end when
// the options say so), then the entry spoken; done once the sound is over.
void BroadcastNext(Done done = {});
void BroadcastBack(Done done = {});
// Speaks entry i (1..EntryCount); false when i is outside or the component fails.
bool SpeakEntry(qint32 i);
// The entry's flag, 0 when i is outside 1..EntryCount.
qint16 GetSoundFlag(qint32 i);
qint16 GetStepFlag(qint32 i);
qint32 GetBroadcastIndex();
qint32 GetEntryCount();
// The text of entry i, "" when i is outside 1..EntryCount.
QString GetEntryText(qint32 i);
void StopSpeech();
void ShowSpeechAdjust();

// The console's four buttons; done once what they started is over (a sound
// played to its end, the step of an entry marked for it).
void cmdTapeNext_Click(Done done = {});
void cmdTapeBack_Click(Done done = {});
void cmdTapeStop_Click();
void cmdTapeSet_Click();

// The factory that StartSpeech uses (tests, and a render that speaks into
// its own mix); empty: the real component.
using SpeechFactory = std::function<std::shared_ptr<SpeechComponent>()>;
void setSpeechFactory(SpeechFactory factory);
// Seam for tests: the sound player the pre-broadcast sound goes to
// (PlaySoundFile's arguments).
using SoundPlayer
    = std::function<void(const QString& path, const QString& slot, int wait, int pauseMs, const Done& then)>;
void setSoundPlayerForTesting(SoundPlayer player); // empty: PlaySoundFile
// Back to the state before StartSpeech: no component, no script, index 0.
void resetForTesting();

} // namespace mdlM_Tape

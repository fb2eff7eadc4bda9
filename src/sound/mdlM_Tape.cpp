// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mdlM_Tape.h"

#include "platform/reading/UserReadings.h"
#include "platform/speech/SpeechComponent.h"
#include "sound/BroadcastScript.h"
#include "sound/mdlSndAPI.h"

#include <QTextStream>

namespace mdlM_Tape {

namespace {
// Borrowed, not owned: whoever sets it must set null before the object goes. Each use tests it, so
// the module also runs without a console.
BroadcastIo* g_io = nullptr;
BroadcastScript g_script;
QString g_scriptProblem;
std::shared_ptr<SpeechComponent> g_speech;
// Tells how the last StartSpeech() went. ReleaseSpeech() leaves it alone, so code about to speak
// tests g_speech instead.
bool g_speechAvailable = false;

SpeechFactory g_factoryOverride;
SoundPlayer g_playerOverride;
void playSound(const QString& path, const QString& slot, int wait, const Done& then)
{
    if (g_playerOverride)
        g_playerOverride(path, slot, wait, 0, then);
    else
        PlaySoundFile(path, slot, wait, 0, then);
}

// An empty Done is allowed everywhere in this module; calling one directly would throw.
void finish(const Done& done)
{
    if (done)
        done();
}

void setEnabled(BroadcastIo::Control control, bool enabled)
{
    if (g_io)
        g_io->setControlEnabled(control, enabled);
}

// txtSelectSound(4..6) for sound flags 1..3, "" otherwise.
QString flagSound(qint16 flag)
{
    if (flag < 1 || flag > 3 || !g_io)
        return {};
    // Flag 1 asks for sound 4 and flag 3 for sound 6.
    return g_io->soundFile(3 + flag);
}

void playPreBroadcastSound(const QString& path, const QString& slot, const Done& then)
{
    // With no sound to play the chain goes on at once, so the entry is still spoken.
    if (path.isEmpty() || !g_io)
        return finish(then);
    playSound(path, slot, g_io->waitForPreBroadcastSound() ? 1 : 0, then);
}

void stepIfFlagged(int index, const Done& done)
{
    // Runs after the move, so the flag is that of the entry moved to. Once step() is called it has
    // charge of done, and it is given a callable function even when the caller passed none.
    if (GetStepFlag(g_script.BroadcastIndex) == 1 && g_io)
        g_io->step(index, done ? done : Done([] {}));
    else
        finish(done);
}
} // namespace

void setBroadcastIo(BroadcastIo* io)
{
    g_io = io;
}
BroadcastIo* broadcastIo()
{
    return g_io;
}

void StartSpeech()
{
    using C = BroadcastIo::Control;
    // The four buttons stay off even when speech starts: LoadBroadcastScript() enables them once
    // there is a script to move through. It looks at g_speechAvailable, so speech has to be
    // started before the route is loaded.
    for (C c : { C::Next, C::Back, C::Stop, C::Set })
        setEnabled(c, false);
    g_speech = g_factoryOverride ? g_factoryOverride() : createSpeechComponent();
    if (g_speech) {
        setEnabled(C::Frame, true);
        if (g_io)
            g_io->setFrameCaption(QStringLiteral("音合使用可"));
        g_speechAvailable = true;
        return;
    }
    g_speechAvailable = false;
    if (g_io)
        g_io->setFrameCaption(QStringLiteral("音合使用不可"));
    setEnabled(C::Frame, false);
}

void ReleaseSpeech()
{
    g_speech.reset();
}

bool SpeechAvailable()
{
    return g_speechAvailable;
}

QString ScriptProblem()
{
    return g_scriptProblem;
}

void LoadBroadcastScript(const QString& folder, const QString& stem)
{
    // A folder completed with "\" names the same folder here.
    QString base = folder;
    if (base.endsWith(u'\\'))
        base.back() = u'/';
    // The user's readings beside the script are read afresh with every route
    // set; one that is there but cannot be used is said here, once, and
    // never by the speech.
    const UserReadings::LoadReport yomi = UserReadings::loadFolder(base);
    if (yomi.unusable())
        QTextStream(stderr) << yomi.path << ": " << yomi.problem() << Qt::endl;
    // One entry per line: extra fields never spill into a record of their
    // own, so there are never more records than lines.
    const QString path = base + stem + QStringLiteral("tp.csv");
    // The stem is joined directly to the folder, which must therefore end in a separator: "data/"
    // and "12" give "data/12tp.csv".
    QString why;
    auto entries = BroadcastScriptFormat::readFile(path, &why);
    if (!entries) {
        // The route has no script: no entries of another route's either.
        g_script = BroadcastScript {};
        g_scriptProblem = QStringLiteral("no broadcast script: %1: %2").arg(path, why);
        QTextStream(stderr) << g_scriptProblem << Qt::endl;
        setEnabled(BroadcastIo::Control::Frame, false);
        return;
    }
    g_scriptProblem.clear();
    g_script.entries = std::move(*entries);
    // Kept equal to the vector's size; the moves compare against this count, and entry() checks
    // both.
    g_script.EntryCount = qint32(g_script.entries.size());

    if (g_speechAvailable) {
        using C = BroadcastIo::Control;
        for (C c : { C::Frame, C::Next, C::Back, C::Stop, C::Set })
            setEnabled(c, true);
    }
    // Stands before the first entry, so the first BroadcastNext() moves to entry 1.
    g_script.BroadcastIndex = 0;
}

void BroadcastNext(Done done)
{
    g_script.BroadcastIndex += 1;
    // On entry 5 of 5 the index goes to 6 and back to 5. Nothing is played or spoken, but done
    // still runs, so a waiting caller is not left hanging.
    if (g_script.BroadcastIndex > g_script.EntryCount) {
        g_script.BroadcastIndex = g_script.EntryCount;
        return finish(done);
    }
    if (!g_io)
        return finish(done);
    // The "always" setting takes sound 3 and passes over the entry's own flag; BroadcastBack() has
    // no such setting and goes by the flag alone.
    const QString sound = g_io->preBroadcastSoundAlways() ? g_io->soundFile(3)
                                                          : flagSound(GetSoundFlag(g_script.BroadcastIndex));
    // The entry is the one of now, whatever happens while the sound plays.
    const qint32 entry = g_script.BroadcastIndex;
    // entry and done are captured by value because the player may call back after this function
    // has returned.
    playPreBroadcastSound(sound, QStringLiteral("S3"), [entry, done] {
        SpeakEntry(entry);
        finish(done);
    });
}

void BroadcastBack(Done done)
{
    g_script.BroadcastIndex -= 1;
    // Moving back from entry 1 stays there, silently, and done still runs.
    if (g_script.BroadcastIndex < 1) {
        g_script.BroadcastIndex = 1;
        return finish(done);
    }
    const qint32 entry = g_script.BroadcastIndex;
    playPreBroadcastSound(flagSound(GetSoundFlag(entry)), QStringLiteral("S2"), [entry, done] {
        SpeakEntry(entry);
        finish(done);
    });
}

bool SpeakEntry(qint32 i)
{
    const BroadcastEntry* e = g_script.entry(i);
    if (!e || !g_speech)
        return false;
    // Speech in progress is stopped first, so the new entry replaces it. Negative results from the
    // component mean failure.
    if (g_speech->StopSpeaking() < 0 || g_speech->SpeakText(e->Text) < 0)
        return false;
    qint32 status = 0;
    if (g_speech->ReadStatus(&status) < 0)
        return false;
    if (status == SpeechComponent::kCannotSpeak)
        return g_speech->StopSpeaking() >= 0;
    return true;
}

// An index outside the script, including 0 before the first move, reads as flag 0: no sound.
qint16 GetSoundFlag(qint32 i)
{
    const BroadcastEntry* e = g_script.entry(i);
    return e ? e->SoundFlag : qint16(0);
}

qint16 GetStepFlag(qint32 i)
{
    const BroadcastEntry* e = g_script.entry(i);
    return e ? e->StepFlag : qint16(0);
}

qint32 GetBroadcastIndex()
{
    return g_script.BroadcastIndex;
}
qint32 GetEntryCount()
{
    return g_script.EntryCount;
}

QString GetEntryText(qint32 i)
{
    const BroadcastEntry* e = g_script.entry(i);
    return e ? e->Text : QString();
}

void StopSpeech()
{
    if (g_speech)
        g_speech->StopSpeaking();
}

void ShowSpeechAdjust()
{
    if (g_speech)
        g_speech->ShowAdjustDialog(g_io ? g_io->consoleWindow() : nullptr, QStringLiteral("音声の調節"));
}

void cmdTapeNext_Click(Done done)
{
    // The step waits for the move to report back, after the sound and the start of speech. The
    // index passed on is 1 for next and 0 for back.
    BroadcastNext([done] { stepIfFlagged(1, done); });
}

void cmdTapeBack_Click(Done done)
{
    BroadcastBack([done] { stepIfFlagged(0, done); });
}

void cmdTapeStop_Click()
{
    StopSpeech();
}
void cmdTapeSet_Click()
{
    ShowSpeechAdjust();
}

void setSpeechFactory(SpeechFactory factory)
{
    // Takes effect at the next StartSpeech(); a component already held stays. An empty factory
    // brings back createSpeechComponent().
    g_factoryOverride = std::move(factory);
}
void setSoundPlayerForTesting(SoundPlayer player)
{
    g_playerOverride = std::move(player);
}

void resetForTesting()
{
    // The console interface and both overrides survive a reset; a test that set them clears them
    // itself.
    g_speech.reset();
    g_speechAvailable = false;
    g_script = BroadcastScript {};
    g_scriptProblem.clear();
}

} // namespace mdlM_Tape

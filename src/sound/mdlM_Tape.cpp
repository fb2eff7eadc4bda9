#include "sound/mdlM_Tape.h"

#include "platform/SpeechComponent.h"

namespace mdlM_Tape {

namespace {
BroadcastIo* g_io = nullptr;
} // namespace

void setBroadcastIo(BroadcastIo* io)
{
    g_io = io;
}
BroadcastIo* broadcastIo()
{
    return g_io;
}

void StartSpeech() { }
void ReleaseSpeech() { }
bool SpeechAvailable()
{
    return false;
}
void LoadBroadcastScript(const QString&, const QString&) { }
void BroadcastNext() { }
void BroadcastBack() { }
bool SpeakEntry(qint32)
{
    return false;
}
qint16 GetSoundFlag(qint32)
{
    return 0;
}
qint16 GetStepFlag(qint32)
{
    return 0;
}
qint32 GetBroadcastIndex()
{
    return 0;
}
qint32 GetEntryCount()
{
    return 0;
}
QString GetEntryText(qint32)
{
    return {};
}
void StopSpeech() { }
void ShowSpeechAdjust() { }
void cmdTapeNext_Click() { }
void cmdTapeBack_Click() { }
void cmdTapeStop_Click() { }
void cmdTapeSet_Click() { }
void setSpeechFactoryForTesting(SpeechFactory) { }
void setSoundPlayerForTesting(SoundPlayer) { }
void setOsNameForTesting(std::function<QString()>) { }
void resetForTesting() { }

} // namespace mdlM_Tape

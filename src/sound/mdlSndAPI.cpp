#include "sound/mdlSndAPI.h"

#include "platform/AppInfo.h"

#include <QFileInfo>

QString SoundSlot(const QString& slot) { return AppInfo::modelNumber() + slot; }

void PlaySoundFile(const QString&, const QString&, int, int) { }

void CloseAllSoundSlots() { }

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

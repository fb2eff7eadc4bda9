/*
 * Answers dialog requests at once without opening a window: results are empty or 0, and the colour
 * and date arguments stay unchanged. Only GetOsInfo returns real data, taken from Qt.
 */
#include "platform/CompanionDialogs.h"

#include <QSysInfo>

QString Kv3FileDlg(QWidget*, qint32, const QString&, const QString&, const QString&) { return {}; }
QString Kv3FolderDlg(QWidget*, const QString&) { return {}; }
qint32 Kv3ChooseColor(QWidget*, quint32&, std::span<quint32, 17>) { return 0; }
qint32 Call_dlg111(QWidget*, Dlg111Date&) { return 0; }
QString GetOsInfo() { return QSysInfo::prettyProductName(); }
QList<QPair<QString, QString>> parseKv3Filter(const QString&) { return {}; }
QStringList kv3NameFilters(const QString&) { return {}; }
void setCompanionDialogHooks(CompanionDialogHooks*) { }

// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <span>

class QWidget;

// The companion library's standard dialogs, as our own Qt dialogs. Each is
// modal to its owner (which may be null) and reports a cancel as an empty
// text or 0.

// Open-file dialog. filter: description and pattern pairs, each ended by a NUL
// (QChar(0)), the list ended by a second NUL; a pattern may hold several
// wildcards separated by ";". flags is unused (0). An empty initialPath starts
// in the folder last chosen. Returns the chosen file, or "" on cancel.
QString Kv3FileDlg(
    QWidget* owner, qint32 flags, const QString& filter, const QString& initialPath, const QString& title);

// Folder dialog. Returns the chosen folder, or "" on cancel.
QString Kv3FolderDlg(QWidget* owner, const QString& title);

// Colour dialog starting on colour (0x00BBGGRR) and showing the user's custom
// colours. Non-zero when a colour was chosen, which is then written back to
// colour. The dialog has places for the first 16 custom colours; what the user
// stores there is written back (also on cancel); the 17th is kept as it is.
qint32 Kv3ChooseColor(QWidget* owner, quint32& colour, std::span<quint32, 17> customColors);

// The date record of the date dialog (eight int16, as the system date record).
struct Dlg111Date {
    qint16 year = 0;
    qint16 month = 0; // 1..12
    qint16 dayOfWeek = 0; // 0 Sunday .. 6 Saturday
    qint16 day = 0; // 1..31
    qint16 hour = 0;
    qint16 minute = 0;
    qint16 second = 0;
    qint16 millisecond = 0;
};

// Calendar dialog. Starts on the record's date, or today when the record holds
// no valid date. Non-zero when confirmed, with the record filled (time 0).
qint32 Call_dlg111(QWidget* owner, Dlg111Date& date);

// The name of the operating system, e.g. "Debian GNU/Linux 12 (bookworm)".
QString GetOsInfo();

// The filter text split into (description, pattern) pairs; stops at the
// double NUL or at the end of the text.
QList<QPair<QString, QString>> parseKv3Filter(const QString& filter);
// The same pairs as name filters of the Qt file dialog ("Wave(*.wav)" with the
// pattern's ";" as spaces).
QStringList kv3NameFilters(const QString& filter);

// Tests put fakes in place of the real dialogs (null puts the real ones back).
class CompanionDialogHooks {
public:
    virtual ~CompanionDialogHooks() = default;
    virtual QString fileDlg(
        QWidget* owner, const QString& filter, const QString& initialPath, const QString& title)
        = 0;
    virtual QString folderDlg(QWidget* owner, const QString& title) = 0;
    virtual qint32 chooseColor(QWidget* owner, quint32& colour, std::span<quint32, 17> customColors) = 0;
    virtual qint32 dateDlg(QWidget* owner, Dlg111Date& date) = 0;
};
void setCompanionDialogHooks(CompanionDialogHooks* hooks);

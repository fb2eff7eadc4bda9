// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/CompanionDialogs.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QColorDialog>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {
// Runs the file, folder, colour and date dialogs and turns their results into plain values. Each
// of these four calls goes to the installed hooks first, and then no Qt dialog is built and the
// remembered folder stays as it was. Otherwise the dialog lives on the stack for the length of the
// call. The file and folder dialogs share lastFolder(), and the file filter passes through
// parseKv3Filter() and kv3NameFilters() on its way to the dialog.
CompanionDialogHooks*& hooks()
{
    // Not owned: nothing here deletes it, so the installer must keep the object alive until it is
    // replaced or set to null.
    static CompanionDialogHooks* installed = nullptr;
    return installed;
}

// The folder of the last file or folder chosen, where the next choice starts.
QString& lastFolder()
{
    static QString folder;
    return folder;
}

// Red is the low byte: 0x000080FF gives red 255, green 128, blue 0. The top byte is ignored.
QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 toBgr(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

QString startFolder(const QString& initialPath)
{
    if (!initialPath.isEmpty()) {
        // A path that is not an existing folder gives its parent, even when the file itself does
        // not exist.
        const QFileInfo info(initialPath);
        return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    }
    // Checked again at each use, since the folder may have been removed after it was chosen; the
    // home folder is the last resort.
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    return QDir::homePath();
}
} // namespace

void setCompanionDialogHooks(CompanionDialogHooks* installed)
{
    hooks() = installed;
}

QList<QPair<QString, QString>> parseKv3Filter(const QString& filter)
{
    QList<QPair<QString, QString>> pairs;
    // With NUL written as |, "Wave|*.wav||" splits into "Wave", "*.wav", "" and "". The first pair
    // is kept and the empty third part ends the loop. A last description with no pattern after it
    // is dropped by the loop's bound.
    const QStringList parts = filter.split(QChar(0));
    // An empty description is the double NUL that ends the list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        pairs.append({ parts[i], parts[i + 1] });
    }
    return pairs;
}

QStringList kv3NameFilters(const QString& filter)
{
    QStringList filters;
    for (const auto& [description, pattern] : parseKv3Filter(filter)) {
        QStringList wildcards = pattern.split(u';', Qt::SkipEmptyParts);
        for (QString& w : wildcards)
            w = w.trimmed();
        // SkipEmptyParts does not catch parts made of spaces; they become empty only after
        // trimming. A pattern with nothing left then matches every file.
        wildcards.removeAll(QString());
        if (wildcards.isEmpty())
            wildcards << QStringLiteral("*");
        // The dialog takes its wildcards from the parentheses at the end.
        QString name = description;
        // A description that already ends in parentheses loses them, so the wildcards are not
        // shown twice: "Wave (*.wav)" with "*.wav;*.mp3" becomes "Wave (*.wav *.mp3)".
        const qsizetype open = name.lastIndexOf(u'(');
        if (open >= 0 && name.endsWith(u')'))
            name.truncate(open);
        // Both texts go into one arg() call, so a "%2" inside the description is not taken for a
        // placeholder.
        filters << QStringLiteral("%1(%2)").arg(name, wildcards.join(u' '));
    }
    return filters;
}

QString Kv3FileDlg(
    QWidget* owner, qint32, const QString& filter, const QString& initialPath, const QString& title)
{
    if (hooks())
        return hooks()->fileDlg(owner, filter, initialPath, title);
    QFileDialog dialog(owner, title, startFolder(initialPath));
    dialog.setObjectName(QStringLiteral("Kv3FileDlg"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = kv3NameFilters(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // Only an existing file is preselected; any other path just decides the starting folder.
    if (!initialPath.isEmpty() && QFileInfo(initialPath).isFile())
        dialog.selectFile(initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    // Reached only after a choice, so a cancel leaves the remembered folder alone. The file's
    // folder is stored here, while Kv3FolderDlg() stores the chosen folder itself.
    lastFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString Kv3FolderDlg(QWidget* owner, const QString& title)
{
    if (hooks())
        return hooks()->folderDlg(owner, title);
    QFileDialog dialog(owner, title, startFolder(QString()));
    dialog.setObjectName(QStringLiteral("Kv3FolderDlg"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    lastFolder() = chosen;
    return chosen;
}

qint32 Kv3ChooseColor(QWidget* owner, quint32& colour, std::span<quint32, 17> customColors)
{
    if (hooks())
        return hooks()->chooseColor(owner, colour, customColors);
    // The toolkit's dialog keeps its custom colours application-wide: load
    // ours into its places before and take them back after.
    const int places = std::min<int>(QColorDialog::customCount(), int(customColors.size()));
    for (int i = 0; i < places; ++i)
        QColorDialog::setCustomColor(i, fromBgr(customColors[size_t(i)]));
    QColorDialog dialog(fromBgr(colour), owner);
    dialog.setObjectName(QStringLiteral("Kv3ChooseColor"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Must stay ahead of the return for a cancel, or custom colours stored before cancelling would
    // be lost to the caller.
    for (int i = 0; i < places; ++i)
        customColors[size_t(i)] = toBgr(QColorDialog::customColor(i));
    if (!chosen)
        return 0;
    colour = toBgr(dialog.selectedColor());
    return 1;
}

qint32 Call_dlg111(QWidget* owner, Dlg111Date& date)
{
    if (hooks())
        return hooks()->dateDlg(owner, date);
    QDialog dialog(
        owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("Call_dlg111"));
    dialog.setWindowTitle(QStringLiteral("日付の選択"));
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setGridVisible(true);
    calendar->setFirstDayOfWeek(Qt::Sunday);
    // A record of zeros makes an invalid QDate, so the calendar then opens on today.
    const QDate given(date.year, date.month, date.day);
    calendar->setSelectedDate(given.isValid() ? given : QDate::currentDate());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setObjectName(QStringLiteral("buttons"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double click or Enter on a day confirms at once, like OK.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // Closing only hides the dialog; the calendar is its child and can be read until the function
    // returns.
    const QDate picked = calendar->selectedDate();
    // Clears the whole record first, so that no time of day from the caller survives.
    date = Dlg111Date {};
    date.year = qint16(picked.year());
    date.month = qint16(picked.month());
    // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0 and leaves the other
    // days as they are.
    date.dayOfWeek = qint16(picked.dayOfWeek() % 7);
    date.day = qint16(picked.day());
    return 1;
}

QString GetOsInfo()
{
    return QSysInfo::prettyProductName();
}

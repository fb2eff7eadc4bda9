// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/Dlg110.h"

#include "platform/base/AppInfo.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Shows the version text beside an icon in a fixed-size modal box with an OK button. Call_dlg110()
// builds the complete dialog first, then either executes it or hands it to the function kept in
// runner(), and returns 1 in both cases. The dialog is destroyed on return, so a replacement must
// not keep the reference.
Dlg110Runner& runner()
{
    static Dlg110Runner run = nullptr;
    return run;
}
} // namespace

void setDlg110RunnerForTesting(Dlg110Runner run)
{
    runner() = run;
}

qint32 Call_dlg110(QWidget* owner, qint32 style, const QString& text)
{
    Q_UNUSED(style);
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("dlg110"));
    dialog.setWindowTitle(QStringLiteral("%1 のバージョン情報").arg(AppInfo::appTitle()));
    dialog.setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setModal(true);

    auto* icon = new QLabel(&dialog);
    // A null application icon would leave the label empty, so the style's information icon stands
    // in.
    const QIcon windowIcon = QApplication::windowIcon().isNull()
        ? dialog.style()->standardIcon(QStyle::SP_MessageBoxInformation)
        : QApplication::windowIcon();
    icon->setPixmap(windowIcon.pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);

    QString shown = text;
    // Done before trimming, which looks only for LF: "A\r\n\r\n" becomes "A\n\n" and then "A".
    // Without it a CR would stay at the end.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (shown.endsWith(u'\n'))
        shown.chop(1);
    auto* body = new QLabel(shown, &dialog);
    body->setObjectName(QStringLiteral("text"));
    // Keeps QLabel from guessing the format and reading text with "<" as markup.
    body->setTextFormat(Qt::PlainText);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addWidget(body, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (runner())
        runner()(dialog);
    else
        dialog.exec();
    return 1;
}

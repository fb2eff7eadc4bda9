// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Page 5: the ticket preview, its plugin and the ticket date.
#include "windows/options/PluginLines.h"
#include "windows/options/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "platform/dialogs/CompanionDialogs.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/tickets/TicketPlugin.h"
#include "platform/tickets/TicketPluginFormat.h"
#include "windows/options/OptionWidgets.h"

using namespace OptionWidgets;

namespace {
// Builds the ticket-preview page of the options dialog and keeps its ability list and notes in
// step with the ticket plugin the user picks. A chosen file goes from Command1_Click through
// SetPlgin to examinePlugin, which turns the plugin's PlgInfo into lines and hands its notes
// either to the text box or to pendingNotes_, where they wait for showEvent. buildPage5 has to run
// first, because the other dialog methods here use the controls it creates.
QString can(qint32 flag)
{
    return flag == 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
}
} // namespace

// Yields six lines, or ten when CanPrintBarcode is 1, since four barcode lines then come before
// the company line. A flag counts as set at exactly 1, so 2 or -1 reads as 不可.
QStringList pluginAbilityLines(const PlgInfo& info)
{
    QStringList lines {
        QStringLiteral("日付の印字 ") + can(info.CanPrintDate),
        QStringLiteral("時刻の印字 ") + can(info.CanPrintTime),
        QStringLiteral("系統番号の印字 ") + can(info.CanPrintRoute),
        QStringLiteral("停名の印字 ") + can(info.CanPrintStop),
        QStringLiteral("バーコード印字 ") + can(info.CanPrintBarcode),
    };
    if (info.CanPrintBarcode == 1) {
        lines << QStringLiteral("バーコード本数 ---> ") + QString::number(info.BarcodeCount);
        lines << QStringLiteral("バーコード系統方式 ")
                + (info.BarcodeSerial == 1 ? QStringLiteral("---> 連番式")
                                           : QStringLiteral("---> 系統番号＋往復フラグ"));
        lines << QStringLiteral("設定可能な系統範囲 ") + QStringLiteral("---> 1 ～ ")
                + QString::number(info.RouteMax);
        lines << QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.StopFirst)
                + QStringLiteral(" ～ ") + QString::number(info.StopLast);
    }
    // The count is reduced to 1 or 0 first, because can() accepts only 1: a CorpCount of 3 passed
    // straight in would read 不可.
    lines << QStringLiteral("社名切り替え:") + (info.CorpCount >= 1 ? can(1) : can(0));
    return lines;
}

void frmOption::buildPage5(QWidget* page)
{
    chkUseSeiriPrev = check(page, QStringLiteral("chkUseSeiriPrev"), 22, 15,
        QStringLiteral("整理券プレビュー機能を使用する"), 214, 19);

    Frame10
        = frame(page, QStringLiteral("Frame10"), 10, 36, 516, 176, QStringLiteral("整理券プラグイン設定"));
    Label2 = label(Frame10, QStringLiteral("Label2"), 14, 18,
        QStringLiteral("整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："));
    txtSeiriPlgDir = edit(Frame10, QStringLiteral("txtSeiriPlgDir"), 15, 31, 415, 20);
    Command1 = button(Frame10, QStringLiteral("Command1"), 431, 31, 35, 20, QStringLiteral("..."));
    Command11 = new CrossButton(Frame10);
    Command11->setObjectName(QStringLiteral("Command11"));
    // A push button in a dialog is auto-default unless told otherwise, and with the focus it would
    // take Enter away from OK.
    Command11->setAutoDefault(false);
    Command11->setGeometry(469, 31, 35, 20);
    Label11
        = label(Frame10, QStringLiteral("Label11"), 13, 54, QStringLiteral("上記プラグインのプロパティ："));
    List1 = new QListWidget(Frame10);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(6, 68, 301, 100);
    Label13
        = label(Frame10, QStringLiteral("Label13"), 311, 54, QStringLiteral("上記プラグインの特記事項："));
    txtPlginComment = new QPlainTextEdit(Frame10);
    txtPlginComment->setObjectName(QStringLiteral("txtPlginComment"));
    txtPlginComment->setGeometry(311, 67, 197, 101);
    txtPlginComment->setReadOnly(true);
    txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = txtPlginComment->palette();
    grey.setColor(QPalette::Base, colorFromBgr(0xC0C0C0));
    txtPlginComment->setPalette(grey);

    Frame7 = frame(page, QStringLiteral("Frame7"), 10, 219, 516, 109,
        QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"));
    Option4[0] = option(Frame7, indexed("Option4", 0), 16, 16,
        QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"));
    Option4[1] = option(Frame7, indexed("Option4", 1), 16, 37,
        QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"));
    Label14 = label(Frame7, QStringLiteral("Label14"), 36, 54,
        QStringLiteral(
            "系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行い"
            "ません。"),
        463, 25);
    Option4[2] = option(Frame7, indexed("Option4", 2), 16, 85, QStringLiteral("右記の日付に固定"));
    Label10 = label(Frame7, QStringLiteral("Label10"), 149, 84, QString(), 89, 19);
    // A label given a width wraps, but the date has to stay on one line in its box.
    Label10->setWordWrap(false);
    Label10->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Command7 = button(Frame7, QStringLiteral("Command7"), 242, 83, 78, 21, QStringLiteral("日付選択..."));

    // Both frames start disabled and hidden, so the page first shows only its check box.
    Frame10->setEnabled(false);
    Frame10->hide();
    Frame7->setEnabled(false);
    Frame7->hide();
}

qint32 frmOption::SetPlgin(QString& path)
{
    return examinePlugin(path, true);
}

// A path that fails returns 0 before anything is touched, so the list and notes keep what they
// showed.
qint32 frmOption::examinePlugin(const QString& path, bool notesNow)
{
    PlgInfo info {};
    if (path.isEmpty() || KV4_GetPlgInfo(path, info) == 0)
        return 0;
    // Notes still waiting from an earlier plugin would otherwise replace the new ones at the next
    // showEvent.
    pendingNotes_.reset();
    // With notesNow false the notes are only stored, and showEvent puts them in the box later.
    if (notesNow)
        KV4_SetPlgComment(path, txtPlginComment);
    else if (const auto plugin = loadTicketPlugin(path))
        pendingNotes_ = plugin->notes;
    List1->clear();
    List1->addItems(pluginAbilityLines(info));
    return 2;
}

void frmOption::Command1_Click()
{
    // The filter is a caption and a pattern, each ended by a null character, with one more null
    // closing the list.
    QString chosen = Kv3FileDlg(this, 0,
        QStringLiteral("整理券プラグイン(*.4SP)") + QChar(0) + QStringLiteral("*.4SP") + QChar(0) + QChar(0),
        QString(), QStringLiteral("プラグインの選択"));
    if (chosen.isEmpty())
        return;
    // The path box changes only after the plugin is accepted, so a refused file leaves the former
    // path standing.
    if (SetPlgin(chosen) != 0) {
        txtSeiriPlgDir->setText(chosen);
        pluginChosen_ = true;
        return;
    }
    MsgBox(this, QMessageBox::Critical, QStringLiteral("プラグインロードエラー"),
        QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"), QMessageBox::Ok,
        QMessageBox::NoButton, QStringLiteral("PluginLoadError"));
}

void frmOption::Command11_Click()
{
    txtSeiriPlgDir->clear();
    List1->clear();
    // Without this, notes still waiting would come back at the next showEvent although the plugin
    // was cleared.
    pendingNotes_.reset();
    txtPlginComment->clear();
}

void frmOption::Command7_Click()
{
    Dlg111Date date {};
    if (Call_dlg111(this, date) == 0)
        return;
    // Month and day are padded to two digits, giving the same form as Form_Load: 2026, 3 and 7
    // become 2026/03/07.
    Label10->setText(QStringLiteral("%1/%2/%3")
                         .arg(date.year)
                         .arg(date.month, 2, 10, QChar(u'0'))
                         .arg(date.day, 2, 10, QChar(u'0')));
}

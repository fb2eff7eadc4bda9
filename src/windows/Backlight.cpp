// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Backlight.h"

#include "platform/dialogs/MsgBox.h"
#include "platform/gui/PictureLoader.h"
#include "settings/OptionButtons.h"
#include "settings/frmOption.h"
#include "sound/mdlSndAPI.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/frmCtl.h"

#include <QLineEdit>
#include <QRadioButton>

namespace Backlight {
namespace {

// "ユーザーパネル" of OFF, ON1 and ON2 among the dialog's Option3 buttons.
constexpr int kUserPanelOption[3] = { 6, 2, 5 };
constexpr int kIndividualOption = 1;

void showCritical(const QString& title, const QString& text)
{
    MsgBox(appWindows().console, QMessageBox::Critical, title, text);
}

ErrorBox& errorBox()
{
    static ErrorBox box = showCritical;
    return box;
}

} // namespace

void setErrorBox(ErrorBox box)
{
    errorBox() = box ? std::move(box) : ErrorBox(showCritical);
}

QString errorText(int code)
{
    QString explanation;
    switch (code) {
    case 7:
    case 28:
    case 51:
        explanation = QStringLiteral(
            "　内部的なエラーです。ルクミへ報告してください。エラー場所：frmCtl.Option4_Click()");
        break;
    case 53:
    case 75:
    case 76:
        explanation = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
        break;
    case 57:
    case 68:
        explanation = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
        break;
    case 481:
        explanation = QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
        break;
    default:
        break;
    }
    return QStringLiteral("エラーです。\r\n\r\nエラーコード：") + QString::number(code) + explanation;
}

void apply(Form1& panel, qint16 index, const Choice& choice)
{
    if (index < 0 || index > 2)
        return;
    int error = 0;
    if (choice.individual && choice.userPanel) {
        // A missing, unnamed, hidden or non-ordinary user picture leaves the
        // panel as it is, silently.
        if (!choice.userPath.isEmpty() && FileExists(choice.userPath)) {
            const LoadedPicture loaded = LoadPicture(choice.userPath);
            if (loaded.error)
                error = loaded.error;
            else
                panel.setPicture(loaded.image);
        }
    } else {
        panel.setPicture(panel.imgRes[index]);
    }
    if (error)
        errorBox()(QStringLiteral("エラー"), errorText(error));
    for (int n = 1; n <= 40; ++n)
        panel.setLabelForeColor(n, choice.labelColour);
}

Choice choiceFrom(const frmOption& options, qint16 index)
{
    Choice c;
    c.labelColour = options.Command5[index]->BackColor();
    c.individual = options.Option3[kIndividualOption]->isChecked();
    c.userPanel = options.Option3[kUserPanelOption[index]]->isChecked();
    c.userPath = options.txtSelectPanel[index]->text();
    return c;
}

void Option4_Click(qint16 index)
{
    Form1* panel = appWindows().panel;
    frmOption* options = appWindows().options;
    if (!panel || !options || index < 0 || index > 2)
        return;
    apply(*panel, index, choiceFrom(*options, index));
}

} // namespace Backlight

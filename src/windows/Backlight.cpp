// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Backlight.h"

#include "platform/dialogs/MsgBox.h"
#include "platform/gui/PictureLoader.h"
#include "settings/SettingsRecord.h"
#include "settings/mdlIniIo.h"
#include "sound/mdlSndAPI.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"

namespace Backlight {
namespace {

void showCritical(const QString& title, const QString& text)
{
    MsgBox(consoleWidget(), QMessageBox::Critical, title, text);
}

ErrorBox& errorBox()
{
    // Starts with the real message box, so errors can be shown without setErrorBox having been
    // called.
    static ErrorBox box = showCritical;
    return box;
}

} // namespace

void setErrorBox(ErrorBox box)
{
    // An empty function brings the real box back; apply() calls the stored function without
    // testing it, so it must not become empty.
    errorBox() = box ? std::move(box) : ErrorBox(showCritical);
}

QString errorText(int code)
{
    // Stays empty for a code not listed below: code 5 gives a text that ends with "エラーコード：5",
    // while 53 is followed by the picture-file explanation.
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

// Sets the picture first, then reports a load error, then colours the labels. A failed load keeps
// the picture the panel had, but the labels still take the new state's colour.
void apply(Form1& panel, qint16 index, const Choice& choice)
{
    if (index < 0 || index > 2)
        return;
    // Kept until the picture branch is done; 0 means there is nothing to report.
    int error = 0;
    // Both flags are needed for a user picture. With individual off, userPanel and userPath are
    // ignored and the built-in picture for index is used.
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
        panel.setPicture(panel.builtInPicture(index));
    }
    if (error)
        errorBox()(QStringLiteral("エラー"), errorText(error));
    // The labels are numbered from 1, so the loop runs over 1..40 inclusive.
    for (int n = 1; n <= 40; ++n)
        panel.setLabelForeColor(n, choice.labelColour);
}

Choice choiceFrom(const PanelSettingsBlock& options, qint16 index)
{
    // An index outside the three arrays below gives a default Choice: label colour 0, built-in
    // panel, no path.
    if (index < 0 || index > 2)
        return {};
    const quint32 colours[3] = { options.SeiriColorOff, options.SeiriColorOn1, options.SeiriColorOn2 };
    const qint16 user[3] = { options.OffUser, options.On1User, options.On2User };
    const QString* paths[3] = { &options.OffPanelFile, &options.On1PanelFile, &options.On2PanelFile };
    // The mask below clears the top byte and leaves 0x00BBGGRR: a stored 0xFF0000FF becomes
    // 0x000000FF, which is red.
    Choice c;
    // As the colour buttons hold them.
    c.labelColour = colours[index] & 0xFFFFFF;
    // One flag shared by all three states, whereas the colour, the user choice and the path are
    // picked by index.
    c.individual = options.PanelIndividual != 0;
    c.userPanel = user[index] != 0;
    c.userPath = *paths[index];
    return c;
}

void Option4_Click(qint16 index)
{
    Form1* panel = appWindows().panel;
    if (!panel || index < 0 || index > 2)
        return;
    // The record is read on each call, so changed panel settings show at the next switch without
    // anything to refresh here.
    apply(*panel, index, choiceFrom(mdlIniIo::Record().PanelSettings, index));
}

} // namespace Backlight

// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>

class Form1;
struct PanelSettingsBlock;

// The backlight switch (OFF 0, ON1 1, ON2 2): the panel picture and the text
// colour of the 40 ticket-number labels.
namespace Backlight {

// What the switch reads from the options dialog for one state.
struct Choice {
    quint32 labelColour = 0; // 0x00BBGGRR, the state's colour button
    bool individual = false; // "個別に設定する" rather than the built-in panels
    bool userPanel = false; // the state's own choice is "ユーザーパネル"
    QString userPath; // txtSelectPanel(index)
};

// The choices for state index 0..2 in the options' panel block.
Choice choiceFrom(const PanelSettingsBlock& options, qint16 index);

// The body of the console's Option4_Click(index): applies the state to the
// panel (appWindows()) as the settings in force choose it. Does nothing
// without a panel.
void Option4_Click(qint16 index);

// The same on a given panel with given choices.
void apply(Form1& panel, qint16 index, const Choice& choice);

// "エラーです。" + two CR LF + "エラーコード：" + code + the explanation of its class.
QString errorText(int code);

// Shows the error box (title "エラー", critical icon, OK). Tests replace it.
using ErrorBox = std::function<void(const QString& title, const QString& text)>;
void setErrorBox(ErrorBox box);

} // namespace Backlight

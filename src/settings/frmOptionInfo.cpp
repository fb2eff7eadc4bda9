// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's part of the settings record (blocks 1 to 6), both ways.
#include "settings/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

#include "controls/M_Degit.h"
#include "settings/SettingsRecord.h"
#include "settings/mdlIniIo.h"
#include "windows/AppWindows.h"
#include "windows/frmCtl.h"

namespace {
// Gives 1 for a ticked box, where flag() gives -1 for a chosen button. setCheck() and setFlag()
// take anything but 0 as set, so both forms read back alike, but each field must keep its own form
// when saved.
qint16 check(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}
qint16 flag(const QAbstractButton* button)
{
    return button->isChecked() ? -1 : 0;
}
// With nothing selected this is -1, a value setIndex() accepts, so an empty selection survives
// saving and loading.
qint16 listIndex(const QComboBox* list)
{
    return qint16(list->currentIndex());
}

// Setting the state runs the box's enabling rule when the state changes.
void setCheck(QCheckBox* box, qint16 value)
{
    box->setChecked(value != 0);
}
void setFlag(QAbstractButton* button, qint16 value)
{
    frmOption::setOptionValue(button, value != 0);
}

// -1 clears the selection; an item the list does not have is an error of the
// file, reported by the settings load.
void setIndex(QComboBox* list, qint16 value)
{
    // The test comes before the list is touched. With 3 items, -1 to 2 pass and 3 throws.
    // LoadIni() catches the error, shows it and skips its remaining steps.
    if (value < -1 || value >= list->count())
        throw mdlIniIo::IniError { 380,
            QStringLiteral("プロパティの値が不正です（%1 に %2 番の項目はありません）。")
                .arg(list->objectName())
                .arg(value) };
    list->setCurrentIndex(value);
}
} // namespace

// Only reads the controls; the record changes when GetOptionInfo() stores the returned block.
// fillFromRecord() must use the same control for each field, or a save followed by a load would
// swap settings.
PanelSettingsBlock frmOption::panelBlock() const
{
    PanelSettingsBlock panel;
    panel.UseSeiriNum = check(Check1);
    panel.SeiriColorOff = Command5[0]->BackColor();
    panel.SeiriColorOn1 = Command5[1]->BackColor();
    panel.SeiriColorOn2 = Command5[2]->BackColor();
    panel.NumberingStyle = listIndex(Combo2);
    panel.SeiriZeroFill = check(Check2);
    panel.PanelAuto = flag(Option3[0]);
    panel.PanelIndividual = flag(Option3[1]);
    // The button numbers do not follow the field order: 7 and 6 serve the Off pair, 3 and 2 the
    // On1 pair, 4 and 5 the On2 pair. fillFromRecord() repeats this pairing.
    panel.OffBuiltIn = flag(Option3[7]);
    panel.OffUser = flag(Option3[6]);
    panel.On1BuiltIn = flag(Option3[3]);
    panel.On1User = flag(Option3[2]);
    panel.On2BuiltIn = flag(Option3[4]);
    panel.On2User = flag(Option3[5]);
    panel.OffPanelFile = txtSelectPanel[0]->text();
    panel.On1PanelFile = txtSelectPanel[1]->text();
    panel.On2PanelFile = txtSelectPanel[2]->text();
    return panel;
}

DegitSettingsBlock frmOption::degitBlock() const
{
    DegitSettingsBlock degit;
    degit.DegitBackColor = Command8[0]->BackColor();
    degit.DegitUnlitColor = Command8[1]->BackColor();
    degit.DegitLitColor = Command8[2]->BackColor();
    degit.InfoStopOn = check(Check3[0]);
    degit.InfoStopCell = listIndex(Combo4[0]);
    // Box 4 belongs with box 0, out of sequence; boxes 1 to 3 each switch an item of their own.
    degit.InfoStopFromZero = check(Check3[4]);
    degit.InfoSeiriOn = check(Check3[1]);
    degit.InfoSeiriCell = listIndex(Combo4[1]);
    degit.InfoRouteOn = check(Check3[2]);
    degit.InfoRouteCell = listIndex(Combo4[2]);
    degit.InfoDataOn = check(Check3[3]);
    // List 4 holds the column and list 3 the cell, so the two indexes run against the order of the
    // fields.
    degit.InfoDataColumn = listIndex(Combo4[4]);
    degit.InfoDataCell = listIndex(Combo4[3]);
    return degit;
}

ChimeiSettingsBlock frmOption::chimeiBlock() const
{
    // The values are matched by position: back colour, fore colour, font mode, bold. Reordering
    // the block's members without changing this line would mix them up.
    return { Command9[0]->BackColor(), Command9[1]->BackColor(), listIndex(Combo3), check(Check4) };
}

// Copies the controls into the shared record and writes no file. SaveIni() calls it before
// serializing, and collects the cell properties, console state and window position itself.
void frmOption::GetOptionInfo()
{
    SettingsRecord& rec = mdlIniIo::Record();

    // Also matched by position: the first box is FareDir, the second TapeDir, as fillFromRecord()
    // reads them back.
    rec.DataFolders = { Text2[0]->text(), Text2[1]->text() };
    rec.PanelSettings = panelBlock();
    rec.DegitSettings = degitBlock();
    rec.ChimeiSettings = chimeiBlock();

    SoundSettingsBlock& sound = rec.SoundSettings;
    sound.RouteSetSound = txtSelectSound[0]->text();
    sound.ResetSound = txtSelectSound[1]->text();
    // Option2 serves two groups: buttons 0 and 1 belong to the step sound, 2 and 3 to the tape
    // sound below.
    sound.StepAlways = flag(Option2[0]);
    sound.StepByColumn = flag(Option2[1]);
    sound.StepSync = flag(Option6[0]);
    sound.StepAsync = flag(Option6[1]);
    // The step sounds use boxes 7 to 10 and the tape sounds boxes 3 to 6, so the box numbers do
    // not rise with the fields.
    sound.StepSound = txtSelectSound[7]->text();
    sound.StepColumn = listIndex(Combo1);
    sound.StepSound1 = txtSelectSound[8]->text();
    sound.StepSound2 = txtSelectSound[9]->text();
    sound.StepSound3 = txtSelectSound[10]->text();
    sound.TapeAlways = flag(Option2[2]);
    sound.TapeByFlag = flag(Option2[3]);
    sound.TapeSync = flag(Option7[0]);
    sound.TapeAsync = flag(Option7[1]);
    sound.TapeSound = txtSelectSound[3]->text();
    sound.TapeSound1 = txtSelectSound[4]->text();
    sound.TapeSound2 = txtSelectSound[5]->text();
    sound.TapeSound3 = txtSelectSound[6]->text();

    PreviewSettingsBlock& preview = rec.PreviewSettings;
    preview.UseSeiriPrev = check(chkUseSeiriPrev);
    preview.SeiriPlgPath = txtSeiriPlgDir->text();
    preview.DateAtPrint = flag(Option4[0]);
    preview.DateAtRouteSet = flag(Option4[1]);
    preview.DateFixed = flag(Option4[2]);
    preview.FixedDate = Label10->text();

    // Custom colours chosen before any settings file pointed the colour
    // dialog at the record are kept too.
    if (customColors().data() != rec.CustomColors.data())
        std::ranges::copy(customColors(), rec.CustomColors.begin());
}

// Used by LoadIni() when the dialog takes the record at once; the console is brought into line
// during the same pass.
void frmOption::SetOptionInfo()
{
    fillFromRecord(true);
}

// For a dialog built after LoadIni() has run. The backlight and the console's fit to the plugin
// were already done from the record, so the console is left alone here.
void frmOption::takeLoadedSettings()
{
    fillFromRecord(false);
}

// Tells, without needing the lists themselves, whether setIndex() would accept every list index in
// the record. On false LoadIni() does not put the dialog off, so the bad value throws inside its
// try block and is reported at start-up.
bool frmOption::canHold(const SettingsRecord& rec)
{
    // Same limits as setIndex(), with constants in place of count(). Each constant must equal the
    // number of items its list really has, or the two checks disagree.
    const auto fits = [](qint16 value, int count) { return value >= -1 && value < count; };
    const DegitSettingsBlock& degit = rec.DegitSettings;
    // Covers the eight values that fillFromRecord() passes to setIndex(). A new list there needs a
    // test here too.
    return fits(rec.PanelSettings.NumberingStyle, kNumberingStyles) && fits(degit.InfoStopCell, kCellItems)
        && fits(degit.InfoSeiriCell, kCellItems) && fits(degit.InfoRouteCell, kCellItems)
        && fits(degit.InfoDataColumn, kColumnItems) && fits(degit.InfoDataCell, kCellItems)
        && fits(rec.ChimeiSettings.ChimeiFontMode, kFontModes)
        && fits(rec.SoundSettings.StepColumn, kColumnItems);
}

// Works from top to bottom without undoing anything: when setIndex() throws, the controls already
// set keep their new values and the later ones their old.
void frmOption::fillFromRecord(bool withConsole)
{
    SettingsRecord& rec = mdlIniIo::Record();
    // Passes the record's own array, not a copy, which is what lets GetOptionInfo() compare
    // addresses and skip copying the colours onto themselves.
    setCustomColors(rec.CustomColors);

    Text2[0]->setText(rec.DataFolders.FareDir);
    Text2[1]->setText(rec.DataFolders.TapeDir);
    const PanelSettingsBlock& panel = rec.PanelSettings;
    setCheck(Check1, panel.UseSeiriNum);
    Command5[0]->setBackColor(panel.SeiriColorOff);
    Command5[1]->setBackColor(panel.SeiriColorOn1);
    Command5[2]->setBackColor(panel.SeiriColorOn2);
    setIndex(Combo2, panel.NumberingStyle);
    setCheck(Check2, panel.SeiriZeroFill);

    setFlag(Option3[0], panel.PanelAuto);
    setFlag(Option3[1], panel.PanelIndividual);
    setFlag(Option3[7], panel.OffBuiltIn);
    setFlag(Option3[6], panel.OffUser);
    setFlag(Option3[3], panel.On1BuiltIn);
    setFlag(Option3[2], panel.On1User);
    setFlag(Option3[4], panel.On2BuiltIn);
    setFlag(Option3[5], panel.On2User);
    txtSelectPanel[0]->setText(panel.OffPanelFile);
    txtSelectPanel[1]->setText(panel.On1PanelFile);
    txtSelectPanel[2]->setText(panel.On2PanelFile);

    // The backlight in force takes the pictures and label colour just set.
    if (frmCtl* console = appWindows().console; console && withConsole)
        console->Option4_Click(console->backlightState());

    const DegitSettingsBlock& degit = rec.DegitSettings;
    Command8[0]->setBackColor(degit.DegitBackColor);
    Command8[1]->setBackColor(degit.DegitUnlitColor);
    Command8[2]->setBackColor(degit.DegitLitColor);
    setCheck(Check3[0], degit.InfoStopOn);
    setIndex(Combo4[0], degit.InfoStopCell);
    setCheck(Check3[4], degit.InfoStopFromZero);
    setCheck(Check3[1], degit.InfoSeiriOn);
    setIndex(Combo4[1], degit.InfoSeiriCell);
    setCheck(Check3[2], degit.InfoRouteOn);
    setIndex(Combo4[2], degit.InfoRouteCell);
    setCheck(Check3[3], degit.InfoDataOn);
    setIndex(Combo4[4], degit.InfoDataColumn);
    setIndex(Combo4[3], degit.InfoDataCell);

    // The dialog's own cell gets the same three colours as the Command8 buttons, which hold the
    // values to be saved.
    M_Degit1->setBackColor(degit.DegitBackColor);
    M_Degit1->setBaseForeColor(degit.DegitUnlitColor);
    M_Degit1->setDegitForeColor(degit.DegitLitColor);

    const ChimeiSettingsBlock& chimei = rec.ChimeiSettings;
    Command9[0]->setBackColor(chimei.ChimeiBackColor);
    Command9[1]->setBackColor(chimei.ChimeiForeColor);
    setIndex(Combo3, chimei.ChimeiFontMode);
    setCheck(Check4, chimei.ChimeiBold);

    const SoundSettingsBlock& sound = rec.SoundSettings;
    txtSelectSound[0]->setText(sound.RouteSetSound);
    txtSelectSound[1]->setText(sound.ResetSound);
    setFlag(Option6[0], sound.StepSync);
    setFlag(Option6[1], sound.StepAsync);
    setFlag(Option2[0], sound.StepAlways);
    setFlag(Option2[1], sound.StepByColumn);
    txtSelectSound[7]->setText(sound.StepSound);
    // The last index that can be refused; a throw here leaves the remaining sound and preview
    // controls unfilled.
    setIndex(Combo1, sound.StepColumn);
    txtSelectSound[8]->setText(sound.StepSound1);
    txtSelectSound[9]->setText(sound.StepSound2);
    txtSelectSound[10]->setText(sound.StepSound3);
    setFlag(Option7[0], sound.TapeSync);
    setFlag(Option7[1], sound.TapeAsync);
    setFlag(Option2[2], sound.TapeAlways);
    setFlag(Option2[3], sound.TapeByFlag);
    txtSelectSound[3]->setText(sound.TapeSound);
    txtSelectSound[4]->setText(sound.TapeSound1);
    txtSelectSound[5]->setText(sound.TapeSound2);
    txtSelectSound[6]->setText(sound.TapeSound3);

    const PreviewSettingsBlock& preview = rec.PreviewSettings;
    setCheck(chkUseSeiriPrev, preview.UseSeiriPrev);
    txtSeiriPlgDir->setText(preview.SeiriPlgPath);
    setFlag(Option4[0], preview.DateAtPrint);
    setFlag(Option4[1], preview.DateAtRouteSet);
    setFlag(Option4[2], preview.DateFixed);
    // The date travels as the label's text in both directions and is not parsed here.
    Label10->setText(preview.FixedDate);

    // An unusable plugin is simply not listed; no message at start-up.
    examinePlugin(txtSeiriPlgDir->text(), isVisible(), withConsole);
}

// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The named controls of the windows, found by their object names as a user's
// tool would find them, for the tests to work and read: probe(*console).Check1
// is the console's Check1, probe(*console).Command2[1] its Command2(1).
#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"
#include "windows/Form1.h"
#include "windows/PreviewPane.h"
#include "windows/frmCtl.h"
#include "windows/options/OptionButtons.h"
#include "windows/options/frmOption.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <array>

namespace WindowProbes {
// Control name(i) of each index; a missing index stays null.
template <typename T, size_t N> void fill(const QObject& w, const char* name, std::array<T*, N>& controls)
{
    // N comes from the array's declaration, so the declared size decides which names are asked
    // for: two elements ask for "Command2(0)" and "Command2(1)", and a control with a higher index
    // goes unnoticed. The search goes down through all descendants and takes only an object that
    // is also a T, so a control of another class leaves null just as a missing one does.
    for (size_t i = 0; i < N; ++i)
        controls[i] = w.findChild<T*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
}
} // namespace WindowProbes

// The pointers are looked up once, when the probe is made, and belong to the window. They must not
// be used after the window is gone, and a control created later is seen only by a new probe. The
// window is taken as const, yet the controls come back non-const, so a test can click and change
// them.
struct ConsoleProbe {
    explicit ConsoleProbe(const frmCtl& w)
    {
        WindowProbes::fill(w, "Frame1", Frame1);
        // A control that stands alone is asked for by its bare name. Names must match in full, so
        // "Label9" would not find a "Label9(0)"; turning a single control into an indexed one
        // means changing its field to an array and its lookup to fill.
        Label9 = w.findChild<QLabel*>(QStringLiteral("Label9"));
        WindowProbes::fill(w, "Label2", Label2);
        WindowProbes::fill(w, "CommandButton1", CommandButton1);
        WindowProbes::fill(w, "Command1", Command1);
        WindowProbes::fill(w, "List3", List3);
        WindowProbes::fill(w, "List2", List2);
        Picture1 = w.findChild<QLabel*>(QStringLiteral("Picture1"));
        Label5 = w.findChild<QLabel*>(QStringLiteral("Label5"));
        Label6 = w.findChild<QLabel*>(QStringLiteral("Label6"));
        Label7 = w.findChild<QLabel*>(QStringLiteral("Label7"));
        // Check1 and Check4 are push buttons in this window, while Check2 is a real check box. In
        // the options window the same three names are all check boxes, so a lookup copied from one
        // probe to the other with its type would give null.
        Check1 = w.findChild<QPushButton*>(QStringLiteral("Check1"));
        WindowProbes::fill(w, "Command2", Command2);
        grpM_Tape = w.findChild<QGroupBox*>(QStringLiteral("grpM_Tape"));
        cmdTapeBack = w.findChild<QPushButton*>(QStringLiteral("cmdTapeBack"));
        cmdTapeNext = w.findChild<QPushButton*>(QStringLiteral("cmdTapeNext"));
        cmdTapeStop = w.findChild<QPushButton*>(QStringLiteral("cmdTapeStop"));
        cmdTapeSet = w.findChild<QPushButton*>(QStringLiteral("cmdTapeSet"));
        Frame2 = w.findChild<QGroupBox*>(QStringLiteral("Frame2"));
        // Push buttons here, but radio buttons under the same name in the options window.
        WindowProbes::fill(w, "Option4", Option4);
        // A QGroupBox is not a QFrame, so the frames of this window that are group boxes, such as
        // Frame2, have to be asked for by that class. A QLabel is a QFrame and would be accepted
        // here.
        Frame6 = w.findChild<QFrame*>(QStringLiteral("Frame6"));
        WindowProbes::fill(w, "Label3", Label3);
        WindowProbes::fill(w, "Label1", Label1);
        WindowProbes::fill(w, "HScroll1", HScroll1);
        Check2 = w.findChild<QCheckBox*>(QStringLiteral("Check2"));
        Command4 = w.findChild<QPushButton*>(QStringLiteral("Command4"));
        Command8 = w.findChild<QPushButton*>(QStringLiteral("Command8"));
        Check4 = w.findChild<QPushButton*>(QStringLiteral("Check4"));
        Label4 = w.findChild<QLabel*>(QStringLiteral("Label4"));
        picSeirikenPrev = w.findChild<SeirikenPreview*>(QStringLiteral("picSeirikenPrev"));
        Combo1 = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        MnuHide = w.findChild<QMenu*>(QStringLiteral("MnuHide"));
        // The search also goes through the menu's own children, so the action is found whether the
        // window or the menu owns it, as long as the menu itself hangs below the window.
        MnuHideCopy = w.findChild<QAction*>(QStringLiteral("MnuHideCopy"));
    }
    // The empty braces set every element to null. Without them the pointers would hold no defined
    // value until fill has run, as std::array does not clear its elements by itself.
    std::array<QFrame*, 2> Frame1 {};
    QLabel* Label9 = nullptr;
    std::array<QLabel*, 3> Label2 {};
    // Valid indices are 0 to 11, the last one asking for "CommandButton1(11)". Raising the size is
    // enough to reach a further button, as fill takes its count from here.
    std::array<QPushButton*, 12> CommandButton1 {};
    std::array<QPushButton*, 2> Command1 {};
    std::array<QListWidget*, 3> List3 {};
    std::array<QListWidget*, 5> List2 {};
    QLabel* Picture1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Check1 = nullptr;
    std::array<QPushButton*, 2> Command2 {};
    QGroupBox* grpM_Tape = nullptr;
    QPushButton* cmdTapeBack = nullptr;
    QPushButton* cmdTapeNext = nullptr;
    QPushButton* cmdTapeStop = nullptr;
    QPushButton* cmdTapeSet = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QPushButton*, 3> Option4 {};
    QFrame* Frame6 = nullptr;
    std::array<QLabel*, 2> Label3 {};
    std::array<QLabel*, 2> Label1 {};
    std::array<QScrollBar*, 2> HScroll1 {};
    QCheckBox* Check2 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Check4 = nullptr;
    QLabel* Label4 = nullptr;
    SeirikenPreview* picSeirikenPrev = nullptr;
    QComboBox* Combo1 = nullptr;
    QMenu* MnuHide = nullptr;
    QAction* MnuHideCopy = nullptr;
};

// Many names here also occur in the console, some with another class or as an array instead of a
// single control. They do not get mixed up, because each search starts at the window handed in.
// Ownership and lifetime are as for ConsoleProbe: the window keeps the controls, and the probe is
// a snapshot.
struct OptionsProbe {
    explicit OptionsProbe(const frmOption& w)
    {
        // Asked for as PageButton, not as a plain push button: if the window used another class
        // under these names, the elements would be null.
        WindowProbes::fill(w, "Option1", Option1);
        WindowProbes::fill(w, "Frame1", Frame1);
        Command4 = w.findChild<QPushButton*>(QStringLiteral("Command4"));
        WindowProbes::fill(w, "Label3", Label3);
        WindowProbes::fill(w, "Text2", Text2);
        WindowProbes::fill(w, "Command3", Command3);
        WindowProbes::fill(w, "Command10", Command10);
        Check1 = w.findChild<QCheckBox*>(QStringLiteral("Check1"));
        Frame3 = w.findChild<QGroupBox*>(QStringLiteral("Frame3"));
        Label15 = w.findChild<QLabel*>(QStringLiteral("Label15"));
        WindowProbes::fill(w, "Label4", Label4);
        WindowProbes::fill(w, "Command5", Command5);
        Combo2 = w.findChild<QComboBox*>(QStringLiteral("Combo2"));
        Check2 = w.findChild<QCheckBox*>(QStringLiteral("Check2"));
        Frame4 = w.findChild<QGroupBox*>(QStringLiteral("Frame4"));
        WindowProbes::fill(w, "Option3", Option3);
        WindowProbes::fill(w, "Frame6", Frame6);
        WindowProbes::fill(w, "txtSelectPanel", txtSelectPanel);
        WindowProbes::fill(w, "Command6", Command6);
        WindowProbes::fill(w, "Label5", Label5);
        Label12 = w.findChild<QLabel*>(QStringLiteral("Label12"));
        WindowProbes::fill(w, "Frame5", Frame5);
        WindowProbes::fill(w, "Label6", Label6);
        WindowProbes::fill(w, "Command8", Command8);
        // Here the digit after the name is part of it and no index, so this is a plain lookup and
        // not a fill.
        M_Degit1 = w.findChild<M_Degit*>(QStringLiteral("M_Degit1"));
        WindowProbes::fill(w, "Check3", Check3);
        WindowProbes::fill(w, "Combo4", Combo4);
        Label7 = w.findChild<QLabel*>(QStringLiteral("Label7"));
        WindowProbes::fill(w, "Label8", Label8);
        WindowProbes::fill(w, "Command9", Command9);
        Label9 = w.findChild<QLabel*>(QStringLiteral("Label9"));
        Combo3 = w.findChild<QComboBox*>(QStringLiteral("Combo3"));
        Check4 = w.findChild<QCheckBox*>(QStringLiteral("Check4"));
        WindowProbes::fill(w, "Label1", Label1);
        WindowProbes::fill(w, "txtSelectSound", txtSelectSound);
        WindowProbes::fill(w, "cmdSelectSound", cmdSelectSound);
        WindowProbes::fill(w, "Option5", Option5);
        WindowProbes::fill(w, "Frame2", Frame2);
        Frame8 = w.findChild<QGroupBox*>(QStringLiteral("Frame8"));
        Frame9 = w.findChild<QGroupBox*>(QStringLiteral("Frame9"));
        WindowProbes::fill(w, "Option6", Option6);
        WindowProbes::fill(w, "Option7", Option7);
        WindowProbes::fill(w, "Option2", Option2);
        Combo1 = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        chkUseSeiriPrev = w.findChild<QCheckBox*>(QStringLiteral("chkUseSeiriPrev"));
        Frame10 = w.findChild<QGroupBox*>(QStringLiteral("Frame10"));
        Label2 = w.findChild<QLabel*>(QStringLiteral("Label2"));
        txtSeiriPlgDir = w.findChild<QLineEdit*>(QStringLiteral("txtSeiriPlgDir"));
        Command1 = w.findChild<QPushButton*>(QStringLiteral("Command1"));
        // The only lookup of a CrossButton. The field has the same class, so a test can use what
        // that class adds without a cast.
        Command11 = w.findChild<CrossButton*>(QStringLiteral("Command11"));
        Label11 = w.findChild<QLabel*>(QStringLiteral("Label11"));
        List1 = w.findChild<QListWidget*>(QStringLiteral("List1"));
        Label13 = w.findChild<QLabel*>(QStringLiteral("Label13"));
        txtPlginComment = w.findChild<QPlainTextEdit*>(QStringLiteral("txtPlginComment"));
        Frame7 = w.findChild<QGroupBox*>(QStringLiteral("Frame7"));
        WindowProbes::fill(w, "Option4", Option4);
        Label14 = w.findChild<QLabel*>(QStringLiteral("Label14"));
        Label10 = w.findChild<QLabel*>(QStringLiteral("Label10"));
        Command7 = w.findChild<QPushButton*>(QStringLiteral("Command7"));
    }
    // Option1 and Frame1 have the same size, so an index valid for one is valid for the other.
    // Option5 and Frame2 match in the same way with two each.
    std::array<PageButton*, 6> Option1 {};
    std::array<QGroupBox*, 6> Frame1 {};
    QPushButton* Command4 = nullptr;
    std::array<QLabel*, 2> Label3 {};
    std::array<QLineEdit*, 2> Text2 {};
    std::array<QPushButton*, 2> Command3 {};
    std::array<QPushButton*, 2> Command10 {};
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label15 = nullptr;
    std::array<QLabel*, 6> Label4 {};
    // Three elements, against the six of Label4, so an index into the labels cannot simply be used
    // here.
    std::array<ColourButton*, 3> Command5 {};
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QRadioButton*, 8> Option3 {};
    std::array<QGroupBox*, 3> Frame6 {};
    std::array<QLineEdit*, 3> txtSelectPanel {};
    std::array<QPushButton*, 3> Command6 {};
    std::array<QLabel*, 2> Label5 {};
    QLabel* Label12 = nullptr;
    std::array<QGroupBox*, 2> Frame5 {};
    std::array<QLabel*, 4> Label6 {};
    std::array<ColourButton*, 3> Command8 {};
    M_Degit* M_Degit1 = nullptr;
    std::array<QCheckBox*, 5> Check3 {};
    std::array<QComboBox*, 5> Combo4 {};
    QLabel* Label7 = nullptr;
    std::array<QLabel*, 2> Label8 {};
    std::array<ColourButton*, 2> Command9 {};
    QLabel* Label9 = nullptr;
    QComboBox* Combo3 = nullptr;
    QCheckBox* Check4 = nullptr;
    // One longer than txtSelectSound and cmdSelectSound, which stop at index 10. A loop over all
    // three must take its bound from one of those, or it reads past their ends.
    std::array<QLabel*, 12> Label1 {};
    std::array<QLineEdit*, 11> txtSelectSound {};
    std::array<QPushButton*, 11> cmdSelectSound {};
    std::array<PageButton*, 2> Option5 {};
    std::array<QGroupBox*, 2> Frame2 {};
    QGroupBox* Frame8 = nullptr;
    QGroupBox* Frame9 = nullptr;
    std::array<QRadioButton*, 2> Option6 {};
    std::array<QRadioButton*, 2> Option7 {};
    std::array<QRadioButton*, 4> Option2 {};
    QComboBox* Combo1 = nullptr;
    QCheckBox* chkUseSeiriPrev = nullptr;
    QGroupBox* Frame10 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSeiriPlgDir = nullptr;
    QPushButton* Command1 = nullptr;
    CrossButton* Command11 = nullptr;
    QLabel* Label11 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label13 = nullptr;
    QPlainTextEdit* txtPlginComment = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QRadioButton*, 3> Option4 {};
    QLabel* Label14 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* Command7 = nullptr;
};

// Making this probe runs 86 searches through the panel's children (41 + 41 + 2 by index and 2
// single ones), so a test that reads many controls does better to keep one probe than to make one
// for each read.
struct PanelProbe {
    explicit PanelProbe(const Form1& w)
    {
        WindowProbes::fill(w, "Degit", Degit);
        WindowProbes::fill(w, "lblSeiriNum", lblSeiriNum);
        WindowProbes::fill(w, "TimeDegit", TimeDegit);
        ChimeiCtl = w.findChild<ChimeiCtl_A*>(QStringLiteral("ChimeiCtl"));
        // A timer is no widget, but findChild looks at every QObject below the panel. The timer is
        // found only if it has the panel, or something in it, as its parent.
        Timer1 = w.findChild<QTimer*>(QStringLiteral("Timer1"));
    }
    // Degit and lblSeiriNum share the indices 0 to 40, so element i of one can be read beside
    // element i of the other.
    std::array<M_Degit*, 41> Degit {};
    std::array<QLabel*, 41> lblSeiriNum {};
    std::array<M_Degit*, 2> TimeDegit {};
    ChimeiCtl_A* ChimeiCtl = nullptr;
    QTimer* Timer1 = nullptr;
};

// The window's class picks the overload and with it the set of fields. The probe is returned by
// value, and a pointer read from a temporary one, as in probe(*console).Check1, stays good because
// the window owns the control. The functions are inline so that several test sources can include
// this header and still link.
inline ConsoleProbe probe(const frmCtl& console)
{
    return ConsoleProbe(console);
}
inline OptionsProbe probe(const frmOption& options)
{
    return OptionsProbe(options);
}
inline PanelProbe probe(const Form1& panel)
{
    return PanelProbe(panel);
}

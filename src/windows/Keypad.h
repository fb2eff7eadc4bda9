// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

class frmCtl;

// What the keypad has typed so far and where the next digit goes.
struct KeypadEntry {
    static constexpr int kRouteDigits = 5;
    static constexpr int kSectionDigits = 3;
    static constexpr int kKeyRoute = 10; // "系統"
    static constexpr int kKeySection = 11; // "区間"

    QString route;
    QString section;
    qint16 field = 0; // -1 route, 0 section
};

// Key 0..9 appends its digit to the field in use unless that field is full;
// "系統" and "区間" choose a field and clear it. Other keys change nothing.
void pressKeypadKey(KeypadEntry& entry, int key);

// Builds the keypad frame Frame1(1) with its readout, the twelve keys and
// Command1(1), filling the console's members.
void buildKeypadFrame(frmCtl& console);

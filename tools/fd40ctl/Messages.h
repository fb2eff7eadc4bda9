// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QCoreApplication>

// fd40ctl's words, in Japanese by the translation file when the locale is.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(fd40ctl)
};

// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QCoreApplication>

// The render's words, in Japanese by FD40's translation file when the locale is.
class RenderMsg {
    Q_DECLARE_TR_FUNCTIONS(RenderMsg)
};

// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When a modal dialog closes, the keyboard focus goes back to the control
// that had it before the dialog opened, in its window made active again. The
// toolkit leaves that to the window manager, and a window disabled while the
// dialog was open (the console under the options) has lost its focus for
// good: without this, Tab and Space would do nothing until a click. Covers
// every dialog, boxes and dialogs opened from dialogs included.
namespace DialogFocus {
// Once, on the application.
void install();
} // namespace DialogFocus

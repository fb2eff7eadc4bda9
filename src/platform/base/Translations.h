// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Qt's own dialogs and standard buttons (the file chooser, "はい(&Y)",
// "キャンセル") in Japanese, like every other text of the program, and the
// Japanese locale for what widgets show by it (month and day names of the
// calendar). Without Qt's Japanese translation installed the texts stay as Qt
// ships them. Returns whether the translation was found.
bool installJapaneseTranslations();

// A command-line tool's or a library's own messages in Japanese, from the
// embedded translation ":/i18n/<tool>_ja.qm" (the fare library's is "fare"),
// when the user's locale is Japanese (the first of LC_ALL, LC_MESSAGES and
// LANG that is set). Returns whether they were installed.
bool installToolTranslation(const QString& tool);

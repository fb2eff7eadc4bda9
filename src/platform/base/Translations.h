// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own dialogs and standard buttons (the file chooser, "はい(&Y)",
// "キャンセル") in Japanese, like every other text of the program, and the
// Japanese locale for what widgets show by it (month and day names of the
// calendar). Without Qt's Japanese translation installed the texts stay as Qt
// ships them. Returns whether the translation was found.
bool installJapaneseTranslations();

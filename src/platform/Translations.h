#pragma once

// Qt's own dialogs and standard buttons (the file chooser, "はい(&Y)",
// "キャンセル") in Japanese, like every other text of the program. Without
// Qt's Japanese translation installed they stay as Qt ships them.
// Returns whether the translation was found.
bool installJapaneseTranslations();

#include "windows/Backlight.h"

namespace Backlight {
void Option4_Click(qint16) { }
void apply(Form1&, qint16, const Choice&) { }
QString errorText(int) { return {}; }
void setErrorBox(ErrorBox) { }
} // namespace Backlight

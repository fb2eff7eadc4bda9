#include "windows/AppWindows.h"

AppWindows& appWindows()
{
    static AppWindows windows;
    return windows;
}

#include "settings/mdlIniIo.h"

namespace mdlIniIo {
// Filled in with the settings file format; until then nothing is kept.
void LoadIni() { }
void SaveIni() { }
} // namespace mdlIniIo

#pragma once

// The settings file beside the executable: read at start-up, written at quit.
namespace mdlIniIo {
// Reads the settings file and applies it to every window.
void LoadIni();
// Writes every window's settings to the settings file.
void SaveIni();
} // namespace mdlIniIo

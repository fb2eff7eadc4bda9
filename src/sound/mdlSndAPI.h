// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <functional>

// The sound player: user sound files (WAV, MP3, MIDI) on four sound slots, the
// multimedia aliases model number + "S1".."S4". A new sound on a slot replaces
// the one before it; the slots play independently. Nothing here ever reports
// a failure.

// The alias of a slot: AppInfo::modelNumber() + slot ("FD40S1" for "S1").
QString SoundSlot(const QString& slot);

// Plays the file on the slot ("S1".."S4") and returns at once. then runs when
// the caller may go on: with wait non-zero once the sound has ended and pauseMs
// more have passed (on the scheduler, while the program runs on), else at once,
// before this returns. An empty or missing path sends nothing, so a sound
// playing on the slot goes on; an ending other than WAV, MP3 or MID stops the
// slot and plays nothing; then runs at once in both cases.
void PlaySoundFile(
    const QString& path, const QString& slot, int wait, int pauseMs, const std::function<void()>& then = {});

// Closes the four slots (the quit sequence).
void CloseAllSoundSlots();

// Whether the path names an ordinary file: not a folder, not hidden (a name
// starting with a dot), not a device or other special file. Relative paths
// are taken against the current folder.
bool FileExists(const QString& path);

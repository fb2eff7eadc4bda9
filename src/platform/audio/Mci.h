// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/audio/AudioEngine.h"

#include <QString>

#include <functional>

// The multimedia command strings that the sound player sends, on the audio
// engine. Exactly these forms are understood (keywords in any case, words
// separated by spaces):
//   open "<path>" type waveaudio|mpegvideo|sequencer alias <name> [wait]
//   play <name> from 0
//   stop <name>
//   close <name>
//   status <name> mode        (returns "playing" or "stopped")
// The result is 0, or one of the error codes below. The path is taken
// literally between its two double quotes; a command with any other double
// quote is refused, so that a path cannot change what the command does. A
// play never waits for the end (no "wait"): the caller asks for the mode.

namespace MciError {
enum : int {
    UnrecognizedKeyword = 259,
    UnrecognizedCommand = 261,
    InvalidDeviceName = 263, // no device open under the name
    MissingParameter = 273,
    FileNotFound = 275,
    DuplicateAlias = 289,
    InvalidFile = 296, // not a sound the device can play
    ExtraCharacters = 349, // a stray double quote, words after the end
};
}

struct MciCommand {
    enum class Verb { Open, Play, Stop, Close, Status };
    Verb verb = Verb::Close;
    QString alias;
    QString path; // open
    AudioEngine::Kind type = AudioEngine::Kind::Wave; // open
    bool wait = false; // open
};

// Parses one command; 0 and the command, or the error code mciSendString
// would return.
int parseMciCommand(const QString& text, MciCommand* command);

// The answer of a status command goes to returned, when given.
int mciSendString(const QString& command, QString* returned = nullptr);

class OfflineMixer;
// While a mixer is set (a render), the commands play its sounds, from its
// position, instead of the audio engine's; null brings the engine back. The
// mixer must outlive its setting.
void setMciMixer(OfflineMixer* mixer);

// Tests: a stand-in for the devices. Every command that parses goes to it
// instead of the audio engine, and its result is mciSendString's. An empty
// function brings the audio engine back.
using MciFake = std::function<int(const QString& text, const MciCommand& command, QString* returned)>;
void setMciFakeForTesting(MciFake fake);

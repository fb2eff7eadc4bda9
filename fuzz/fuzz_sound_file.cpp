// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A user's sound file: the wave and MPEG decoder with its conversion to the
// output rate, and the MIDI reader that measures a sequence's length.
#include "FuzzSupport.h"

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/MidiRenderer.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {
QTemporaryDir* folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    const double seconds = MidiSequence::lengthSeconds(bytes);
    fuzz::check(std::isfinite(seconds) && seconds >= 0, "a MIDI length is a time");

    const QString path = folder->filePath(QStringLiteral("sound.wav"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fuzz::broken("the sound file can be written");
        file.write(bytes);
    }
    DecodeError error = DecodeError::None;
    if (const auto sound = decodeSoundFile(path, 44100, &error)) {
        sound->waitComplete();
        fuzz::check(sound->readyFrames() > 0, "a decoded sound has frames");
        float out[2 * 64] = {};
        const std::size_t n = std::min<std::size_t>(64, sound->readyFrames());
        sound->mixInto(out, sound->readyFrames() - n, n, 1.0f);
    } else {
        fuzz::check(error == DecodeError::BadFile, "an unreadable sound is a bad file");
    }
    return 0;
}

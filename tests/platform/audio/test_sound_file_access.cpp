// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound files in name only: nothing in their place blocks or fills memory.
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/MidiRenderer.h"
#include "support/HostileFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Puts one kind of hostile node under both a .wav and a .mid name, and asks that the wave decoder
// and the MIDI opener each give back nothing and set an error.
class SoundFileHostile : public ::testing::TestWithParam<HostileFiles::Case> { };

TEST_P(SoundFileHostile, IsNotPlayed)
{
    QTemporaryDir dir;
    std::string why;
    const QString wav = dir.filePath("chime.wav");
    const QString mid = dir.filePath("chime.mid");
    // A kind the system will not make skips the case and gives the reason.
    if (!HostileFiles::make(GetParam().kind, wav, &why) || !HostileFiles::make(GetParam().kind, mid, &why))
        GTEST_SKIP() << why;
    DecodeError error = DecodeError::None;
    EXPECT_FALSE(decodeSoundFile(wav, 48000, &error));
    EXPECT_NE(error, DecodeError::None);
    // Cleared again, or the wave decoder's error would satisfy the check on the MIDI side.
    error = DecodeError::None;
    EXPECT_FALSE(MidiSequence::open(mid, 48000, &error));
    EXPECT_NE(error, DecodeError::None);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundFileHostile, ::testing::ValuesIn(HostileFiles::all()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

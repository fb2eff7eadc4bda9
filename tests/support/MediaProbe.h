// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A written video read back by FFmpeg's own programs, ffprobe and ffmpeg:
// what a player or a video site sees of it, not what our encoder reports.
#include <QImage>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace MediaProbe {

// ffprobe's account of the file: "format", "streams" (with the frames it
// counted when it decoded them) and "chapters"; empty with *error set when it failed.
QJsonObject probe(const QString& path, QString* error);
// The streams of one type ("video", "audio").
std::vector<QJsonObject> streams(const QJsonObject& probed, const QString& type);

// When the first decoded frame of the stream of that type ("video",
// "audio") is shown or heard (s): for sound, after what the codec skips.
std::optional<double> firstFrameTime(const QString& path, const QString& type, QString* error);

// The index-th picture as decoded, in RGB; null when there is none.
QImage frame(const QString& path, int index, QString* error);
// The sound as decoded, stereo float at rate, from its first frame on.
std::vector<float> sound(const QString& path, int rate, QString* error);

// Of two pictures of one size, in dB; 99 for equal ones.
double psnr(const QImage& a, const QImage& b);
// From the time from on (s): when the first 1 ms whose level (RMS, left
// channel) passes level ends; empty when none does.
std::optional<double> onset(const std::vector<float>& stereo, int rate, double from, double level);

} // namespace MediaProbe

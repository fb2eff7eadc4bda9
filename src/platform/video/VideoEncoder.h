// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

struct FrameRate {
    int num = 30;
    int den = 1;
};

struct VideoSettings {
    // The file to write; its ending picks the container and the codecs.
    QString path;
    // Of every frame given, in px; the file's is made even by repeating the
    // last column or row.
    QSize size;
    FrameRate rate;
    // Of the sound given: interleaved float stereo.
    int sampleRate = 48000;
    QString title; // the file's title, when not empty
};

// Writes a video as frames and sound come, for players and video sites as
// it is: H.264 and AAC in MP4 (.mp4, its index at the front) or Matroska
// (.mkv), VP9 and Opus in WebM (.webm); 4:2:0 BT.709 pictures, a key frame
// every 2 s, chapters. Nothing is kept beyond what the codecs hold: the
// memory does not grow with the video's length.
//
// The file is written to a temporary beside it, which finish() renames to
// the path; an encoder destroyed before, or a failure, removes the
// temporary and leaves the path as it was. Errors are one line, for the
// user (error()).
class VideoEncoder {
public:
    enum class Container { Mp4, Matroska, WebM };
    // By the path's ending (any case); empty for any other.
    static std::optional<Container> containerFor(const QString& path);

    // Null with *error set when the ending is unknown (before anything is
    // written), FFmpeg's libraries or an encoder are missing, or the
    // temporary cannot be made.
    static std::unique_ptr<VideoEncoder> open(const VideoSettings& settings, QString* error);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The next frame, of the settings' size. False once anything failed.
    bool addFrame(const QImage& frame);
    // Sound that follows what was given before. False once anything failed.
    bool addAudio(const float* stereo, std::size_t frames);
    // A chapter from the frame of that number on; chapters may come in any
    // order, and each ends where the next begins.
    void addChapter(const QString& title, std::int64_t frame);
    // Pads the sound with silence to the pictures' length, ends the streams,
    // writes the index and renames the temporary to the path.
    bool finish();

    QString error() const { return m_error; }
    std::int64_t framesAdded() const { return m_frames; }
    QSize encodedSize() const;
    QString temporaryPath() const;

    struct Impl;

private:
    explicit VideoEncoder(std::unique_ptr<Impl> impl);
    bool fail(const QString& message);

    std::unique_ptr<Impl> d;
    QString m_error;
    std::int64_t m_frames = 0;
};

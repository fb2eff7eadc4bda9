// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/VideoEncoder.h"

#include "platform/video/Ffmpeg.h"
#include "platform/video/StopRequest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Encodes pictures and stereo sound into one video file through FFmpeg. open() checks the
// settings, creates a temporary file beside the target, opens both encoders and writes the header.
// Pictures are converted to YUV and encoded at once; sound passes through a resampler and a fifo
// that cuts it into encoder frames, and both streams meet in encode(), which hands packets to the
// muxer. finish() must come last: it flushes everything, adds the chapters and the trailer, and
// renames the temporary to the target. The first error is kept and stops all later calls.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(VideoEncoder)
};

// Names as FFmpeg knows them: the muxer's short name, then the two encoders, looked up by name in
// open().
struct Codecs {
    const char* format;
    const char* video;
    const char* audio;
};

Codecs codecsFor(VideoEncoder::Container container)
{
    switch (container) {
    case VideoEncoder::Container::Mp4:
        return { "mp4", "libx264", "aac" };
    case VideoEncoder::Container::Matroska:
        return { "matroska", "libx264", "aac" };
    case VideoEncoder::Container::WebM:
        return { "webm", "libvpx-vp9", "libopus" };
    }
    // Reached only by a value outside the enumeration; the names are then null.
    return {};
}

constexpr int kKeyFrameSeconds = 2; // seeking and a video site's processing want short groups
// Constant quality: the panel is flat colours and sharp digits, mostly
// standing still, so a high quality costs few bits.
constexpr const char* kH264Crf = "20";
constexpr const char* kH264Preset = "veryfast";
// VP9's scale runs from 0 to 63 and H.264's from 0 to 51, so this value and kH264Crf cannot be
// compared directly.
constexpr const char* kVp9Crf = "31";
// libvpx's real-time mode at cpu-used 6: a 1280 px frame of the panel in
// 2.7 ms on two processors, where its "good" mode took 17 ms, for a file of
// about the same size.
constexpr const char* kVp9Deadline = "realtime";
constexpr const char* kVp9Speed = "6";
constexpr std::int64_t kAacBitRate = 192000;
constexpr std::int64_t kOpusBitRate = 128000;
// Checked against the requested size. The limit is itself even, so rounding up cannot go past it.
constexpr int kMaxSide = 8192; // px
constexpr int kFallbackFrameSamples = 1024; // for an audio encoder that takes any length

// YUV 4:2:0 keeps one colour sample for two columns and two rows, so both sides must be even: 1279
// becomes 1280, and 1280 stays.
int evenUp(int v)
{
    return v + (v & 1);
}
} // namespace

// Owns everything FFmpeg allocates for one video. Pointers start as null, so the object can be
// destroyed after any step of open(). The methods that return a QString give an empty one on
// success and the message otherwise.
struct VideoEncoder::Impl {
    const FfmpegApi& f;
    VideoSettings settings;
    Container container = Container::Mp4;
    QByteArray temporary; // the file name as the system takes it
    int unfinished = -1; // UnfinishedFiles handle
    // The requested size with each side rounded up to even; frames still arrive in the requested
    // size.
    QSize encoded;

    AVFormatContext* format = nullptr;
    // Tells the destructor whether the output is still to be closed; close() clears it.
    bool ioOpen = false;
    AVCodecContext* video = nullptr;
    AVStream* videoStream = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scale = nullptr;
    SwrContext* resample = nullptr;
    // Collects converted samples until there are enough for a whole encoder frame.
    AVAudioFifo* fifo = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    QImage padded; // a frame of odd size, made even
    // One entry for a packed sample format, two for a planar one.
    std::vector<std::vector<std::uint8_t>> planes; // converted sound, before the fifo
    // Refreshed by sizePlanes(), since resizing a plane can move its data.
    std::vector<std::uint8_t*> planePointers;
    // Counted per channel at the encoder's rate, padding included; it is also the time of the next
    // sound frame.
    std::int64_t audioSamples = 0; // sent to the audio encoder
    // Added to the packets' times in their streams' time bases, see alignStreams().
    std::int64_t audioOffset = 0;
    // Stays 0 unless the pictures have to wait for the sound's lead-in.
    std::int64_t videoOffset = 0;
    bool done = false; // renamed to the path

    // Frame number and title, in the order they were added until setChapters() sorts them.
    std::vector<std::pair<std::int64_t, QString>> chapters;

    explicit Impl(const FfmpegApi& api)
        : f(api)
    {
    }

    ~Impl()
    {
        // The free functions called without a test accept null, so this also clears up after an
        // open() that stopped halfway.
        f.av_packet_free(&packet);
        f.av_frame_free(&picture);
        f.av_frame_free(&sound);
        if (fifo)
            f.av_audio_fifo_free(fifo);
        f.swr_free(&resample);
        f.sws_freeContext(scale);
        f.avcodec_free_context(&video);
        f.avcodec_free_context(&audio);
        // Must come before the format context is freed, since that context holds the pointer to
        // the output.
        if (ioOpen)
            f.avio_closep(&format->pb);
        f.avformat_free_context(format);
        // After the rename the temporary name is no longer ours, so it is left alone.
        if (!done && !temporary.isEmpty())
            ::unlink(temporary.constData());
        // Released after the unlink, so that a second signal arriving before this point still
        // finds the file registered.
        UnfinishedFiles::remove(unfinished);
    }

    QString path() const { return settings.path; }

    // Makes an empty file of a name of its own beside the path, with the
    // permissions a new file gets there.
    QString makeTemporary()
    {
        const QFileInfo target(settings.path);
        // The random part has 24 bits in hexadecimal, giving names such as clip.mp4.a3f09c.part; a
        // name already taken leads to another try.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = target.fileName() + u'.'
                + QString::number(QRandomGenerator::global()->generate() % 0x1000000, 16)
                + QStringLiteral(".part");
            // The same folder as the target keeps both on one file system, which the rename in
            // close() depends on.
            const QByteArray candidate = QFile::encodeName(target.absoluteDir().filePath(name));
            // O_EXCL refuses a name that already exists, so no other file is opened or
            // overwritten. The umask reduces the 0666.
            const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST)
                continue;
            // Any other error, such as a missing folder, would come back on each try, so it is
            // reported at once.
            if (fd < 0)
                return Msg::tr("cannot write a file in %1: %2")
                    .arg(target.absolutePath(), QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            // Set only once the file exists, so the destructor deletes nothing that this object
            // did not create.
            temporary = candidate;
            // Encoding goes on when this gives -1; the file is then just not registered for
            // removal by the signal handler.
            unfinished = UnfinishedFiles::add(temporary);
            return {};
        }
        return Msg::tr("cannot make a temporary file in %1").arg(target.absolutePath());
    }

    // Sets up the picture side: encoder context and stream, the options, then the frame and the
    // converter that addFrame() fills. The format context must exist already, because the stream
    // is added to it.
    QString openVideo(const AVCodec* codec)
    {
        video = f.avcodec_alloc_context3(codec);
        videoStream = f.avformat_new_stream(format, nullptr);
        if (!video || !videoStream)
            return Msg::tr("out of memory");
        const FrameRate rate = settings.rate;
        video->width = encoded.width();
        video->height = encoded.height();
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick is one frame, so a frame's number can serve as its time. At 30000/1001 frames a
        // second a tick is 1001/30000 s.
        video->time_base = AVRational { rate.den, rate.num };
        video->framerate = AVRational { rate.num, rate.den };
        // Whole-number division: 2 * 30000 / 1001 gives 59 frames. For one frame in five seconds
        // it gives 0, which is raised to 1.
        video->gop_size = std::max(1, kKeyFrameSeconds * rate.num / rate.den);
        // These four fields only label the stream; the converter set up below must produce the
        // same range and matrix, or players show wrong colours.
        video->color_range = AVCOL_RANGE_MPEG;
        video->colorspace = AVCOL_SPC_BT709;
        video->color_primaries = AVCOL_PRI_BT709;
        video->color_trc = AVCOL_TRC_BT709;
        video->sample_aspect_ratio = AVRational { 1, 1 };
        video->thread_count = 0; // one a processor the process may run on
        // Such formats store the codec's headers once for the file, not in the stream. The flag
        // has to be set before the encoder is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        std::vector<std::pair<const char*, QByteArray>> options;
        if (container == Container::WebM) {
            video->bit_rate = 0; // quality alone decides
            // Tiles of at least 256 px, so that the rows are encoded side by side.
            int log2Tiles = 0;
            // For 1280 px, halves of 640 and quarters of 320 pass but eighths of 160 do not, so
            // the result is 2, meaning four tiles. A width below 512 keeps a single tile.
            while (log2Tiles < 6 && (encoded.width() >> (log2Tiles + 1)) >= 256)
                ++log2Tiles;
            options = { { "crf", kVp9Crf }, { "deadline", kVp9Deadline }, { "cpu-used", kVp9Speed },
                { "row-mt", "1" }, { "tile-columns", QByteArray::number(log2Tiles) } };
        } else {
            options = { { "preset", kH264Preset }, { "crf", kH264Crf } };
        }
        // These options belong to the particular encoder and are set on its private data before it
        // is opened. A refused one ends the attempt, so the file is not made with other settings
        // unnoticed.
        for (const auto& [name, value] : options)
            if (const int e = f.av_opt_set(video->priv_data, name, value.constData(), 0); e < 0)
                return Msg::tr("the video encoder refused %1=%2: %3")
                    .arg(QLatin1String(name), QString::fromLatin1(value), ffmpegError(e));
        if (const int e = f.avcodec_open2(video, codec, nullptr); e < 0)
            return Msg::tr("cannot open the video encoder: %1").arg(ffmpegError(e));
        // Follows the opening, because the encoder produces its header data there and the muxer
        // needs the copy.
        if (const int e = f.avcodec_parameters_from_context(videoStream->codecpar, video); e < 0)
            return ffmpegError(e);
        // A request only: the muxer may choose another time base when the header is written, so
        // encode() converts from one to the other.
        videoStream->time_base = video->time_base;
        videoStream->avg_frame_rate = video->framerate;
        videoStream->sample_aspect_ratio = video->sample_aspect_ratio;

        picture = f.av_frame_alloc();
        if (!picture)
            return Msg::tr("out of memory");
        picture->format = video->pix_fmt;
        picture->width = video->width;
        picture->height = video->height;
        // Allocates by the format and size set just above. This one picture is used again for each
        // frame.
        if (const int e = f.av_frame_get_buffer(picture, 0); e < 0)
            return ffmpegError(e);
        // Without SWS_ACCURATE_RND, which has no vector code: 0.8 ms less a
        // 1280 px frame, for a level's difference at most.
        scale = f.sws_getContext(encoded.width(), encoded.height(), AV_PIX_FMT_RGB32, encoded.width(),
            encoded.height(), AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
        // Source and target sizes are equal, so the context changes the pixel format and not the
        // picture's dimensions.
        if (!scale)
            return Msg::tr("cannot convert the pictures");
        // Full-range RGB to limited-range BT.709, as the stream says.
        f.sws_setColorspaceDetails(scale, f.sws_getCoefficients(SWS_CS_DEFAULT), 1,
            f.sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
        return {};
    }

    // Sets up the sound side. The encoder is opened first, because its frame size, which the fifo
    // and the sound frame are made for, is known only then.
    QString openAudio(const AVCodec* codec)
    {
        audio = f.avcodec_alloc_context3(codec);
        audioStream = f.avformat_new_stream(format, nullptr);
        if (!audio || !audioStream)
            return Msg::tr("out of memory");
        // The given rate where the encoder takes it (Opus: 48 kHz only, of those a mixer runs at).
        int rate = settings.sampleRate;
        // The list ends with 0, and a null list sets no limit. A rate of 44100 that is not listed
        // becomes 48000, and the resampler bridges the difference.
        if (const int* rates = codec->supported_samplerates) {
            bool taken = false;
            for (const int* r = rates; *r; ++r)
                taken = taken || *r == rate;
            if (!taken)
                rate = 48000;
        }
        // Starts from the first listed format, then prefers a float one, since the input is float:
        // a list of S16 and FLT gives FLT. Planar or packed makes no difference, as the resampler
        // delivers either.
        AVSampleFormat sampleFormat = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        for (const AVSampleFormat* s = codec->sample_fmts; s && *s != AV_SAMPLE_FMT_NONE; ++s)
            if (*s == AV_SAMPLE_FMT_FLTP || *s == AV_SAMPLE_FMT_FLT)
                sampleFormat = *s;
        audio->sample_fmt = sampleFormat;
        audio->sample_rate = rate;
        f.av_channel_layout_default(&audio->ch_layout, 2);
        audio->bit_rate = container == Container::WebM ? kOpusBitRate : kAacBitRate;
        // One tick is one sample, so the running sample count can serve as the time.
        audio->time_base = AVRational { 1, rate };
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (const int e = f.avcodec_open2(audio, codec, nullptr); e < 0)
            return Msg::tr("cannot open the sound encoder: %1").arg(ffmpegError(e));
        if (const int e = f.avcodec_parameters_from_context(audioStream->codecpar, audio); e < 0)
            return ffmpegError(e);
        audioStream->time_base = audio->time_base;

        AVChannelLayout stereo {};
        f.av_channel_layout_default(&stereo, 2);
        // Converts from the caller's interleaved float stereo at the given rate to the layout,
        // format and rate the encoder was opened with.
        if (f.swr_alloc_set_opts2(&resample, &audio->ch_layout, audio->sample_fmt, audio->sample_rate,
                &stereo, AV_SAMPLE_FMT_FLT, settings.sampleRate, 0, nullptr)
                < 0
            || f.swr_init(resample) < 0)
            return Msg::tr("cannot convert the sound");
        const int frameSamples = frameSize();
        // A starting size only: writing to the fifo enlarges it when needed.
        fifo = f.av_audio_fifo_alloc(audio->sample_fmt, 2, frameSamples);
        sound = f.av_frame_alloc();
        if (!fifo || !sound)
            return Msg::tr("out of memory");
        sound->format = audio->sample_fmt;
        sound->sample_rate = audio->sample_rate;
        // The buffer is allocated for a full frame; drain() may lower the count for the last one
        // but never goes above this size.
        sound->nb_samples = frameSamples;
        if (f.av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout) < 0)
            return Msg::tr("out of memory");
        if (const int e = f.av_frame_get_buffer(sound, 0); e < 0)
            return ffmpegError(e);
        // A planar format keeps left and right in separate buffers; a packed one interleaves them
        // in a single buffer.
        planes.resize(f.av_sample_fmt_is_planar(audio->sample_fmt) ? 2 : 1);
        planePointers.resize(planes.size());
        return {};
    }

    int frameSize() const { return audio->frame_size > 0 ? audio->frame_size : kFallbackFrameSamples; }

    // Sends the frame (null: the end) and writes what the encoder gives back.
    QString encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame)
    {
        // Each successful call empties the encoder of finished packets, so the next frame finds it
        // ready for input.
        if (const int e = f.avcodec_send_frame(codec, frame); e < 0)
            return Msg::tr("the encoder failed: %1").arg(ffmpegError(e));
        for (;;) {
            const int got = f.avcodec_receive_packet(codec, packet);
            // EAGAIN means that the encoder wants more input first, EOF that the flush begun by a
            // null frame is complete. One frame may yield no packet or several.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return {};
            if (got < 0)
                return Msg::tr("the encoder failed: %1").arg(ffmpegError(got));
            // With 30 frames a second and a stream counting in 1/1000 s, time 1 becomes 33.
            f.av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            // The offsets are in the stream's time base, so they may be added only after the
            // conversion above.
            const std::int64_t offset = stream == videoStream ? videoOffset : audioOffset;
            // AV_NOPTS_VALUE marks a missing time; adding to it would turn it into a false one.
            if (packet->pts != AV_NOPTS_VALUE)
                packet->pts += offset;
            if (packet->dts != AV_NOPTS_VALUE)
                packet->dts += offset;
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the loop can
            // use it again without releasing it. It may hold packets back to put the two streams
            // in order of time.
            if (const int e = f.av_interleaved_write_frame(format, packet); e < 0)
                return Msg::tr("cannot write %1: %2").arg(path(), ffmpegError(e));
        }
    }

    // The sound planes with room for frames (silent: zeroed, which is silence
    // in every sample format the encoders take); their pointers.
    std::uint8_t** sizePlanes(int frames, bool silent)
    {
        // The bytes of one sample in one plane: packed float stereo needs 4 * 2 = 8, planar float
        // 4 * 1 = 4.
        const int bytes = f.av_get_bytes_per_sample(audio->sample_fmt) * (planes.size() == 1 ? 2 : 1);
        // At least one sample, so that the pointers are not null when nothing is expected.
        const std::size_t size = std::size_t(std::max(frames, 1)) * std::size_t(bytes);
        for (std::size_t i = 0; i < planes.size(); ++i) {
            // All bytes are zeroed, as the buffer may still hold earlier sound; without silent the
            // old content stays until it is overwritten.
            if (silent)
                planes[i].assign(size, 0);
            else
                planes[i].resize(size);
            planePointers[i] = planes[i].data();
        }
        return planePointers.data();
    }

    // Converts frames of interleaved stereo (null: what the converter still
    // holds) into the fifo.
    QString convert(const float* stereo, int frames)
    {
        // An upper bound for this call, including samples the resampler held back; fewer may come
        // out.
        const int room = f.swr_get_out_samples(resample, frames);
        if (room < 0)
            return ffmpegError(room);
        sizePlanes(room, false);
        const auto* in = reinterpret_cast<const std::uint8_t*>(stereo);
        // Returns the samples per channel actually made. This count, not room, goes into the fifo.
        const int made = f.swr_convert(resample, planePointers.data(), room, stereo ? &in : nullptr, frames);
        if (made < 0)
            return Msg::tr("cannot convert the sound: %1").arg(ffmpegError(made));
        if (made > 0
            && f.av_audio_fifo_write(fifo, reinterpret_cast<void**>(planePointers.data()), made) < made)
            return Msg::tr("out of memory");
        return {};
    }

    // Encodes what the fifo holds in whole frames; at the end (last) the rest too.
    QString drain(bool last)
    {
        const int full = frameSize();
        while (f.av_audio_fifo_size(fifo) >= full || (last && f.av_audio_fifo_size(fifo) > 0)) {
            // The encoder may still refer to the buffer of the previous frame; writing into it
            // would change sound already handed over.
            if (const int e = f.av_frame_make_writable(sound); e < 0)
                return ffmpegError(e);
            const int n = std::min(full, f.av_audio_fifo_size(fifo));
            if (f.av_audio_fifo_read(fifo, reinterpret_cast<void**>(sound->data), n) < n)
                return Msg::tr("cannot convert the sound");
            // Reset on each pass. With 1024 samples a frame and 300 left at the end, either the
            // count is lowered to 300 or 724 samples of silence are added, depending on what the
            // encoder accepts.
            sound->nb_samples = full;
            if (n < full) {
                if (audio->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)
                    sound->nb_samples = n;
                else
                    f.av_samples_set_silence(sound->data, n, full - n, 2, audio->sample_fmt);
            }
            // The time is the count before this frame; only then is the frame added, including any
            // silence at its end.
            sound->pts = audioSamples;
            audioSamples += sound->nb_samples;
            if (QString failed = encode(audio, audioStream, sound); !failed.isEmpty())
                return failed;
        }
        return {};
    }

    // Silence up to the pictures' end, as the sound encoder counts it.
    QString padTo(std::int64_t pictures)
    {
        // 150 frames at 30 a second are 5 s, which is 240000 samples at 48 kHz.
        const std::int64_t due = f.av_rescale_q(pictures, video->time_base, audio->time_base);
        // Samples still waiting in the fifo count as present. The result is negative when the
        // sound outlasts the pictures; nothing is added then, and nothing is cut.
        std::int64_t missing = due - audioSamples - f.av_audio_fifo_size(fifo);
        // Small pieces, drained after each, keep a long silence from filling memory.
        while (missing > 0) {
            const int n = int(std::min<std::int64_t>(missing, 4096));
            if (f.av_audio_fifo_write(fifo, reinterpret_cast<void**>(sizePlanes(n, true)), n) < n)
                return Msg::tr("out of memory");
            missing -= n;
            if (QString failed = drain(false); !failed.isEmpty())
                return failed;
        }
        return {};
    }

    // The sound encoder's first packet holds its lead-in (AAC 1024 samples,
    // Opus 312), timed before 0. MP4 says in its edit list what to skip. In
    // Matroska the muxer would move every stream on by that much, chapters
    // left behind: instead the sound is timed from 0, and where the file
    // cannot say to skip the lead-in (AAC) the pictures and chapters come
    // that much later, as the sound is heard; Opus has it skipped.
    void alignStreams()
    {
        // Also leaves both offsets at 0 when the encoder reports no lead-in.
        if (container == Container::Mp4 || audio->initial_padding <= 0)
            return;
        const AVRational samples { 1, audio->sample_rate };
        // In a time base of 1/1000 s, 1024 samples at 48 kHz are 21 ticks, and 312 samples are
        // 6.5, rounded to 7. The first packet's time is rounded the same way, from -312 samples to
        // -7, so the sum is exactly 0.
        audioOffset = f.av_rescale_q(audio->initial_padding, samples, audioStream->time_base);
        if (audio->codec_id != AV_CODEC_ID_OPUS)
            videoOffset = f.av_rescale_q(audio->initial_padding, samples, videoStream->time_base);
    }

    // The chapters in order, each to the next one's start; those that no
    // frame shows (past the end, or followed by another at the same frame) left out.
    QString setChapters(std::int64_t pictures)
    {
        // A stable sort keeps chapters of the same frame in the order they were added, so the one
        // added last is the one shown.
        std::stable_sort(
            chapters.begin(), chapters.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<std::pair<std::int64_t, QString>> shown;
        for (std::size_t i = 0; i < chapters.size(); ++i) {
            // With 300 pictures and chapters at 0, 90, 90 and 300, the first 90 and the 300 are
            // hidden. Numbers start at 0, so 300 is already past the last picture.
            const bool hidden = chapters[i].first >= pictures
                || (i + 1 < chapters.size() && chapters[i + 1].first == chapters[i].first);
            if (!hidden)
                shown.push_back(chapters[i]);
        }
        if (shown.empty())
            return {};
        // Allocated by FFmpeg, because freeing the format context also frees this list and its
        // chapters.
        auto** list = static_cast<AVChapter**>(f.av_realloc_array(nullptr, shown.size(), sizeof(AVChapter*)));
        if (!list)
            return Msg::tr("out of memory");
        format->chapters = list;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            auto* chapter = static_cast<AVChapter*>(f.av_mallocz(sizeof(AVChapter)));
            if (!chapter)
                return Msg::tr("out of memory");
            // Turns a frame number into stream time with the same offset the pictures get, so that
            // a chapter starts on its picture.
            const auto at = [&](std::int64_t frame) {
                return f.av_rescale_q(frame, video->time_base, videoStream->time_base) + videoOffset;
            };
            chapter->id = std::int64_t(i) + 1;
            chapter->time_base = videoStream->time_base;
            chapter->start = at(shown[i].first);
            // The last chapter runs to the end of the pictures.
            chapter->end = at(i + 1 < shown.size() ? shown[i + 1].first : pictures);
            list[i] = chapter;
            // Raised only once the entry is filled in, so that after a failure midway the cleanup
            // sees no unset pointer.
            format->nb_chapters = unsigned(i) + 1;
            if (f.av_dict_set(&chapter->metadata, "title", shown[i].second.toUtf8().constData(), 0) < 0)
                return Msg::tr("out of memory");
        }
        return {};
    }

    // Back to the start of the file's content (a failed fsync or rename
    // leaves the temporary to the destructor).
    QString close()
    {
        // Writes out what is still buffered, so a full disk can show up here. The pointer becomes
        // null, and clearing ioOpen keeps the destructor from closing again.
        const int closed = f.avio_closep(&format->pb);
        ioOpen = false;
        if (closed < 0)
            return Msg::tr("cannot write %1: %2").arg(path(), ffmpegError(closed));
        // On the disk before the name points at it.
        const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            // Read before the descriptor is closed, since that call may change errno.
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            if (fd >= 0)
                ::close(fd);
            return Msg::tr("cannot write %1: %2").arg(path(), why);
        }
        ::close(fd);
        // Replaces an existing file in one step: another process sees the old file or the finished
        // new one, never a part.
        if (::rename(temporary.constData(), QFile::encodeName(settings.path).constData()) != 0)
            return Msg::tr("cannot write %1: %2").arg(path(), QString::fromLocal8Bit(std::strerror(errno)));
        // Keeps the destructor from unlinking, and makes later calls of addFrame(), addAudio() and
        // finish() return false.
        done = true;
        return {};
    }
};

// Goes by the last ending alone, ignoring case: clip.final.MKV is Matroska, while clip.mp4.part is
// none of the three.
std::optional<VideoEncoder::Container> VideoEncoder::containerFor(const QString& path)
{
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending == QLatin1String("mp4"))
        return Container::Mp4;
    if (ending == QLatin1String("mkv"))
        return Container::Matroska;
    if (ending == QLatin1String("webm"))
        return Container::WebM;
    return std::nullopt;
}

// Checks all that can be checked before a file is created. From the temporary on, each early
// return destroys the Impl, which frees what exists and deletes the file.
std::unique_ptr<VideoEncoder> VideoEncoder::open(const VideoSettings& settings, QString* error)
{
    // The caller may pass null for error; the null result alone then tells of the failure.
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return std::unique_ptr<VideoEncoder>();
    };
    const std::optional<Container> container = containerFor(settings.path);
    if (!container)
        return fail(Msg::tr("%1: a video is written as .mp4, .mkv or .webm").arg(settings.path));
    if (settings.size.width() < 2 || settings.size.height() < 2 || settings.size.width() > kMaxSide
        || settings.size.height() > kMaxSide)
        return fail(Msg::tr("a video of %1×%2 px cannot be made")
                        .arg(settings.size.width())
                        .arg(settings.size.height()));
    // The sign tests come first, so the division cannot be by zero. It drops the fraction: 481/2
    // counts as 240 and passes, 241/1 does not.
    if (settings.rate.num <= 0 || settings.rate.den <= 0 || settings.rate.num / settings.rate.den > 240)
        return fail(
            Msg::tr("%1/%2 frames a second cannot be made").arg(settings.rate.num).arg(settings.rate.den));
    if (settings.sampleRate < 8000 || settings.sampleRate > 384000)
        return fail(Msg::tr("sound at %1 Hz cannot be made").arg(settings.sampleRate));
    if (QFileInfo(settings.path).isDir())
        return fail(Msg::tr("%1 is a folder").arg(settings.path));
    const FfmpegApi* api = loadFfmpeg();
    if (!api)
        return fail(
            Msg::tr("FFmpeg's libraries (libavformat, libavcodec, libavutil, libswscale, libswresample) "
                    "are missing"));
    const Codecs codecs = codecsFor(*container);
    const AVCodec* videoCodec = api->avcodec_find_encoder_by_name(codecs.video);
    const AVCodec* audioCodec = api->avcodec_find_encoder_by_name(codecs.audio);
    // When both encoders are missing, the message names the video one.
    if (!videoCodec || !audioCodec)
        return fail(Msg::tr("FFmpeg's libraries have no %1 encoder")
                        .arg(QLatin1String(videoCodec ? codecs.audio : codecs.video)));

    auto d = std::make_unique<Impl>(*api);
    d->settings = settings;
    d->container = *container;
    d->encoded = QSize(evenUp(settings.size.width()), evenUp(settings.size.height()));
    if (QString failed = d->makeTemporary(); !failed.isEmpty())
        return fail(failed);
    const auto failOpen
        = [&](const QString& why) { return fail(Msg::tr("cannot write %1: %2").arg(settings.path, why)); };
    // The streams are added to this context, so it comes before openVideo() and openAudio().
    if (const int e
        = api->avformat_alloc_output_context2(&d->format, nullptr, codecs.format, d->temporary.constData());
        e < 0)
        return failOpen(ffmpegError(e));
    d->packet = api->av_packet_alloc();
    if (!d->packet)
        return failOpen(Msg::tr("out of memory"));
    if (QString failed = d->openVideo(videoCodec); !failed.isEmpty())
        return failOpen(failed);
    if (QString failed = d->openAudio(audioCodec); !failed.isEmpty())
        return failOpen(failed);
    if (!settings.title.isEmpty())
        api->av_dict_set(&d->format->metadata, "title", settings.title.toUtf8().constData(), 0);
    if (const int e = api->avio_open(&d->format->pb, d->temporary.constData(), AVIO_FLAG_WRITE); e < 0)
        return failOpen(ffmpegError(e));
    d->ioOpen = true;
    // The index at the front, so that a player or a site starts before the whole file is there.
    if (*container == Container::Mp4)
        if (const int e = api->av_opt_set(d->format->priv_data, "movflags", "+faststart", 0); e < 0)
            return failOpen(ffmpegError(e));
    // Needs both streams complete with their parameters, and the output open.
    if (const int e = api->avformat_write_header(d->format, nullptr); e < 0)
        return failOpen(ffmpegError(e));
    // Has to follow the header, which settles the time bases that the offsets are counted in.
    d->alignStreams();
    return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(d)));
}

VideoEncoder::VideoEncoder(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{
}

// Defined here because destroying the unique_ptr needs the complete Impl.
VideoEncoder::~VideoEncoder() = default;

// Keeps the first message, which is nearest to the cause. Returns false so that callers can fail
// and return in one statement.
bool VideoEncoder::fail(const QString& message)
{
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

bool VideoEncoder::addFrame(const QImage& frame)
{
    if (!m_error.isEmpty() || d->done)
        return false;
    if (frame.size() != d->settings.size)
        return fail(Msg::tr("frame %1 is %2×%3 px where the video is %4×%5 px")
                        .arg(m_frames)
                        .arg(frame.width())
                        .arg(frame.height())
                        .arg(d->settings.size.width())
                        .arg(d->settings.size.height()));
    QImage rgb = frame;
    // These three formats share the 32-bit pixel layout the converter was told to expect; others
    // are converted first. Any alpha is dropped, as the YUV target has none.
    if (rgb.format() != QImage::Format_RGB32 && rgb.format() != QImage::Format_ARGB32
        && rgb.format() != QImage::Format_ARGB32_Premultiplied)
        rgb = rgb.convertToFormat(QImage::Format_RGB32);
    if (rgb.size() != d->encoded) {
        // The last column and row once more.
        if (d->padded.isNull())
            d->padded = QImage(d->encoded, QImage::Format_RGB32);
        const int w = rgb.width(), h = rgb.height();
        // For 1279×719 px, pixel 1278 of a row is copied to column 1279, and row 718 serves again
        // as row 719.
        for (int y = 0; y < d->encoded.height(); ++y) {
            const auto* from = reinterpret_cast<const quint32*>(rgb.constScanLine(std::min(y, h - 1)));
            auto* to = reinterpret_cast<quint32*>(d->padded.scanLine(y));
            std::copy_n(from, w, to);
            if (d->encoded.width() > w)
                to[w] = from[w - 1];
        }
        rgb = d->padded;
    }
    const FfmpegApi& f = d->f;
    // The encoder may keep earlier pictures to compare or reorder them, so their buffers must not
    // be overwritten.
    if (const int e = f.av_frame_make_writable(d->picture); e < 0)
        return fail(ffmpegError(e));
    const std::uint8_t* source[] = { rgb.constBits() };
    const int stride[] = { int(rgb.bytesPerLine()) };
    f.sws_scale(d->scale, source, stride, 0, rgb.height(), d->picture->data, d->picture->linesize);
    // Frames are numbered from 0, one tick of the encoder's time base each.
    d->picture->pts = m_frames;
    if (QString failed = d->encode(d->video, d->videoStream, d->picture); !failed.isEmpty())
        return fail(failed);
    // Counted only after success; finish() takes this number as the video's length.
    ++m_frames;
    return true;
}

bool VideoEncoder::addAudio(const float* stereo, std::size_t frames)
{
    if (!m_error.isEmpty() || d->done)
        return false;
    // In pieces, so that the converted buffer stays small whatever is given.
    constexpr std::size_t kPiece = 8192;
    // 20000 frames go as 8192, 8192 and 3616. A frame is two floats, left and right, hence the
    // doubled offset into the input.
    for (std::size_t at = 0; at < frames; at += kPiece) {
        const int n = int(std::min(kPiece, frames - at));
        if (QString failed = d->convert(stereo + at * 2, n); !failed.isEmpty())
            return fail(failed);
        if (QString failed = d->drain(false); !failed.isEmpty())
            return fail(failed);
    }
    return true;
}

// May be called in any order of frames; a negative frame becomes 0. The chapters take effect only
// in finish(), once the number of pictures is known.
void VideoEncoder::addChapter(const QString& title, std::int64_t frame)
{
    d->chapters.emplace_back(std::max<std::int64_t>(0, frame), title);
}

// Completes the file; without a successful call the destructor deletes the temporary and the
// target stays as it was.
bool VideoEncoder::finish()
{
    if (!m_error.isEmpty() || d->done)
        return false;
    const FfmpegApi& f = d->f;
    // The order matters: the resampler's remainder must be in the fifo before the missing silence
    // is measured, and the fifo must be empty before the sound encoder is flushed. The chapters
    // come last but still before the trailer, with which they are written.
    const std::function<QString()> steps[] = {
        [&] { return d->convert(nullptr, 0); },
        [&] { return d->padTo(m_frames); },
        [&] { return d->drain(true); },
        [&] { return d->encode(d->audio, d->audioStream, nullptr); },
        [&] { return d->encode(d->video, d->videoStream, nullptr); },
        [&] { return d->setChapters(m_frames); },
    };
    for (const std::function<QString()>& step : steps)
        if (QString failed = step(); !failed.isEmpty())
            return fail(failed);
    if (const int e = f.av_write_trailer(d->format); e < 0)
        return fail(Msg::tr("cannot write %1: %2").arg(d->path(), ffmpegError(e)));
    // The output remembers a write error from earlier, which the trailer's own result need not
    // show.
    if (d->format->pb->error < 0)
        return fail(Msg::tr("cannot write %1: %2").arg(d->path(), ffmpegError(d->format->pb->error)));
    if (QString failed = d->close(); !failed.isEmpty())
        return fail(failed);
    return true;
}

QSize VideoEncoder::encodedSize() const
{
    return d->encoded;
}

// After a successful finish() the file no longer has this name.
QString VideoEncoder::temporaryPath() const
{
    return QFile::decodeName(d->temporary);
}

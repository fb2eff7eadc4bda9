// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/Ffmpeg.h"

#include "platform/base/LazyLibrary.h"
#include "platform/base/RuntimeLibraries.h"

namespace {
// Fills a table of pointers to FFmpeg functions at run time, so that the rest of the program
// reaches the libraries through the table and not through the linker. loadFfmpeg() makes the table
// on its first call and has bindAll() look up the functions library by library. The outcome is
// kept for the life of the process: a complete table, or null when a lookup failed, with no second
// attempt. ffmpegError() goes through the same table and falls back to the bare number, so it can
// be called even when loading failed.
bool bindAll(FfmpegApi& f)
{
    // Each library before those that need it.
    static const LazyLibrary* const avutil = new LazyLibrary(RuntimeLibraries::Avutil);
    // Made once and never deleted, like its neighbours, so no destructor runs at exit while the
    // bound pointers may still be in use.
    static const LazyLibrary* const swresample = new LazyLibrary(RuntimeLibraries::Swresample);
    static const LazyLibrary* const swscale = new LazyLibrary(RuntimeLibraries::Swscale);
    static const LazyLibrary* const avcodec = new LazyLibrary(RuntimeLibraries::Avcodec);
    static const LazyLibrary* const avformat = new LazyLibrary(RuntimeLibraries::Avformat);
    // The chain stops at the first lookup that fails, which leaves the later pointers null; the
    // caller must then not use the table. A function added to FfmpegApi needs its lookup here too,
    // or its pointer stays null while loading still succeeds.
    return avutil->bind(f.av_frame_alloc, "av_frame_alloc") && avutil->bind(f.av_frame_free, "av_frame_free")
        && avutil->bind(f.av_frame_get_buffer, "av_frame_get_buffer")
        && avutil->bind(f.av_frame_make_writable, "av_frame_make_writable")
        && avutil->bind(f.av_dict_set, "av_dict_set") && avutil->bind(f.av_dict_free, "av_dict_free")
        && avutil->bind(f.av_mallocz, "av_mallocz") && avutil->bind(f.av_realloc_array, "av_realloc_array")
        && avutil->bind(f.av_strerror, "av_strerror")
        && avutil->bind(f.av_channel_layout_default, "av_channel_layout_default")
        && avutil->bind(f.av_channel_layout_copy, "av_channel_layout_copy")
        && avutil->bind(f.av_audio_fifo_alloc, "av_audio_fifo_alloc")
        && avutil->bind(f.av_audio_fifo_free, "av_audio_fifo_free")
        && avutil->bind(f.av_audio_fifo_write, "av_audio_fifo_write")
        && avutil->bind(f.av_audio_fifo_read, "av_audio_fifo_read")
        && avutil->bind(f.av_audio_fifo_size, "av_audio_fifo_size")
        && avutil->bind(f.av_samples_set_silence, "av_samples_set_silence")
        && avutil->bind(f.av_log_set_level, "av_log_set_level") && avutil->bind(f.av_opt_set, "av_opt_set")
        && avutil->bind(f.av_rescale_q, "av_rescale_q")
        && avutil->bind(f.av_get_bytes_per_sample, "av_get_bytes_per_sample")
        && avutil->bind(f.av_sample_fmt_is_planar, "av_sample_fmt_is_planar")
        && swresample->bind(f.swr_alloc_set_opts2, "swr_alloc_set_opts2")
        && swresample->bind(f.swr_init, "swr_init") && swresample->bind(f.swr_convert, "swr_convert")
        && swresample->bind(f.swr_get_out_samples, "swr_get_out_samples")
        && swresample->bind(f.swr_free, "swr_free") && swscale->bind(f.sws_getContext, "sws_getContext")
        && swscale->bind(f.sws_freeContext, "sws_freeContext") && swscale->bind(f.sws_scale, "sws_scale")
        && swscale->bind(f.sws_setColorspaceDetails, "sws_setColorspaceDetails")
        && swscale->bind(f.sws_getCoefficients, "sws_getCoefficients")
        && avcodec->bind(f.avcodec_find_encoder_by_name, "avcodec_find_encoder_by_name")
        && avcodec->bind(f.avcodec_alloc_context3, "avcodec_alloc_context3")
        && avcodec->bind(f.avcodec_free_context, "avcodec_free_context")
        && avcodec->bind(f.avcodec_open2, "avcodec_open2")
        && avcodec->bind(f.avcodec_parameters_from_context, "avcodec_parameters_from_context")
        && avcodec->bind(f.avcodec_send_frame, "avcodec_send_frame")
        && avcodec->bind(f.avcodec_receive_packet, "avcodec_receive_packet")
        && avcodec->bind(f.av_packet_alloc, "av_packet_alloc")
        && avcodec->bind(f.av_packet_free, "av_packet_free")
        && avcodec->bind(f.av_packet_rescale_ts, "av_packet_rescale_ts")
        && avformat->bind(f.avformat_alloc_output_context2, "avformat_alloc_output_context2")
        && avformat->bind(f.avformat_free_context, "avformat_free_context")
        && avformat->bind(f.avformat_new_stream, "avformat_new_stream")
        && avformat->bind(f.avio_open, "avio_open") && avformat->bind(f.avio_closep, "avio_closep")
        && avformat->bind(f.avformat_write_header, "avformat_write_header")
        && avformat->bind(f.av_interleaved_write_frame, "av_interleaved_write_frame")
        && avformat->bind(f.av_write_trailer, "av_write_trailer");
}
} // namespace

const FfmpegApi* loadFfmpeg()
{
    // A local static is initialised once even when several threads arrive together: the others
    // wait for the result. A null result is kept as well.
    static const FfmpegApi* const loaded = []() -> const FfmpegApi* {
        auto* api = new FfmpegApi;
        // A partly filled table is not handed out, so callers need to test one pointer, not each
        // function.
        if (!bindAll(*api))
            return nullptr;
        // The encoders' own reports (x264's statistics, warnings) stay off
        // the terminal; failures come back as results.
        api->av_log_set_level(AV_LOG_QUIET);
        // The table is never freed, so callers may keep the pointer or a reference to it, as
        // VideoEncoder::Impl does.
        return api;
    }();
    return loaded;
}

QString ffmpegError(int code)
{
    // Zeroed, so the text is terminated whatever is written into it.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // The first call may load the libraries. A code without a description gives a negative result,
    // and the number is shown instead.
    if (const FfmpegApi* f = loadFfmpeg(); !f || f->av_strerror(code, text, sizeof text) < 0)
        return QStringLiteral("error %1").arg(code);
    return QString::fromUtf8(text);
}

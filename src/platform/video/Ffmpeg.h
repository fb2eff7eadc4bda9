// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QString>

// The functions of FFmpeg's libraries that the encoder uses. The libraries,
// and the dozens of codec libraries they bring (some 25 ms and 28 MB for a
// process that only starts), are opened with the first video, not with the
// program.
struct FfmpegApi {
    // libavutil
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    // Takes the address of the caller's pointer and sets that pointer to null, so a second call
    // does nothing.
    decltype(&::av_frame_free) av_frame_free = nullptr;
    // The frame's format and its dimensions, or its sample count and channel layout, must be set
    // before this call.
    decltype(&::av_frame_get_buffer) av_frame_get_buffer = nullptr;
    // Gives the frame buffers of its own when an encoder still holds a reference to the present
    // ones.
    decltype(&::av_frame_make_writable) av_frame_make_writable = nullptr;
    decltype(&::av_dict_set) av_dict_set = nullptr;
    decltype(&::av_dict_free) av_dict_free = nullptr;
    decltype(&::av_mallocz) av_mallocz = nullptr;
    // Used for the chapter list, which FFmpeg frees itself, so the memory must come from its own
    // allocator.
    decltype(&::av_realloc_array) av_realloc_array = nullptr;
    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_channel_layout_default) av_channel_layout_default = nullptr;
    decltype(&::av_channel_layout_copy) av_channel_layout_copy = nullptr;
    decltype(&::av_audio_fifo_alloc) av_audio_fifo_alloc = nullptr;
    decltype(&::av_audio_fifo_free) av_audio_fifo_free = nullptr;
    decltype(&::av_audio_fifo_write) av_audio_fifo_write = nullptr;
    decltype(&::av_audio_fifo_read) av_audio_fifo_read = nullptr;
    // Counts samples per channel: 1024 stereo samples are 1024, not 2048.
    decltype(&::av_audio_fifo_size) av_audio_fifo_size = nullptr;
    decltype(&::av_samples_set_silence) av_samples_set_silence = nullptr;
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_opt_set) av_opt_set = nullptr;
    // Converts a count from one time base to another, rounding to the nearest.
    decltype(&::av_rescale_q) av_rescale_q = nullptr;
    // The size for one channel; packed stereo needs twice as much a sample.
    decltype(&::av_get_bytes_per_sample) av_get_bytes_per_sample = nullptr;
    decltype(&::av_sample_fmt_is_planar) av_sample_fmt_is_planar = nullptr;
    // libswresample
    decltype(&::swr_alloc_set_opts2) swr_alloc_set_opts2 = nullptr;
    decltype(&::swr_init) swr_init = nullptr;
    // A null input drains what the resampler still holds.
    decltype(&::swr_convert) swr_convert = nullptr;
    // An upper bound that counts the samples held back from earlier calls, so it serves as a
    // buffer size.
    decltype(&::swr_get_out_samples) swr_get_out_samples = nullptr;
    decltype(&::swr_free) swr_free = nullptr;
    // libswscale
    decltype(&::sws_getContext) sws_getContext = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    decltype(&::sws_setColorspaceDetails) sws_setColorspaceDetails = nullptr;
    decltype(&::sws_getCoefficients) sws_getCoefficients = nullptr;
    // libavcodec
    decltype(&::avcodec_find_encoder_by_name) avcodec_find_encoder_by_name = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_parameters_from_context) avcodec_parameters_from_context = nullptr;
    // Takes its own reference to the frame; a null frame starts the flush at the end.
    decltype(&::avcodec_send_frame) avcodec_send_frame = nullptr;
    // AVERROR(EAGAIN) and AVERROR_EOF are ordinary answers here, not failures.
    decltype(&::avcodec_receive_packet) avcodec_receive_packet = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_rescale_ts) av_packet_rescale_ts = nullptr;
    // libavformat
    decltype(&::avformat_alloc_output_context2) avformat_alloc_output_context2 = nullptr;
    decltype(&::avformat_free_context) avformat_free_context = nullptr;
    decltype(&::avformat_new_stream) avformat_new_stream = nullptr;
    decltype(&::avio_open) avio_open = nullptr;
    decltype(&::avio_closep) avio_closep = nullptr;
    // May replace the streams' time bases, so times are converted with the values found
    // afterwards.
    decltype(&::avformat_write_header) avformat_write_header = nullptr;
    // Takes over the packet's data and leaves the packet blank for the next use.
    decltype(&::av_interleaved_write_frame) av_interleaved_write_frame = nullptr;
    // Valid only after the header was written.
    decltype(&::av_write_trailer) av_write_trailer = nullptr;
};

// Null when a library or one of its functions is missing.
const FfmpegApi* loadFfmpeg();

// The text of an FFmpeg error code.
QString ffmpegError(int code);

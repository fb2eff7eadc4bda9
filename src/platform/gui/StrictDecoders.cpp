// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/StrictDecoders.h"

#include "platform/base/LazyLibrary.h"
#include "platform/base/RuntimeLibraries.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

namespace StrictDecoders {
namespace {

// giflib and libjpeg are opened with the first picture checked. Without
// one, its pictures are left to Qt's own decoder, which copes with damage
// but shows what it could read.
struct GifApi {
    // Each pointer takes its type from the gif_lib.h declaration, so a call through the table is
    // type-checked like a direct one. All stay null until loadGif() binds them.
    decltype(&::DGifOpen) DGifOpen = nullptr;
    decltype(&::DGifGetRecordType) DGifGetRecordType = nullptr;
    decltype(&::DGifGetExtension) DGifGetExtension = nullptr;
    decltype(&::DGifGetExtensionNext) DGifGetExtensionNext = nullptr;
    decltype(&::DGifGetImageDesc) DGifGetImageDesc = nullptr;
    decltype(&::DGifGetLine) DGifGetLine = nullptr;
    decltype(&::DGifCloseFile) DGifCloseFile = nullptr;
};

// The && chain stops at the first function that cannot be bound, so a partly filled table does not
// count as loaded. Callers must test the result for null.
const GifApi* loadGif()
{
    return lazyApi<GifApi>(RuntimeLibraries::Gif, [](const LazyLibrary& library, GifApi& api) {
        return library.bind(api.DGifOpen, "DGifOpen")
            && library.bind(api.DGifGetRecordType, "DGifGetRecordType")
            && library.bind(api.DGifGetExtension, "DGifGetExtension")
            && library.bind(api.DGifGetExtensionNext, "DGifGetExtensionNext")
            && library.bind(api.DGifGetImageDesc, "DGifGetImageDesc")
            && library.bind(api.DGifGetLine, "DGifGetLine")
            && library.bind(api.DGifCloseFile, "DGifCloseFile");
    });
}

struct JpegApi {
    decltype(&::jpeg_std_error) jpeg_std_error = nullptr;
    decltype(&::jpeg_CreateDecompress) jpeg_CreateDecompress = nullptr;
    decltype(&::jpeg_destroy_decompress) jpeg_destroy_decompress = nullptr;
    decltype(&::jpeg_mem_src) jpeg_mem_src = nullptr;
    decltype(&::jpeg_read_header) jpeg_read_header = nullptr;
    decltype(&::jpeg_start_decompress) jpeg_start_decompress = nullptr;
    decltype(&::jpeg_read_scanlines) jpeg_read_scanlines = nullptr;
    decltype(&::jpeg_finish_decompress) jpeg_finish_decompress = nullptr;
};

const JpegApi* loadJpeg()
{
    return lazyApi<JpegApi>(RuntimeLibraries::Jpeg, [](const LazyLibrary& library, JpegApi& api) {
        return library.bind(api.jpeg_std_error, "jpeg_std_error")
            && library.bind(api.jpeg_CreateDecompress, "jpeg_CreateDecompress")
            && library.bind(api.jpeg_destroy_decompress, "jpeg_destroy_decompress")
            && library.bind(api.jpeg_mem_src, "jpeg_mem_src")
            && library.bind(api.jpeg_read_header, "jpeg_read_header")
            && library.bind(api.jpeg_start_decompress, "jpeg_start_decompress")
            && library.bind(api.jpeg_read_scanlines, "jpeg_read_scanlines")
            && library.bind(api.jpeg_finish_decompress, "jpeg_finish_decompress");
    });
}

// Borrows the bytes and keeps the read position between readGif() calls; the array must outlive
// the giflib handle that points here.
struct GifSource {
    const QByteArray* bytes;
    qsizetype pos = 0;
};

// giflib's input callback. With 3 bytes left and 10 wanted it copies 3 and returns 3; giflib takes
// a short count as a read error, which is how a truncated file is noticed.
int readGif(GifFileType* gif, GifByteType* out, int wanted)
{
    auto* src = static_cast<GifSource*>(gif->UserData);
    const qsizetype n = std::min<qsizetype>(wanted, src->bytes->size() - src->pos);
    if (n <= 0)
        return 0;
    std::memcpy(out, src->bytes->constData() + src->pos, size_t(n));
    src->pos += n;
    return int(n);
}

// unique_ptr calls this only for a non-null handle, and such a handle exists only once loadGif()
// has succeeded, so its result needs no null test here.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        loadGif()->DGifCloseFile(gif, &error);
    }
};

} // namespace

// Walks the records up to the first image and decodes every row of it. Later frames are not looked
// at.
bool gifFirstFrameComplete(const QByteArray& bytes)
{
    const GifApi* api = loadGif();
    // True here means no objection: the picture Qt decoded is kept.
    if (!api)
        return true;
    // Declared before the handle, so it is destroyed after it: giflib holds a pointer to src until
    // it is closed.
    GifSource src { &bytes };
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(api->DGifOpen(&src, readGif, &error));
    if (!gif)
        return false;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (api->DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            return false;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (api->DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return false;
            // An extension is a chain of sub-blocks ended by a null block. It must be read to its
            // end, or the next record type would be taken from the middle of its data.
            while (block)
                if (api->DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return false;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            return false; // the trailer, or garbage, before any frame
        if (api->DGifGetImageDesc(gif.get()) == GIF_ERROR)
            return false;
        const GifImageDesc& frame = gif->Image;
        // The frame may touch the screen's edge but not cross it: on a screen 100 wide, Left 50
        // with Width 50 passes, Left 60 with Width 50 gives 110 and is refused.
        if (frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0
            || frame.Left + frame.Width > gif->SWidth || frame.Top + frame.Height > gif->SHeight)
            return false;
        if (!frame.ColorMap && !gif->SColorMap)
            return false;
        std::vector<GifPixelType> line(size_t(frame.Width));
        // One row buffer serves all rows, as the pixels are not kept. Interlaced rows arrive in
        // another order, but their number is the same.
        for (int y = 0; y < frame.Height; ++y)
            if (api->DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR)
                return false;
        return true;
    }
}

namespace {

// mgr must stay the first member: libjpeg knows only its address, and jpegFailed() casts that back
// to the whole struct.
struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so control jumps back to the setjmp in
// decodeAll().
[[noreturn]] void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void jpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
        ++info->err->num_warnings; // corrupt data; no text is printed
}

// Only plain data lives here, so that a longjmp skips no destructor.
bool decodeAll(const JpegApi& api, const unsigned char* data, unsigned long size, JSAMPLE* row, JDIMENSION rowBytes)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    // The error manager must be in place before jpeg_CreateDecompress, which already reports a
    // version or struct size mismatch through it.
    info.err = api.jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegFailed;
    errors.mgr.emit_message = jpegMessage;
    if (setjmp(errors.jump)) {
        api.jpeg_destroy_decompress(&info);
        return false;
    }
    api.jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
    api.jpeg_mem_src(&info, data, size);
    if (api.jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        api.jpeg_destroy_decompress(&info);
        return false;
    }
    // Speed over fidelity: the pixels are thrown away.
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    // Grey needs one byte a pixel. libjpeg does not convert CMYK or YCCK to grey, so those come
    // out as CMYK with four.
    info.out_color_space = JCS_GRAYSCALE;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        info.out_color_space = JCS_CMYK;
    api.jpeg_start_decompress(&info);
    // The output size is known only after jpeg_start_decompress. A CMYK row 8000 wide takes 32000
    // bytes; a row longer than the buffer is not read at all.
    const bool fits = info.output_width * JDIMENSION(info.output_components) <= rowBytes;
    while (fits && info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = { row };
        api.jpeg_read_scanlines(&info, rows, 1);
    }
    // Finishing before all rows are read is itself a libjpeg error. It also reads on to the end
    // marker and may add warnings, so they are counted afterwards.
    if (fits)
        api.jpeg_finish_decompress(&info);
    const bool clean = fits && errors.mgr.num_warnings == 0;
    api.jpeg_destroy_decompress(&info);
    return clean;
}

} // namespace

// Every marker segment before the first scan counts its own two length
// bytes; libjpeg quietly takes a shorter length as zero.
bool segmentLengthsSound(const QByteArray& d)
{
    // char may be signed, and then 0xFF would compare as -1; hence the cast.
    const auto byte = [&](qsizetype i) { return static_cast<quint8>(d[i]); };
    qsizetype p = 2; // after SOI
    while (p + 4 <= d.size() && byte(p) == 0xFF) {
        const quint8 marker = byte(p + 1);
        if (marker == 0xFF) { // fill byte
            ++p;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // no length
            p += 2;
            continue;
        }
        // Big-endian: 00 10 is 16, so p moves on by 18, the marker's two bytes and the segment.
        const int length = (byte(p + 2) << 8) | byte(p + 3);
        if (length < 2)
            return false;
        // Compressed data follows the scan header, not a chain of segments, so the walk ends here.
        if (marker == 0xDA)
            return true;
        p += 2 + length;
    }
    return true; // anything else is libjpeg's to judge
}

bool jpegClean(const QByteArray& bytes)
{
    // The length check needs no library, so it applies even when libjpeg cannot be loaded.
    if (bytes.isEmpty() || !segmentLengthsSound(bytes))
        return false;
    const JpegApi* api = loadJpeg();
    if (!api)
        return true;
    // Wide enough for any row the picture loader lets through.
    constexpr JDIMENSION kRowBytes = 65535u * 4u;
    // Allocated here and not in decodeAll(), where a longjmp would skip the vector's destructor.
    std::vector<JSAMPLE> row(kRowBytes);
    return decodeAll(*api, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()),
        row.data(), kRowBytes);
}

} // namespace StrictDecoders

// PNG pictures through libpng. libpng reports errors by longjmp; every C++ object the decoder
// touches lives outside the functions that call setjmp, so a jump never skips a destructor.
#include <png.h>
#include <zlib.h>

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <span>

#include "platform/atomic_file.h"
#include "platform/platform.h"

namespace platform {
namespace {

struct PngJob {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
    std::vector<uint8_t>* bytes = nullptr;  // encoding: the file being written
    char error[200] = "";
    std::jmp_buf jump;
};

PngJob& JobOf(png_structp png) { return *static_cast<PngJob*>(png_get_io_ptr(png)); }

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message ? message : "libpng error");
    std::longjmp(job->jump, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // damaged ancillary chunks are skipped quietly

void ReadBytes(png_structp png, png_bytep into, png_size_t count) {
    PngJob& job = JobOf(png);
    if (count > job.size - job.offset) png_error(png, "the picture data ends too early");
    std::memcpy(into, job.data + job.offset, count);
    job.offset += count;
}

void WriteBytes(png_structp png, png_bytep from, png_size_t count) {
    JobOf(png).bytes->insert(JobOf(png).bytes->end(), from, from + count);
}

void Flush(png_structp) {}

// The decoder leaves each pixel as the bytes B, G, R, A, which a little-endian machine reads as
// 0xAARRGGBB already; elsewhere they are put in that order.
void ToArgb(std::span<uint32_t> pixels) {
    if constexpr (std::endian::native != std::endian::little) {
        for (uint32_t& pixel : pixels) {
            const auto* p = reinterpret_cast<const uint8_t*>(&pixel);
            pixel = uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        }
    }
}

// What the decoder writes into, kept outside the function that calls setjmp.
struct PngRows {
    std::vector<uint32_t> Buffer;
    std::vector<png_bytep> Rows;
};

// Reads the whole picture as 0xAARRGGBB pixels into `out`. Returns false with job.error set.
bool ReadPng(PngJob& job, Picture& out, PngRows& rows, PngChecks checks) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(job.jump) != 0) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &job, ReadBytes);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    // A chunk's length is the file's word: libpng would allocate and clear whatever a text chunk
    // claims (a 100-byte file could cost a gigabyte). The game reads no ancillary chunk but tRNS,
    // so the rest are skipped unread, and no chunk that is kept may be large.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_cache_max(png, 64);
    png_set_chunk_malloc_max(png, 1 << 20);
    // Every chunk's CRC still guards the compressed bytes; the zlib checksum over the whole
    // decompressed picture on top of it cost a fifth of the game's start-up.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    // Chunks whose CRCs CheckPng has seen already are not summed a second time.
    if (checks == PngChecks::ChunksChecked)
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    // Every colour type becomes 8-bit B, G, R, A bytes.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected pixel layout");

    out.Width = static_cast<int>(width);
    out.Height = static_cast<int>(height);
    if (passes == 1) {
        // Row by row into the picture itself, each row cleared just before it is read (still in
        // the cache), so the whole picture is never gone over twice.
        out.Pixels.clear();
        out.Pixels.reserve(size_t(width) * height);
        for (png_uint_32 y = 0; y < height; ++y) {
            out.Pixels.resize(out.Pixels.size() + width);
            const std::span<uint32_t> row(out.Pixels.data() + size_t(y) * width, width);
            png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
            ToArgb(row);
        }
    } else {
        // An interlaced picture fills its rows over seven passes, so it is read whole.
        out.Pixels.assign(size_t(width) * height, 0);
        rows.Rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            rows.Rows[y] = reinterpret_cast<png_bytep>(out.Pixels.data() + size_t(y) * width);
        png_read_image(png, rows.Rows.data());
        ToArgb(out.Pixels);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool WritePng(PngJob& job, const Picture& picture, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(job.jump) != 0) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &job, WriteBytes, Flush);
    // Rows stored unfiltered: the game's pictures are decoded at every start, undoing the
    // filters cost a third of that time, and the data file came out no larger without them.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, picture.Width, picture.Height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool CheckPng(const uint8_t* data, size_t size, std::string& error) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG picture";
        return false;
    }
    const auto bigEndian = [data](size_t at) {
        return uint32_t{data[at]} << 24 | uint32_t{data[at + 1]} << 16 |
               uint32_t{data[at + 2]} << 8 | data[at + 3];
    };
    bool first = true;
    for (size_t at = 8;;) {
        // Length, type, data, CRC; the length counts the data alone.
        if (size - at < 12 || bigEndian(at) > size - at - 12 || bigEndian(at) > 0x7FFFFFFF) {
            error = "broken PNG picture: a chunk runs past its end";
            return false;
        }
        const uint32_t length = bigEndian(at);
        const uint8_t* type = data + at + 4;
        if (first && std::memcmp(type, "IHDR", 4) != 0) {
            error = "broken PNG picture: it does not begin with its header";
            return false;
        }
        first = false;
        const uLong crc = crc32(crc32(0, nullptr, 0), type, uInt(length) + 4);
        if (crc != bigEndian(at + 8 + length)) {
            error = "broken PNG picture: a chunk's CRC does not match";
            return false;
        }
        at += size_t{length} + 12;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
    }
}

bool DecodePng(const uint8_t* data, size_t size, Picture& out, std::string& error,
               PngChecks checks) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG picture";
        return false;
    }
    PngJob job;
    job.data = data;
    job.size = size;
    PngRows rows;
    Picture picture;
    if (!ReadPng(job, picture, rows, checks)) {
        error = std::string("broken PNG picture: ") + job.error;
        return false;
    }
    out = std::move(picture);
    return true;
}

std::vector<uint8_t> EncodePng(const Picture& picture) {
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Pixels.size() != static_cast<size_t>(picture.Width) * picture.Height)
        return {};
    std::vector<uint8_t> rgba(picture.Pixels.size() * 4);
    for (size_t i = 0; i < picture.Pixels.size(); ++i) {
        const uint32_t p = picture.Pixels[i];
        rgba[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
    }
    std::vector<png_bytep> rows(picture.Height);
    for (int y = 0; y < picture.Height; ++y)
        rows[y] = rgba.data() + static_cast<size_t>(y) * picture.Width * 4;
    std::vector<uint8_t> file;
    PngJob job;
    job.bytes = &file;
    if (!WritePng(job, picture, rows)) return {};
    return file;
}

bool SavePng(const Picture& picture, const std::string& path, std::string& error) {
    const std::vector<uint8_t> file = EncodePng(picture);
    if (file.empty()) {
        error = "cannot encode an empty picture";
        return false;
    }
    return WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), error);
}

}  // namespace platform

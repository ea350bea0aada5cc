/*
 * Builds complete PNG files in memory for the decoder tests. Make packs the Spec's pixels into
 * filtered rows: one pass for a plain picture, or the seven Adam7 passes for an interlaced one. It
 * compresses those rows with zlib into a single IDAT chunk. It then writes the signature, IHDR,
 * the optional PLTE and tRNS, IDAT and IEND, in that order. Chunk frames any body with its
 * big-endian length and CRC, and tests also call it directly to assemble malformed files.
 */
#include "png_maker.h"

#include <zlib.h>

namespace testpng {
namespace {

// Writes the value most significant byte first, the order PNG uses for every length and size.
void Put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Filter type 0 rows of the given pixels (x0 + k*dx, y0 + k*dy), packed to the bit depth.
void AppendRows(const Spec& spec, int x0, int y0, int dx, int dy, std::vector<uint8_t>& raw) {
    // A pass whose first column is at or past the width has no pixels, so it writes no rows and
    // not even filter bytes. For a 1-pixel-wide picture, passes 2, 4 and 6 (starting columns 4, 2
    // and 1) are empty this way.
    for (int y = y0; y < spec.Height; y += dy) {
        if (x0 >= spec.Width) return;
        // Filter type 0 byte at the start of every row.
        raw.push_back(0);
        uint32_t bits = 0;
        int bitCount = 0;
        for (int x = x0; x < spec.Width; x += dx) {
            for (uint16_t sample : spec.Pixels[static_cast<size_t>(y) * spec.Width + x]) {
                if (spec.BitDepth == 16) {
                    raw.push_back(static_cast<uint8_t>(sample >> 8));
                    raw.push_back(static_cast<uint8_t>(sample));
                    continue;
                }
                // Depths below 8 pack samples from the high bit down, and at depth 8 each sample
                // fills the byte alone and is flushed at once. At depth 2, samples 0, 1 and 2
                // leave bits 000110 with a count of 6, which the padding below turns into
                // 00011000.
                bits = bits << spec.BitDepth | sample;
                bitCount += spec.BitDepth;
                if (bitCount == 8) {
                    raw.push_back(static_cast<uint8_t>(bits));
                    bits = 0;
                    bitCount = 0;
                }
            }
        }
        // A row's last partial byte is padded with zero low bits, and since bits and bitCount are
        // declared per row, no byte spans two rows.
        if (bitCount) raw.push_back(static_cast<uint8_t>(bits << (8 - bitCount)));
    }
}

}  // namespace

std::vector<uint8_t> Chunk(const std::string& type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and data but not the length, hence the start 4 bytes in and the size
    // of data.size() + 4.
    Put32(out, static_cast<uint32_t>(crc32(0, out.data() + 4, static_cast<uInt>(data.size() + 4))));
    return out;
}

std::vector<uint8_t> Make(const Spec& spec) {
    std::vector<uint8_t> raw;
    if (spec.Interlaced) {
        // Adam7: start and step of the seven passes.
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : passes) AppendRows(spec, p[0], p[1], p[2], p[3], raw);
    } else {
        AppendRows(spec, 0, 0, 1, 1, raw);
    }
    // compressBound gives room for any input of this size; compress writes a zlib stream with its
    // header and checksum and sets packedSize to the real length.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(spec.Width));
    Put32(header, static_cast<uint32_t>(spec.Height));
    // Compression method and filter method 0, then the interlace flag, 1 meaning Adam7.
    header.insert(header.end(), {static_cast<uint8_t>(spec.BitDepth), spec.Color, 0, 0,
                                 static_cast<uint8_t>(spec.Interlaced ? 1 : 0)});
    // An absent PLTE or tRNS becomes an empty vector, which adds no bytes.
    for (const auto& chunk : {Chunk("IHDR", header),
                              spec.Plte.empty() ? std::vector<uint8_t>() : Chunk("PLTE", spec.Plte),
                              spec.Trns.empty() ? std::vector<uint8_t>() : Chunk("tRNS", spec.Trns),
                              Chunk("IDAT", packed), Chunk("IEND", {})})
        file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

}  // namespace testpng

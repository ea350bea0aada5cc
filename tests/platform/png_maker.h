// Builds PNG files byte by byte, so the tests can feed the decoder every colour type, bit depth
// and interlacing, and damage them on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testpng {

enum ColorType : uint8_t { Gray = 0, Rgb = 2, Palette = 3, GrayAlpha = 4, Rgba = 6 };

struct Spec {
    int Width = 1, Height = 1;
    int BitDepth = 8;
    ColorType Color = Rgba;
    bool Interlaced = false;
    // Row-major, each pixel's samples in file order (a palette index for Palette).
    std::vector<std::vector<uint16_t>> Pixels;
    std::vector<uint8_t> Plte;  // R, G, B per entry
    std::vector<uint8_t> Trns;  // as stored in the tRNS chunk
};

std::vector<uint8_t> Make(const Spec& spec);
// One chunk with its length and CRC.
std::vector<uint8_t> Chunk(const std::string& type, const std::vector<uint8_t>& data);

}  // namespace testpng

// The browser's font book: text drawn by the page's canvas in the faces the page declares under
// the game's own face names (web/index.html loads them from the site before the game starts,
// the same free fonts the desktop's fontconfig file maps those names to).
#include "platform/fonts.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Windows point sizes at 96 dots per inch, as CSS pixels.
constexpr int kDotsPerInch = 96;
constexpr int kBold = 1, kItalic = 2;

// Registers the CSS font of `id`; the page's canvas measures and draws with it.
EM_JS(void, CanvasOpenFont, (int id, const char* face, int pixels, int style), {
    const page =
        Module.quorvelText || (Module.quorvelText = {
            fonts : [],
            context : new OffscreenCanvas(1, 1).getContext("2d", {willReadFrequently : true}),
        });
    page.fonts[id] = (style & 2 ? "italic " : "") + (style & 1 ? "bold " : "") + pixels + "px \"" +
                     UTF8ToString(face) + "\", \"DejaVu Sans\", sans-serif";
});
// Width and line height of a text in whole pixels; height alone when `text` is null.
EM_JS(int, CanvasMeasure, (int id, const char* text, int height), {
    const page = Module.quorvelText;
    page.context.font = page.fonts[id];
    const metrics = page.context.measureText(text ? UTF8ToString(text) : "Hg");
    if (height)
        return Math.ceil(metrics.fontBoundingBoxAscent) + Math.ceil(metrics.fontBoundingBoxDescent);
    return Math.ceil(metrics.width);
});
// The text's coverage, `width` x `height` bytes from its top-left corner, into `alpha`.
EM_JS(void, CanvasCoverage, (int id, const char* text, int width, int height, uint8_t* alpha), {
    const page = Module.quorvelText;
    const canvas = page.context.canvas;
    if (canvas.width < width) canvas.width = width;
    if (canvas.height < height) canvas.height = height;
    const context = page.context;
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.font = page.fonts[id];
    context.fillStyle = "#fff";
    context.textBaseline = "alphabetic";
    const metrics = context.measureText("Hg");
    context.fillText(UTF8ToString(text), 0, Math.ceil(metrics.fontBoundingBoxAscent));
    const pixels = context.getImageData(0, 0, width, height).data;
    for (let i = 0; i < width * height; ++i) HEAPU8[alpha + i] = pixels[i * 4 + 3];
});

// White pixels with the text's coverage as alpha, 0 where it leaves the pixel untouched.
std::vector<uint32_t> Coverage(FontId font, const std::string& utf8, int width, int height) {
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    CanvasCoverage(static_cast<int>(font), utf8.c_str(), width, height, alpha.data());
    std::vector<uint32_t> pixels(alpha.size());
    for (size_t i = 0; i < alpha.size(); ++i)
        pixels[i] = alpha[i] ? uint32_t{alpha[i]} << 24 | 0x00FFFFFF : 0;
    return pixels;
}

}  // namespace

FontBook::FontBook() : ready_(true) {}
FontBook::~FontBook() = default;

FontId FontBook::Open(const std::string& face, int points, int style) {
    points = std::max(points, 1);
    const auto key = std::make_tuple(face, points, style);
    if (auto it = opened_.find(key); it != opened_.end()) return it->second;
    const FontId id = static_cast<FontId>(opened_.size() + 1);
    CanvasOpenFont(static_cast<int>(id), face.c_str(), points * kDotsPerInch / 72,
                   style & (kBold | kItalic));
    opened_[key] = id;
    return id;
}

int FontBook::TextWidth(FontId font, std::string_view text) {
    if (font == 0 || text.empty()) return 0;
    return CanvasMeasure(static_cast<int>(font), Cp1251ToUtf8(text).c_str(), 0);
}

int FontBook::TextHeight(FontId font) {
    return font == 0 ? 0 : CanvasMeasure(static_cast<int>(font), nullptr, 1);
}

SDL_Surface* FontBook::Render(FontId font, std::string_view text) {
    const int width = TextWidth(font, text), height = TextHeight(font);
    if (width <= 0 || height <= 0) return nullptr;
    const std::vector<uint32_t> pixels = Coverage(font, Cp1251ToUtf8(text), width, height);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(y) * width, width,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<size_t>(y) * surface->pitch));
    return surface;
}

Picture FontBook::RenderGlyph(FontId font, uint8_t character) {
    Picture glyph;
    const std::string utf8 = Cp1251ToUtf8(std::string(1, static_cast<char>(character)));
    if (font == 0 || character == 0 || utf8.empty()) return glyph;
    glyph.Width = CanvasMeasure(static_cast<int>(font), utf8.c_str(), 0);
    glyph.Height = TextHeight(font);
    if (glyph.Width <= 0 || glyph.Height <= 0) return Picture{};
    const std::vector<uint32_t> pixels = Coverage(font, utf8, glyph.Width, glyph.Height);
    glyph.Pixels.assign(pixels.begin(), pixels.end());
    return glyph;
}

}  // namespace platform

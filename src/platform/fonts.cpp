#include "platform/fonts.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {
namespace {

constexpr int kDotsPerInch = 96;  // Windows point sizes: 96 dots per inch
constexpr int kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The game directory's font file maps the game's faces to fonts this machine has. fontconfig's
// configuration is process-wide: the file joins it once, on top of the system configuration.
void LoadGameFontConfig() {
    char* real = realpath("fonts.conf", nullptr);
    if (!real) return;
    bool known = false;
    FcStrList* files = FcConfigGetConfigFiles(nullptr);
    while (FcChar8* file = FcStrListNext(files))
        known = known || std::strcmp(reinterpret_cast<char*>(file), real) == 0;
    FcStrListDone(files);
    if (!known) {
        FcConfig* config = FcInitLoadConfig();
        if (config && FcConfigParseAndLoad(config, reinterpret_cast<FcChar8*>(real), FcTrue) &&
            FcConfigBuildFonts(config) && FcConfigSetCurrent(config)) {
            // the current configuration holds its own reference now
        } else {
            Log(std::string("cannot use the font file ") + real + "; using the system's fonts");
        }
        if (config) FcConfigDestroy(config);
    }
    std::free(real);
}

// The family names fontconfig's rules make of a requested face, in order.
std::vector<std::string> FamiliesAfterRules(const std::string& face) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    std::vector<std::string> families;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        families.push_back(Lower(reinterpret_cast<char*>(family)));
    FcPatternDestroy(pattern);
    return families;
}

// A face is known when a font has that family, or when a rule (the game's font file, the
// system's aliases) rewrites the name: an unknown name stays first, followed by exactly what
// any other unknown name gets, fontconfig's default faces.
bool IsKnownFace(const std::string& face) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool installed = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (installed) return true;

    std::vector<std::string> families = FamiliesAfterRules(face);
    std::vector<std::string> defaults = FamiliesAfterRules("quorvel-no-such-face");
    if (families.empty() || families[0] != Lower(face) || defaults.empty()) return true;
    families.erase(families.begin());
    defaults.erase(defaults.begin());
    return families != defaults;
}

// fontconfig is process-wide: it starts with the first font book and is shut down with the
// last, so that nothing of it outlives the platforms that used it. Books open on threads of their
// own, so the count and the libraries' own start and end are taken one at a time.
int fontBooks = 0;
std::mutex fontBooksMutex;

}  // namespace

FontBook::FontBook() {
    const std::lock_guard lock(fontBooksMutex);
    if (TTF_Init() != 0) {
        Log(std::string("no system-font text: ") + TTF_GetError());
        return;
    }
    if (!FcInit()) {
        Log("no system-font text: fontconfig cannot start");
        TTF_Quit();
        return;
    }
    ++fontBooks;
    LoadGameFontConfig();
    ready_ = true;
}

FontBook::~FontBook() {
    const std::lock_guard lock(fontBooksMutex);
    for (auto& [id, font] : fonts_) TTF_CloseFont(font);
    if (!ready_) return;
    TTF_Quit();
    if (--fontBooks == 0) FcFini();
}

bool FontBook::Locate(const std::string& face, int style, Face& found) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, style & kBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, style & kItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    const bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        found.File = reinterpret_cast<char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.Index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        found.Bold = weight >= FC_WEIGHT_BOLD;
        found.Italic = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return ok;
}

FontId FontBook::Open(const std::string& face, int points, int style) {
    if (!ready_) return 0;
    points = std::max(points, 1);
    const auto key = std::make_tuple(Lower(face), points, style);
    if (auto it = opened_.find(key); it != opened_.end()) return it->second;

    // fontconfig always offers a face: for an unknown name it is its default sans face.
    if (!IsKnownFace(face) && warned_.insert(Lower(face)).second)
        Log("font \"" + face + "\" not found; using the default sans face");
    Face found;
    TTF_Font* font = nullptr;
    if (Locate(face, style, found))
        font = TTF_OpenFontIndexDPI(found.File.c_str(), points, found.Index, kDotsPerInch,
                                    kDotsPerInch);
    if (!font) {
        Log("cannot open a font for \"" + face + "\": " + TTF_GetError());
        opened_[key] = 0;  // asked for again every frame: fail quietly from now on
        return 0;
    }
    // Synthesise only what the file is not already.
    int ttfStyle = TTF_STYLE_NORMAL;
    if (style & kBold && !found.Bold) ttfStyle |= TTF_STYLE_BOLD;
    if (style & kItalic && !found.Italic) ttfStyle |= TTF_STYLE_ITALIC;
    if (style & kUnderline) ttfStyle |= TTF_STYLE_UNDERLINE;
    if (style & kStrikeOut) ttfStyle |= TTF_STYLE_STRIKETHROUGH;
    TTF_SetFontStyle(font, ttfStyle);

    const FontId id = static_cast<FontId>(fonts_.size() + 1);
    fonts_[id] = font;
    opened_[key] = id;
    return id;
}

TTF_Font* FontBook::Get(FontId font) const {
    auto it = fonts_.find(font);
    return it == fonts_.end() ? nullptr : it->second;
}

int FontBook::TextWidth(FontId font, std::string_view text) {
    TTF_Font* f = Get(font);
    int width = 0, height = 0;
    if (!f || text.empty() || TTF_SizeUTF8(f, Cp1251ToUtf8(text).c_str(), &width, &height) != 0)
        return 0;
    return width;
}

int FontBook::TextHeight(FontId font) {
    TTF_Font* f = Get(font);
    return f ? TTF_FontHeight(f) : 0;
}

SDL_Surface* FontBook::Render(FontId font, std::string_view text) {
    TTF_Font* f = Get(font);
    if (!f || text.empty()) return nullptr;
    return TTF_RenderUTF8_Blended(f, Cp1251ToUtf8(text).c_str(), SDL_Color{255, 255, 255, 255});
}

Picture FontBook::RenderGlyph(FontId font, uint8_t character) {
    Picture glyph;
    TTF_Font* f = Get(font);
    const std::string utf8 = Cp1251ToUtf8(std::string(1, static_cast<char>(character)));
    // The code point back out of its one to three UTF-8 bytes.
    uint32_t codePoint = static_cast<uint8_t>(utf8[0]);
    if (utf8.size() > 1) {
        codePoint &= 0xFF >> (utf8.size() + 1);
        for (size_t i = 1; i < utf8.size(); ++i)
            codePoint = codePoint << 6 | (static_cast<uint8_t>(utf8[i]) & 0x3F);
    }
    int advance = 0;
    if (!f || character == 0 ||
        TTF_GlyphMetrics32(f, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0 ||
        advance <= 0)
        return glyph;
    glyph.Width = advance;
    glyph.Height = TTF_FontHeight(f);
    glyph.Pixels.assign(static_cast<size_t>(glyph.Width) * glyph.Height, 0);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb) {
        // White with the coverage as alpha; untouched pixels stay 0 (fully transparent).
        const int width = std::min(argb->w, glyph.Width), height = std::min(argb->h, glyph.Height);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
            for (int x = 0; x < width; ++x)
                if (const uint32_t alpha = row[x] >> 24)
                    glyph.Pixels[static_cast<size_t>(y) * glyph.Width + x] =
                        alpha << 24 | 0x00FFFFFF;
        }
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(rendered);
    return glyph;
}

FontBookBehind::~FontBookBehind() {
    if (opening_.joinable()) opening_.join();
}

void FontBookBehind::Start() {
    // Only once the thread is joined may this thread read what it wrote.
    if (opening_.joinable() || book_) return;
    opening_ = std::thread([this] {
        book_ = std::make_unique<FontBook>();
        // SDL keeps an error text for each thread until told the thread is done.
        SDL_TLSCleanup();
    });
}

FontBook& FontBookBehind::Book() {
    Start();
    if (opening_.joinable()) opening_.join();
    return *book_;
}

}  // namespace platform

/*
 * Sets pango's default font map to the game's font configuration, but only after checking it. The
 * check loads the game's fontconfig file over the system configuration. Resolve then confirms that
 * each face the game names maps to the family the file substitutes for it. Next, every character
 * in engine::GuiCharacters is converted from its single cp1251 byte to a code point and looked up
 * in the display face's character set. CodePoint and Hex4 serve only that coverage report.
 */
#include "fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdio>

#include "engine/gui_characters.h"
#include "platform/platform.h"

namespace databuilder {
namespace {

// The code point of one UTF-8 character.
uint32_t CodePoint(const std::string& utf8) {
    // Masks the lead byte with 0xFF >> (n+1) to drop its length bits, then appends 6 bits from
    // each continuation byte. For D0 96: 0x10 << 6 | 0x16 = 0x416.
    uint32_t cp = static_cast<uint8_t>(utf8[0]);
    if (utf8.size() > 1) {
        cp &= 0xFF >> (utf8.size() + 1);
        for (size_t i = 1; i < utf8.size(); ++i)
            cp = cp << 6 | (static_cast<uint8_t>(utf8[i]) & 0x3F);
    }
    return cp;
}

std::string Hex4(uint32_t cp) {
    char text[16];
    // At least four upper-case hex digits, as in U+0416.
    std::snprintf(text, sizeof text, "U+%04X", cp);
    return text;
}

// Resolves `face` as the game does (regular weight) and checks that the font found belongs to
// the family the rules asked for, not fontconfig's fallback. On success `charset` is the font's.
std::string Resolve(FcConfig* config, const char* face, FcCharSet** charset, std::string* file) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // After the config's substitutions, family slot 0 holds whatever family the config maps `face`
    // to.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcChar8* wanted = nullptr;
    FcPatternGetString(pattern, FC_FAMILY, 0, &wanted);
    const std::string wantedFamily = wanted ? reinterpret_cast<char*>(wanted) : "";
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::string("no font at all for \"") + face + "\"";
    bool same = false;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        same = same || FcStrCmpIgnoreCase(
                           family, reinterpret_cast<const FcChar8*>(wantedFamily.c_str())) == 0;
    FcChar8* path = nullptr;
    FcPatternGetString(match, FC_FILE, 0, &path);
    if (file && path) *file = reinterpret_cast<char*>(path);
    std::string error;
    // This fails when the config substituted nothing (the family is still `face` itself) or when
    // the matched font lists no family equal to the substitute.
    if (wantedFamily == face || !same) {
        error = std::string("\"") + face +
                "\" does not resolve to the font the font file names (\"" + wantedFamily +
                "\"); is its Debian package installed? (scripts/setup.sh)";
    } else if (charset) {
        FcCharSet* found = nullptr;
        // The set is copied because `match` is destroyed below; the caller destroys the copy.
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &found) == FcResultMatch)
            *charset = FcCharSetCopy(found);
    }
    FcPatternDestroy(match);
    return error;
}

}  // namespace

std::string UseGameFonts(const std::string& fontsConf) {
    // Loads the system's configuration first, so the file's rules are layered on top of it.
    FcConfig* config = FcInitLoadConfig();
    if (!config ||
        !FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(fontsConf.c_str()),
                              FcTrue) ||
        !FcConfigBuildFonts(config)) {
        if (config) FcConfigDestroy(config);
        return "cannot load the font file " + fontsConf;
    }
    FcCharSet* charset = nullptr;
    std::string file;
    // Only the display face's character set and file are kept. Verdana is checked just for
    // resolving.
    std::string error = Resolve(config, "DS Zombie Cyr", &charset, &file);
    if (error.empty()) error = Resolve(config, "Verdana", nullptr, nullptr);
    if (error.empty() && !charset) error = "the display face has no character set";
    if (error.empty()) {
        std::string missing;
        for (char c : engine::GuiCharacters) {
            // Each GuiCharacters byte is taken as a cp1251 character and converted to UTF-8, then
            // to a code point.
            const uint32_t cp = CodePoint(platform::Cp1251ToUtf8(std::string(1, c)));
            if (!FcCharSetHasChar(charset, cp)) missing += " " + Hex4(cp);
        }
        if (!missing.empty())
            error = "the display face " + file + " lacks characters a name can hold:" + missing;
    }
    if (charset) FcCharSetDestroy(charset);
    if (!error.empty()) {
        FcConfigDestroy(config);
        return error;
    }
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);  // the map takes a reference
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));   // and pango holds the map
    g_object_unref(map);
    // Releases the local reference; the map keeps its own.
    FcConfigDestroy(config);
    return {};
}

}  // namespace databuilder

// System-font text through SDL_ttf, faces found by name through fontconfig. Shared by the
// desktop back-ends, so the headless game measures text exactly as the real one does; the browser
// build has its own book on the page's canvas (web/fonts.cpp).
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "platform/platform.h"

struct _TTF_Font;

namespace platform {

using TTF_Font = ::_TTF_Font;

class FontBook {
public:
    FontBook();
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // Opening the same face, size and style again gives the same font. 0 when no font at all
    // can be opened (logged once).
    FontId Open(const std::string& face, int points, int style);
    // Text is Windows-1251; an unknown font measures 0.
    int TextWidth(FontId font, std::string_view text);
    int TextHeight(FontId font);
    // White text with its coverage as alpha, or nullptr for empty text or an unknown font.
    // The caller frees the surface.
    SDL_Surface* Render(FontId font, std::string_view text);
    Picture RenderGlyph(FontId font, uint8_t character);

private:
    struct Face {
        std::string File;
        int Index = 0;
        bool Bold = false, Italic = false;  // what the file already is
    };
    bool Locate(const std::string& face, int style, Face& found);
    TTF_Font* Get(FontId font) const;

    bool ready_ = false;
    std::map<std::tuple<std::string, int, int>, FontId> opened_;  // 0: cannot be opened
    std::map<FontId, TTF_Font*> fonts_;
    std::set<std::string> warned_;  // faces already reported missing
};

// A font book opened on a thread of its own once the window is open (Start): fontconfig reads its
// whole configuration first, which took longer than the title's picture, and the title needs no
// text. The first text waits for it, and starts it if nothing did.
class FontBookBehind {
public:
    FontBookBehind() = default;
    ~FontBookBehind();
    FontBookBehind(const FontBookBehind&) = delete;
    FontBookBehind& operator=(const FontBookBehind&) = delete;
    void Start();
    FontBook& Book();

private:
    std::unique_ptr<FontBook> book_;
    std::thread opening_;  // last: it starts once the rest is ready
};

}  // namespace platform

// A small stand-in for the machine: it keeps the textures it is given, records the quads, blend
// changes and message boxes, and renders glyphs as solid boxes of known sizes.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace enginetest {

// Implements the Platform interface by recording calls instead of drawing. Tests read the public
// vectors and maps directly, and the Fail flags make texture or font creation return the id 0.
class FakePlatform : public platform::Platform {
public:
    // One DrawQuad call, stamped with the blend mode in force when it was drawn.
    struct Quad {
        platform::TextureId Texture;
        std::string Label;
        int Frame;
        platform::Vertex Corners[4];
        int BlendMode;
    };
    struct Font {
        std::string Face;
        int Points, Style;
    };

    // Ids come from a counter that starts at 1, so 0 stays free to mean failure. DestroyTexture
    // erases the entry, but ids are never handed out again.
    std::map<platform::TextureId, platform::Picture> Textures;
    std::vector<Quad> Quads;
    std::vector<int> BlendModes;  // every SetBlendMode call
    std::vector<platform::BlendFactor> DestBlends;
    std::vector<std::string> Messages;
    // OpenFont returns the new size of this vector, so font id n is Fonts[n - 1]. TextHeight
    // depends on that mapping.
    std::vector<Font> Fonts;  // by FontId - 1
    std::vector<std::string> Texts;
    bool FailTextures = false;
    bool FailFonts = false;
    // Glyph boxes: width is 10 for 'a', 14 for 'W', else 8 + code % 5; height is points + 4.
    static int GlyphWidth(uint8_t c) { return c == 'a' ? 10 : c == 'W' ? 14 : 8 + c % 5; }

    bool OpenDisplay(const std::string&, int, int, std::string&) override { return true; }
    bool IsFullScreen() const override { return false; }
    void ToggleFullScreen() override {}
    using Platform::CreateTexture;
    // Kept as the whole texture: the picture in the corner, 0 beyond.
    platform::TextureId CreateTexture(platform::Picture&& picture, int width, int height) override {
        if (FailTextures) return 0;
        // The pre-increment makes the first texture id 1.
        platform::Picture& texture = Textures[++lastTexture_];
        // The texture is allocated at the requested size, which may be larger than the picture,
        // such as a font atlas side. The picture is copied row by row into the top-left corner, so
        // its width and height must not exceed width and height.
        texture = {width, height, platform::PixelVector(size_t(width) * size_t(height), 0)};
        for (int y = 0; y < picture.Height; ++y)
            std::copy_n(picture.Pixels.begin() + ptrdiff_t(y) * picture.Width, picture.Width,
                        texture.Pixels.begin() + ptrdiff_t(y) * width);
        return lastTexture_;
    }
    void DestroyTexture(platform::TextureId texture) override { Textures.erase(texture); }
    void ClearScreen(uint32_t) override {}
    // Clears Quads, so after a scene only that frame's quads remain. Tests that call Draw without
    // BeginScene see quads pile up.
    void BeginScene() override { Quads.clear(); }
    void EndScene() override {}
    // Every call is logged, but -1 does not change the mode stamped on later quads.
    void SetBlendMode(int mode) override {
        BlendModes.push_back(mode);
        if (mode != -1) blendMode_ = mode;
    }
    void SetDestBlend(platform::BlendFactor factor) override { DestBlends.push_back(factor); }
    void SetTint(uint8_t, uint8_t, uint8_t) override {}
    void DrawQuad(platform::TextureId texture, const platform::Vertex (&corners)[4],
                  std::string_view label, int frame) override {
        // The label is copied into a std::string, so it stays valid after the caller's view goes
        // away.
        Quad q{texture, std::string(label), frame, {}, blendMode_};
        for (int i = 0; i < 4; ++i) q.Corners[i] = corners[i];
        Quads.push_back(q);
    }
    platform::FontId OpenFont(const std::string& face, int points, int style) override {
        if (FailFonts) return 0;
        Fonts.push_back({face, points, style});
        return platform::FontId(Fonts.size());
    }
    void DrawText(platform::FontId font, int x, int y, std::string_view text,
                  uint32_t argb) override {
        // Records each call as "font@x,y:text#argb", with argb in decimal, so a test can compare
        // whole calls as strings.
        Texts.push_back(std::to_string(font) + "@" + std::to_string(x) + "," + std::to_string(y) +
                        ":" + std::string(text) + "#" + std::to_string(argb));
    }
    // Seven pixels per byte. "1000" is 28 wide, so centring it on 410 starts it at 396.
    int TextWidth(platform::FontId, std::string_view text) override { return 7 * int(text.size()); }
    // Gives points + 4, so a 24-point font is 28 high. The id must come from a successful
    // OpenFont.
    int TextHeight(platform::FontId font) override { return Fonts[font - 1].Points + 4; }
    // Returns an opaque white box whose first pixel has alpha 0x7F. The bitmap font test then
    // expects that pixel stored as 0x77FFFFFF.
    platform::Picture RenderGlyph(platform::FontId font, uint8_t c) override {
        platform::Picture p;
        p.Width = GlyphWidth(c);
        p.Height = TextHeight(font);
        p.Pixels.assign(size_t(p.Width) * size_t(p.Height), 0xFFFFFFFF);
        p.Pixels[0] = 0x7FFFFFFF;  // one half-covered corner
        return p;
    }
    // Time never advances, and no events or mouse movement ever arrive.
    uint64_t Now() override { return 0; }
    bool PollEvent(platform::Event&) override { return false; }
    void WaitUntil(uint64_t) override {}
    void MousePosition(int& x, int& y) override { x = y = 0; }
    void LoadEffect(const std::string&, const std::string&) override {}
    void SetEffectVolume(const std::string&, int) override {}
    void PlayEffect(const std::string&) override {}
    void StopEffect(const std::string&) override {}
    void PlayTune(const std::string&, const std::string&) override {}
    void StopTune(const std::string&) override {}
    void ReleaseTune(const std::string&) override {}
    // Logs "caption: text" and always answers true.
    bool MessageBox(const std::string& text, const std::string& caption, platform::MessageButtons,
                    platform::MessageIcon) override {
        Messages.push_back(caption + ": " + text);
        return true;
    }
    void OpenUrl(const std::string&) override {}
    // Both requests return a default-constructed answer and send nothing.
    platform::HttpAnswer HttpGet(const std::string&) override { return {}; }
    platform::HttpAnswer HttpPost(const std::string&, std::string_view) override { return {}; }

private:
    platform::TextureId lastTexture_ = 0;
    int blendMode_ = 0;
};

}  // namespace enginetest

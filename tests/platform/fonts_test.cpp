// System-font text: faces by name, measuring, glyphs for the bitmap font, drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless.h"

namespace platform {
namespace {

// Runs the body with the working directory set to `dir`, as the game runs in its directory.
template <class Body>
void InDirectory(const std::filesystem::path& dir, Body body) {
    // The previous directory is restored after the body, so later tests in the process resolve
    // relative paths as before.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    body();
    std::filesystem::current_path(before);
}

// OpenFont hands out ids per face name, size and third argument. A 10-point face at 96 dots per
// inch should give a line height between 13 and 18 pixels.
TEST(Fonts, MeasuresTextInWindowsPointSizes) {
    HeadlessPlatform machine;
    const FontId font = machine.OpenFont("DejaVu Sans", 10, 0);
    ASSERT_NE(font, 0u);
    // Face names match regardless of case, so this returns the id already given out. A different
    // size or a nonzero third argument opens a separate font.
    EXPECT_EQ(machine.OpenFont("dejavu sans", 10, 0), font);  // the same font again
    EXPECT_NE(machine.OpenFont("DejaVu Sans", 20, 0), font);
    EXPECT_NE(machine.OpenFont("DejaVu Sans", 10, 1), font);

    // 10 points at 96 dots per inch: an em of about 13 pixels.
    EXPECT_GE(machine.TextHeight(font), 13);
    EXPECT_LE(machine.TextHeight(font), 18);
    const int one = machine.TextWidth(font, "Score");
    EXPECT_GT(one, 20);
    // Two words and a space must measure more than twice one word, so the space takes width.
    EXPECT_GT(machine.TextWidth(font, "Score Score"), 2 * one);
    EXPECT_GT(machine.TextWidth(font, "\xD1\xF7\xB8\xF2"), 20);  // Cyrillic "Счёт" in 1251
    EXPECT_EQ(machine.TextWidth(font, ""), 0);
    EXPECT_GT(machine.TextWidth(machine.OpenFont("DejaVu Sans", 10, 1), "Score"), one);  // bold
    // Id 0 is the value the first assertion rules out for a real font; measuring with it gives 0.
    EXPECT_EQ(machine.TextWidth(0, "Score"), 0);
}

// An unknown face still yields a usable font. It is reported on stderr only once, although it is
// opened twice at different sizes, and opening a known face afterwards logs nothing.
TEST(Fonts, AnUnknownFaceFallsBackWithOneWarning) {
    HeadlessPlatform machine;
    testing::internal::CaptureStderr();
    const FontId font = machine.OpenFont("No Such Face Anywhere", 12, 0);
    machine.OpenFont("No Such Face Anywhere", 14, 0);
    machine.OpenFont("DejaVu Sans", 12, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(font, 0u);
    EXPECT_GT(machine.TextWidth(font, "abc"), 0);
    EXPECT_NE(log.find("No Such Face Anywhere"), std::string::npos);
    // The first and last match fall at the same place, so the name appears exactly once.
    EXPECT_EQ(log.find("No Such Face Anywhere"), log.rfind("No Such Face Anywhere")) << log;
    EXPECT_EQ(log.find("DejaVu"), std::string::npos);
}

// Writes a fonts.conf into a scratch directory under the build tree and opens fonts with that
// directory as the working directory. The config's rules then decide the faces: a made-up family
// becomes a fixed-pitch face, and one listed name becomes the default sans face.
TEST(Fonts, TheGameDirectoryFontFileNamesFaces) {
    const auto dir = std::filesystem::path(QUORVEL_BINARY_DIR) / "platform-test-fonts";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "fonts.conf") << R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family" compare="eq"><string>Quorvel Test Mono</string></test>
    <edit name="family" mode="assign_replace" binding="strong"><string>DejaVu Sans Mono</string></edit>
  </match>
  <match target="pattern">
    <test name="family" compare="eq"><string>Verdana</string></test>
    <edit name="family" mode="assign_replace" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
</fontconfig>
)";
    InDirectory(dir, [] {
        HeadlessPlatform machine;
        testing::internal::CaptureStderr();
        const FontId font = machine.OpenFont("Quorvel Test Mono", 12, 0);
        // Named onto the default face itself, by a rule that also catches every other name
        // that ends in the default faces (they list Verdana): still no warning.
        const FontId sans = machine.OpenFont("Verdana", 12, 0);
        // An empty stderr shows that neither name was taken for an unknown face.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(machine.TextWidth(sans, "Quorvel"),
                  machine.TextWidth(machine.OpenFont("DejaVu Sans", 12, 0), "Quorvel"));
        // A fixed-pitch face: thin and wide letters take the same room.
        EXPECT_EQ(machine.TextWidth(font, "iiii"), machine.TextWidth(font, "WWWW"));
    });
}

// A rendered glyph is as wide as the measured text of that one letter and as tall as the line.
// Every nonzero pixel has its lower three bytes all set, so only the top byte varies with
// coverage.
TEST(Fonts, GlyphsAreWhiteCoverageAtTheAdvanceWidth) {
    HeadlessPlatform machine;
    const FontId font = machine.OpenFont("DejaVu Sans", 24, 0);
    const Picture w = machine.RenderGlyph(font, 'W');
    EXPECT_EQ(w.Width, machine.TextWidth(font, "W"));
    EXPECT_EQ(w.Height, machine.TextHeight(font));
    int covered = 0;
    for (uint32_t pixel : w.Pixels) {
        if (pixel == 0) continue;
        EXPECT_EQ(pixel & 0x00FFFFFF, 0x00FFFFFFu);
        ++covered;
    }
    EXPECT_GT(covered, 50);

    const Picture ya = machine.RenderGlyph(font, 0xDF);  // Cyrillic capital Я
    EXPECT_GT(ya.Width, 5);
    // A space has an advance but no inked pixels, and font 0 renders an empty picture.
    const Picture space = machine.RenderGlyph(font, ' ');
    EXPECT_GT(space.Width, 0);
    for (uint32_t pixel : space.Pixels) EXPECT_EQ(pixel, 0u);
    EXPECT_EQ(machine.RenderGlyph(0, 'W').Width, 0);
}

// With rasterising on, DrawText records one quad labelled "text:" plus the string. It runs from
// (100, 50) to the measured width and height, and keeps its colour even under a zero tint.
TEST(Fonts, DrawTextIsRecordedAndRastered) {
    HeadlessPlatform machine;
    machine.SetRaster(true);
    const FontId font = machine.OpenFont("DejaVu Sans", 20, 0);
    machine.ClearScreen(0xFF000000);
    machine.BeginScene();
    machine.SetTint(0, 0, 0);  // the screen tint leaves text alone
    machine.DrawText(font, 100, 50, "Quorvel", 0xFFFF0000);
    machine.EndScene();

    ASSERT_EQ(machine.LastQuads().size(), 1u);
    const DrawnQuad& quad = machine.LastQuads()[0];
    EXPECT_EQ(quad.Label, "text:Quorvel");
    EXPECT_EQ(quad.Corners[0].X, 100);
    EXPECT_EQ(quad.Corners[2].X, 100 + machine.TextWidth(font, "Quorvel"));
    EXPECT_EQ(quad.Corners[2].Y, 50 + machine.TextHeight(font));
    EXPECT_EQ(quad.Corners[0].Color, 0xFFFF0000u);

    const Picture& frame = machine.LastFrame();
    int red = 0;
    // The frame is scanned as 800 by 600 pixels, row by row. Every pixel that differs from the
    // cleared black must fall inside the quad's box, so the inked glyphs stay where the quad says.
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const uint32_t pixel = frame.Pixels[static_cast<size_t>(y) * 800 + x];
            if (pixel == 0xFF000000) continue;
            EXPECT_EQ(pixel & 0xFFFF, 0u) << "only shades of red";
            EXPECT_TRUE(x >= quad.Corners[0].X && x < quad.Corners[2].X && y >= 50 &&
                        y < quad.Corners[2].Y)
                << x << "," << y;
            ++red;
        }
    }
    EXPECT_GT(red, 100);
}

}  // namespace
}  // namespace platform

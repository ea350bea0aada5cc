// Textures, frames, texture coordinates and the quad maths of the image library.
#include "engine/image_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "fake_platform.h"
#include "oil_stream.h"

using namespace engine;
using enginetest::FakePlatform;
using enginetest::OilStream;

namespace {

// A library holding PNG pictures made from solid colours.
struct Library {
    FakePlatform screen;
    // Declared after screen, so the pointer it receives refers to a member that is already
    // constructed (members initialize in declaration order) and is destroyed before screen, whose
    // recorded textures it still reaches on the way out.
    TOmegaImageList images{&screen};

    // Writes the picture into a one-item PNG stream and loads it, so the picture is decoded as one
    // read from a library file would be. It then copies only that picture into a new item of
    // images, sets the tile size on the item directly and creates its texture. The returned
    // reference points into images.ImageList.
    TImageListItem& AddPng(const std::string& name, const platform::Picture& picture, int tileW,
                           int tileH) {
        OilStream s;
        s.Begin().BeginItem().Name(name).Picture("TPNGObject", platform::EncodePng(picture));
        s.IntProp("TileHeight", tileH).IntProp("TileWidth", tileW).EndItem().End();
        TImageListCollection loaded;
        // LoadFromStream and CreateTexture return a failure object only when something went wrong,
        // so an empty (false) result means success.
        EXPECT_FALSE(loaded.LoadFromStream(s.Bytes));
        TImageListItem& item = images.ImageList.Add();
        item.Name = name;
        item.Picture = loaded.Items(0)->Picture;
        item.TileWidth = tileW;
        item.TileHeight = tileH;
        EXPECT_FALSE(images.CreateTexture(item));
        return item;
    }
    // Calls back() on the recorded quads, so it must only follow a draw that produced one.
    const FakePlatform::Quad& LastQuad() const { return screen.Quads.back(); }
};

// Lookup compares names exactly and case-sensitively, and the earliest match is returned even when
// a later item has the same name. Items returns nullptr for any index outside 0..Count()-1 instead
// of failing.
TEST(ImageList, FindImageIsExactAndFirstWins) {
    TImageListCollection list;
    list.Add().Name = "cursor";
    list.Add().Name = "Cursor";
    list.Add().Name = "cursor";
    EXPECT_EQ(list.FindImage("cursor"), list.Items(0));
    EXPECT_EQ(list.FindImage("Cursor"), list.Items(1));
    EXPECT_EQ(list.FindImage("CURSOR"), nullptr);
    EXPECT_EQ(list.FindImage("curso"), nullptr);
    EXPECT_EQ(list.Items(3), nullptr);
    EXPECT_EQ(list.Items(-1), nullptr);
}

TEST(ImageList, TextureSizesFramesAndCoordinates) {
    Library lib;
    // 100 x 60 picture: 128 x 64 texture, the picture in its top-left corner.
    TImageListItem& whole = lib.AddPng("whole", enginetest::Solid(100, 60, 0xFF336699), 100, 60);
    // Each texture side is rounded up to a power of two: 100 becomes 128 and 60 becomes 64.
    EXPECT_EQ(whole.TextureWidth, 128);
    EXPECT_EQ(whole.TextureHeight, 64);
    EXPECT_EQ(whole.FrameCount(), 1);
    // Textures is keyed by the id stored in the item; at() throws if no texture was recorded under
    // that id.
    const platform::Picture& texture = lib.screen.Textures.at(whole.Texture);
    EXPECT_EQ(texture.Pixels[0], 0xFF336699u);
    // Index 100 is row 0, column 100, the first padding column to the right of the picture, which
    // stays zero.
    EXPECT_EQ(texture.Pixels[100], 0u);
    // Index 60 × 128 is the start of row 60, the first padding row below the picture.
    EXPECT_EQ(texture.Pixels[size_t(60 * 128)], 0u);

    // Frame -1 means the whole picture. Its far edge in texture coordinates is the picture edge
    // (100/128, 60/64), not 1, so the padding is never sampled.
    FrameRect all = whole.Frame(-1);
    EXPECT_FLOAT_EQ(all.U1, 100.0f / 128);
    EXPECT_FLOAT_EQ(all.V1, 60.0f / 64);
    // Frame 1 of a one-frame image draws frame 0.
    lib.images.DrawFrame(&whole, 0, 0, 1);
    // The recorded quad carries the frame actually drawn after clamping, not the one requested.
    EXPECT_EQ(lib.LastQuad().Frame, 0);
    EXPECT_EQ(lib.LastQuad().Label, "whole");

    // TileWidth 32 on 100 px: 3 columns, the last 4 pixel columns never drawn; 2 x 3 frames.
    TImageListItem& grid = lib.AddPng("grid", enginetest::Solid(100, 60, 0xFFFFFFFF), 32, 30);
    // Columns and rows use integer division: 100 / 32 = 3 and 60 / 30 = 2, so the grid has 6
    // frames.
    EXPECT_EQ(grid.FrameColumns, 3);
    EXPECT_EQ(grid.FrameRows, 2);
    FrameRect seven = grid.Frame(7);  // beyond the frames: the last, frame 5
    // Frame 5 lies in the third column and second row: Left = 2 × 32 = 64, Top = 1 × 30 = 30.
    EXPECT_EQ(seven.Left, 64);
    EXPECT_EQ(seven.Top, 30);
    EXPECT_FLOAT_EQ(seven.U0, 64.0f / 128);
    // U spans from 64 to 64 + 32 = 96 of the 128-wide texture, and V spans from 30 to 60 of the
    // 64-high texture.
    EXPECT_FLOAT_EQ(seven.U1, 96.0f / 128);
    EXPECT_FLOAT_EQ(seven.V0, 30.0f / 64);
    EXPECT_FLOAT_EQ(seven.V1, 60.0f / 64);
    lib.images.DrawFrame(&grid, 0, 0, 7);
    EXPECT_EQ(lib.LastQuad().Frame, 5);

    // Tiny pictures still get 2 x 2 textures.
    TImageListItem& dot = lib.AddPng("dot", enginetest::Solid(1, 1, 0xFF000000), 1, 1);
    // A 1 × 1 picture does not get a 1 × 1 texture; the smallest side is 2.
    EXPECT_EQ(dot.TextureWidth, 2);
    EXPECT_EQ(dot.TextureHeight, 2);
}

TEST(ImageList, TileSizeBelowOneTakesThePicture) {
    Library lib;
    // Both tile sizes are below one (0 and -5), so each is replaced by the matching picture size,
    // 40 and 20, giving a single frame.
    TImageListItem& item = lib.AddPng("t", enginetest::Solid(40, 20, 0xFFFFFFFF), 0, -5);
    EXPECT_EQ(item.TileWidth, 40);
    EXPECT_EQ(item.TileHeight, 20);
    EXPECT_EQ(item.FrameCount(), 1);
}

TEST(ImageList, ColourKeyKeepsPngAlpha) {
    Library lib;
    // Only pixel 0 is exactly opaque magenta. The other three differ either in alpha or in colour,
    // so they must survive the key.
    platform::Picture picture = enginetest::Solid(4, 1, 0xFFFF00FF);  // opaque magenta
    picture.Pixels[1] = 0x80FF00FF;                                   // half-transparent magenta
    picture.Pixels[2] = 0x40123456;
    picture.Pixels[3] = 0xFFFE00FF;  // nearly magenta
    OilStream s;
    s.Begin().BeginItem().Name("p").Picture("TPNGObject", platform::EncodePng(picture));
    // Item p has both a key colour and Transparent set. Item unkeyed at 113 names the same key
    // colour but has no Transparent property, so it keeps its magenta.
    s.Ident("TransparentColor", "clFuchsia").Ident("Transparent", "True").EndItem();
    s.BeginItem().Name("unkeyed").Picture("TPNGObject", platform::EncodePng(picture));
    s.Ident("TransparentColor", "clFuchsia").EndItem().End();
    ASSERT_FALSE(lib.images.ImageList.LoadFromStream(s.Bytes));
    ASSERT_FALSE(lib.images.CreateTextures());

    const TImageListItem& keyed = *lib.images.FindImage("p");
    // Only the exact opaque magenta texel is cleared to 0. The half-transparent magenta and the
    // nearly-magenta pixel keep their PNG values unchanged.
    const std::vector<uint32_t> expected = {0, 0x80FF00FF, 0x40123456, 0xFFFE00FF};
    const platform::Picture& texture = lib.screen.Textures.at(keyed.Texture);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(texture.Pixels[size_t(x)], expected[size_t(x)]) << x;
        // For these pixels Solid is true exactly where the texel stayed non-zero, so even the
        // 0x40-alpha pixel counts as solid.
        EXPECT_EQ(keyed.Solid(x, 0), expected[size_t(x)] != 0) << x;
    }
    EXPECT_TRUE(lib.images.FindImage("unkeyed")->Solid(0, 0));
}

TEST(ImageList, TextureFailures) {
    Library lib;
    OilStream s;
    // Four bytes of icon data cannot become a texture. The item named empty carries no picture at
    // all, while ok carries a valid 2 × 2 bitmap.
    s.Begin().BeginItem().Name("icon").Picture("TIcon", {0, 0, 1, 0}).EndItem();
    s.BeginItem().Name("empty").EndItem();
    s.BeginItem().Name("ok").Bitmap(enginetest::MakeBmp(enginetest::Solid(2, 2, 0xFF0000FF)));
    s.EndItem().End();
    ASSERT_FALSE(lib.images.ImageList.LoadFromStream(s.Bytes));
    auto failure = lib.images.CreateTextures();
    ASSERT_TRUE(failure);
    // The message names the failing item. The caption "Error" differs from the "Error!" that
    // stream failures use.
    EXPECT_EQ(failure->Text, "Error creating texture icon");
    EXPECT_EQ(failure->Caption, "Error");
    EXPECT_EQ(failure->Icon, platform::MessageIcon::Error);
    EXPECT_EQ(lib.images.FindImage("icon")->Texture, 0u);
    // A picture-less image is skipped quietly; the ones after a failure still get textures.
    EXPECT_EQ(lib.images.FindImage("empty")->Texture, 0u);
    EXPECT_EQ(lib.images.FindImage("empty")->Renderer, nullptr);
    // The failure on icon does not stop the loop: ok, which comes after it, still gets a texture.
    EXPECT_NE(lib.images.FindImage("ok")->Texture, 0u);

    Library refused;
    // The screen refuses every texture, so even a valid 3 × 3 picture fails with the same message.
    refused.screen.FailTextures = true;
    refused.images.ImageList.Add().SetPicture(
        {TGraphicClass::PNGObject, enginetest::Solid(3, 3, 0xFFFFFFFF), {}, {}});
    refused.images.ImageList.Items(0)->Name = "b_yes";
    failure = refused.images.CreateTextures();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Text, "Error creating texture b_yes");

    // Without a screen nothing happens.
    TOmegaImageList offscreen;
    offscreen.ImageList.Add().SetPicture(
        {TGraphicClass::Bitmap, enginetest::Solid(1, 1, 1), {}, {}});
    // A library constructed without a screen reports no failure and creates no texture.
    EXPECT_FALSE(offscreen.CreateTextures());
    EXPECT_EQ(offscreen.ImageList.Items(0)->Texture, 0u);
}

TEST(ImageList, SetPictureAndTileSetters) {
    // A standalone item with no library: SetPicture still computes the picture, tile and texture
    // sizes.
    TImageListItem item;
    item.SetPicture({TGraphicClass::PNGObject, enginetest::Solid(100, 30, 0xFFFFFFFF), {}, {}});
    EXPECT_EQ(item.PictureWidth, 100);
    EXPECT_EQ(item.TileWidth, 100);
    EXPECT_EQ(item.TileHeight, 30);
    EXPECT_EQ(item.TextureWidth, 128);
    // 30 rounds up to 32, the next power of two.
    EXPECT_EQ(item.TextureHeight, 32);
    item.SetTileWidth(25);
    // 100 / 25 = 4 columns.
    EXPECT_EQ(item.FrameColumns, 4);
    item.SetTileWidth(0);  // 0 means the whole picture
    EXPECT_EQ(item.TileWidth, 100);
    EXPECT_EQ(item.FrameColumns, 1);
}

TEST(ImageList, ReleaseAndRecreateTextures) {
    Library lib;
    TImageListItem& item = lib.AddPng("a", enginetest::Solid(8, 8, 0xFFFFFFFF), 4, 4);
    const platform::TextureId first = item.Texture;
    // Passing false detaches the item from the renderer but keeps its texture id, so the texture
    // content outlives the display reset.
    lib.images.ReleaseTextures(false);  // the display resets: textures survive
    EXPECT_EQ(item.Texture, first);
    EXPECT_EQ(item.Renderer, nullptr);
    // With the id still held, recreating only reattaches the renderer and reuses the same texture.
    ASSERT_FALSE(lib.images.CreateTextures());
    EXPECT_EQ(item.Texture, first);
    EXPECT_EQ(item.Renderer, &lib.images);
    // Passing true frees the textures: the id returns to 0 and the screen holds no textures.
    lib.images.ReleaseTextures(true);
    EXPECT_EQ(item.Texture, 0u);
    EXPECT_TRUE(lib.screen.Textures.empty());
    ASSERT_FALSE(lib.images.CreateTextures());
    EXPECT_NE(item.Texture, 0u);
    lib.images.ImageList.Clear();  // destroying an image frees its texture
    EXPECT_TRUE(lib.screen.Textures.empty());
}

TEST(ImageList, FilepathPicturesAreReadFromTheGameFolder) {
    // Writes a real PNG under the build folder so the path in Filepath resolves from the current
    // directory.
    const auto dir = std::filesystem::path(QUORVEL_BINARY_DIR) / "engine_test_files" / "pics";
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(
        platform::SavePng(enginetest::Solid(5, 7, 0xFF00FF00), (dir / "a.png").string(), error))
        << error;
    const auto previous = std::filesystem::current_path();
    // Filepath is resolved against the current directory, so the test moves to the parent of pics
    // for the duration of the load.
    std::filesystem::current_path(dir.parent_path());

    Library lib;
    TImageListItem& item = lib.images.ImageList.Add();
    item.Name = "outside";
    // Leading and trailing spaces are trimmed before the file is opened, and the trimmed value is
    // written back to the item (checked at 216).
    item.Filepath = "  pics\\a.png  ";
    TImageListItem& gone = lib.images.ImageList.Add();
    // A missing file is not reported as a failure; that item is simply left without a texture.
    gone.Filepath = "pics\\missing.png";
    EXPECT_FALSE(lib.images.CreateTextures());
    // Restores the directory before any ASSERT below can return early, so a failing check cannot
    // leave later tests in pics' parent.
    std::filesystem::current_path(previous);

    EXPECT_EQ(item.Filepath, "pics\\a.png");  // trimmed
    ASSERT_NE(item.Texture, 0u);
    EXPECT_EQ(item.PictureWidth, 5);
    // Add gives tiles of 1 × 1, so the 7-pixel-high picture yields 7 rows.
    EXPECT_EQ(item.FrameRows, 7);       // 1 x 1 tiles, as Add made them
    EXPECT_TRUE(item.Picture.Empty());  // read again next time
    EXPECT_EQ(gone.Texture, 0u);
}

// Corner positions of the drawn quad: top-left, top-right, bottom-right, bottom-left.
struct Corners {
    float X[4], Y[4];
};

void ExpectCorners(const FakePlatform::Quad& quad, const Corners& want, const char* what) {
    for (int i = 0; i < 4; ++i) {
        // A tolerance of 1e-3 absorbs float error from the rotation maths.
        EXPECT_NEAR(quad.Corners[i].X, want.X[i], 1e-3) << what << " corner " << i;
        EXPECT_NEAR(quad.Corners[i].Y, want.Y[i], 1e-3) << what << " corner " << i;
    }
}

TEST(ImageList, QuadCornersUnderRotationScaleAndMirror) {
    Library lib;
    // Each case draws this 100 × 60 image at (10, 20).
    TImageListItem& image = lib.AddPng("q", enginetest::Solid(100, 60, 0xFFFFFFFF), 100, 60);
    struct Case {
        const char* What;
        float Angle, CenterX, CenterY, ScaleX, ScaleY;
        Corners Want;
    };
    // The left and top edges sit half a pixel before the position, and the right and bottom edges
    // sit at position plus size: x goes from 9.5 to 110 and y from 19.5 to 80. That offset scales
    // too, giving 9 and 19 at scale 2. For the rotation case the centre is (10 + 50, 20 + 30) =
    // (60, 50). The top-left corner lies at (-50.5, -30.5) from it, turns to (30.5, -50.5) and
    // lands at (90.5, -0.5).
    const Case cases[] = {
        {"plain", 0, 0, 0, 1, 1, {{9.5f, 110, 110, 9.5f}, {19.5f, 19.5f, 80, 80}}},
        {"scale 0 is 1", 0, 0.5f, 0.5f, 0, 0, {{9.5f, 110, 110, 9.5f}, {19.5f, 19.5f, 80, 80}}},
        {"scale 2 about the corner", 0, 0, 0, 2, 2, {{9, 210, 210, 9}, {19, 19, 140, 140}}},
        {"negative scale mirrors about the centre",
         0,
         0.5f,
         0.5f,
         -1,
         1,
         {{110.5f, 10, 10, 110.5f}, {19.5f, 19.5f, 80, 80}}},
        // 90 degrees clockwise about the middle (60, 50).
        {"rotation", 90, 0.5f, 0.5f, 1, 1, {{90.5f, 90.5f, 30, 30}, {-0.5f, 100, 100, -0.5f}}},
    };
    for (const Case& c : cases) {
        // CenterX and CenterY are fractions of the image size. A scale of 0 acts as 1. Mirroring
        // by -1 about x = 60 sends the left edge 9.5 to 110.5 and the right edge 110 to 10.
        lib.images.DrawFull(&image, 10, 20, c.Angle, c.CenterX, c.CenterY, c.ScaleX, c.ScaleY,
                            0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, false, false, 0, -1);
        ExpectCorners(lib.LastQuad(), c.Want, c.What);
    }
}

TEST(ImageList, MirrorFlipColoursAndBlendModes) {
    Library lib;
    TImageListItem& image = lib.AddPng("m", enginetest::Solid(100, 60, 0xFFFFFFFF), 50, 30);
    // Frame 0 of a 50 × 30 tile ends at 50/128 across and 30/64 down the 128 × 64 texture.
    const float u1 = 50.0f / 128, v1 = 30.0f / 64;
    struct Case {
        bool Flip, Mirror;
        float U[4], V[4];
    };
    // Corners run top-left, top-right, bottom-right, bottom-left. Mirror swaps U between left and
    // right; Flip swaps V between top and bottom.
    const Case cases[] = {
        {false, false, {0, u1, u1, 0}, {0, 0, v1, v1}},
        {false, true, {u1, 0, 0, u1}, {0, 0, v1, v1}},
        {true, false, {0, u1, u1, 0}, {v1, v1, 0, 0}},
        {true, true, {u1, 0, 0, u1}, {v1, v1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The four colour arguments 1 to 4 go to the corners in the same order, checked at 285.
        lib.images.DrawFull(&image, 0, 0, 0, 0, 0, 1, 1, 1, 2, 3, 4, c.Flip, c.Mirror, 0, 0);
        const auto& quad = lib.LastQuad();
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(quad.Corners[i].U, c.U[i]) << c.Flip << c.Mirror << i;
            EXPECT_FLOAT_EQ(quad.Corners[i].V, c.V[i]) << c.Flip << c.Mirror << i;
            EXPECT_EQ(quad.Corners[i].Color, uint32_t(i + 1));
        }
    }

    lib.screen.BlendModes.clear();
    lib.images.DrawFrame(&image, 0, 0, 0);
    lib.images.DrawFull(&image, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, false, false, 0, -1);
    lib.images.DrawFull(&image, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, false, false, 0, 5);
    // Three draws leave only two entries, so one of them records no blend mode, while the 5 passed
    // to the last draw arrives as given.
    EXPECT_EQ(lib.screen.BlendModes, (std::vector<int>{0, 5}));

    // With the flag true, destination blending is One. The tint packs alpha 0x44 into the top
    // byte, then red 0x11, green 0x22 and blue 0x33, giving 0x44112233.
    lib.images.DrawTinted(&image, 0, 0, 0, 0, 0, 1, 1, 0x11, 0x22, 0x33, 0x44, true, 1, 0);
    EXPECT_EQ(lib.screen.DestBlends.back(), platform::BlendFactor::One);
    EXPECT_EQ(lib.LastQuad().Corners[2].Color, 0x44112233u);
    lib.images.DrawTinted(&image, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, 1, 0);
    // With the flag false, destination blending is InvSrcAlpha.
    EXPECT_EQ(lib.screen.DestBlends.back(), platform::BlendFactor::InvSrcAlpha);

    // The source rectangle from (5, 6) to (25, 16) is placed relative to (100, 200): left 100 + 5
    // − 0.5 = 104.5 and right 100 + 25 = 125, with top 205.5 and bottom 216 worked out the same
    // way.
    lib.images.DrawInRect(&image, 5, 6, 25, 16, 100, 200, 0xFF00FF00, false, false, 0, 0);
    ExpectCorners(lib.LastQuad(), {{104.5f, 125, 125, 104.5f}, {205.5f, 205.5f, 216, 216}},
                  "in rect");
}

TEST(ImageList, DrawingNothingSafely) {
    Library lib;
    TImageListItem& noTexture = lib.images.ImageList.Add();
    // A 20-pixel tile on a 10-pixel picture gives 10 / 20 = 0 columns and rows, so there are no
    // frames.
    TImageListItem& noFrames = lib.AddPng("big tile", enginetest::Solid(10, 10, 1), 20, 20);
    lib.images.DrawFrame(nullptr, 0, 0, 0);
    lib.images.DrawFrame(&noTexture, 0, 0, 0);
    lib.images.DrawFrame(&noFrames, 0, 0, 0);
    // A null item, an item without a texture, and frame 0 of an image with no frames each draw
    // nothing.
    EXPECT_TRUE(lib.screen.Quads.empty());
    lib.images.DrawFrame(&noFrames, 0, 0, -1);  // the whole picture still draws
    EXPECT_EQ(lib.screen.Quads.size(), 1u);
}

}  // namespace

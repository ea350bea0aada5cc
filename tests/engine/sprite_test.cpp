// The sprite engine: depth order, killing and freeing, animation, collisions and drawing.
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"

using namespace engine;
using enginetest::FakePlatform;

namespace {

// A sprite that writes what happens to it into a shared log.
class TLogged : public TSprite {
public:
    // z goes through SetZ rather than being stored, so the sprite takes its place in the engine's
    // depth order as soon as it exists; DepthOrder's expected lists depend on this.
    TLogged(TOmegaSprite& engine, std::vector<std::string>& log, std::string tag, int z = 0)
        : TSprite(engine), log_(log), tag_(std::move(tag)) {
        SetZ(z);
    }
    // The "free" entries let tests see when, and in what order, the engine destroys sprites: for
    // example, c before a after RemoveDead.
    ~TLogged() override { log_.push_back("free " + tag_); }
    void Move(float) override { log_.push_back("move " + tag_); }
    // The cast assumes both sprites of every colliding pair are TLogged, which the collision tests
    // keep; x and y are the contact point the engine passes in.
    void Collide(TSprite& other, int x, int y) override {
        log_.push_back(tag_ + " hits " + static_cast<TLogged&>(other).tag_ + " at " +
                       std::to_string(x) + "," + std::to_string(y));
    }
    const std::string& Tag() const { return tag_; }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

// Returns tags in the engine's index order, which the tests expect to be ascending by Z. Every
// item is cast to TLogged, so it suits only engines that hold nothing else.
std::vector<std::string> Order(const TOmegaSprite& engine) {
    std::vector<std::string> tags;
    for (int i = 0; i < engine.Count(); ++i)
        tags.push_back(static_cast<TLogged*>(engine.Items(i))->Tag());
    return tags;
}

// Members are built in declaration order, so screen exists before images and engine take it, and
// engine is destroyed before images and screen.
struct Fixture {
    std::vector<std::string> log;  // outlives the sprites, which log their freeing
    FakePlatform screen;
    TOmegaImageList images{&screen};
    TOmegaSprite engine{screen};

    // engine.Add<TLogged> is given only the arguments after the engine reference; the engine
    // supplies that itself.
    TLogged* Add(const std::string& tag, int z = 0) { return engine.Add<TLogged>(log, tag, z); }
    // An image from rows of '#' (solid) and '.' (clear), cut into tiles.
    TImageListItem* Image(const std::vector<std::string>& rows, int tileW = 0, int tileH = 0) {
        // The name "img" plus the new count keeps names distinct; the width comes from the first
        // row, so every row must be as long.
        TImageListItem& item = images.ImageList.Add();
        item.Name = "img" + std::to_string(images.ImageList.Count());
        platform::Picture p;
        p.Width = int(rows[0].size());
        p.Height = int(rows.size());
        for (const std::string& row : rows)
            for (char c : row) p.Pixels.push_back(c == '#' ? 0xFF808080 : 0);
        item.SetPicture({TGraphicClass::PNGObject, p, {}, {}});
        // A tile size of 0 leaves the setting alone, so the whole picture is one frame.
        if (tileW) item.SetTileWidth(tileW);
        if (tileH) item.SetTileHeight(tileH);
        // CreateTexture returns false on success, as the other tests' ASSERT_FALSE calls also read
        // it. The texture is made here so sprites can draw and pixel-test the image.
        EXPECT_FALSE(images.CreateTexture(item));
        return &item;
    }
};

// Halves round away from zero. A value within about 0.00005 below a half counts as the half
// (2.49996 gives 3, 2.49994 gives 2). Values past the int range clamp to its limits.
TEST(Sprite, RoundPixel) {
    const std::pair<double, int> cases[] = {
        {2.5, 3}, {-2.5, -3}, {2.49996, 3}, {2.49994, 2},       {-2.49996, -3},
        {0.4, 0}, {-0.4, 0},  {7.0, 7},     {1e12, 2147483647}, {-1e12, -2147483647 - 1},
    };
    for (auto [value, want] : cases) EXPECT_EQ(RoundPixel(value), want) << value;
}

TEST(Sprite, DefaultsAndBounds) {
    Fixture f;
    TSprite* s = f.engine.Add<TSprite>();
    EXPECT_EQ(s->Width(), 10);
    EXPECT_EQ(s->BoundsRect(), TRect{});  // brought in line only by the first SetX/SetY
    EXPECT_EQ(s->CornerColors[0], 0xFFFFFFFFu);
    s->SetX(2.5f);
    EXPECT_EQ(s->BoundsRect().Left, 3);
    // Right is Left plus the default width of 10: 3 + 10 = 13.
    EXPECT_EQ(s->BoundsRect().Right, 13);
    s->SetX(-2.5f);
    EXPECT_EQ(s->BoundsRect().Left, -3);
    s->SetY(4);
    s->SetHeight(6);
    // Right is -3 + 10 = 7, and Bottom is Y 4 plus height 6 = 10.
    EXPECT_EQ(s->BoundsRect(), (TRect{-3, 4, 7, 10}));

    // A 4 x 3 image cut into 2 x 3 tiles gives the sprite the tile's size, so from the same corner
    // the bounds become {-3, 4, -1, 7}.
    TImageListItem* image = f.Image({"....", "....", "...."}, 2, 3);
    s->SetImage(image);
    EXPECT_EQ(s->Width(), 2);
    EXPECT_EQ(s->BoundsRect(), (TRect{-3, 4, -1, 7}));

    s->SetRed(0x112);  // only the low byte reaches the colours
    s->SetAlpha(0x80);
    EXPECT_EQ(s->Red(), 0x112);
    // The corner colour is ARGB: alpha 0x80, red 0x12 (the low byte of 0x112), with green and blue
    // left at 0xFF.
    EXPECT_EQ(s->CornerColors[3], 0x8012FFFFu);
}

TEST(Sprite, SetAnimPosAndFrameRect) {
    Fixture f;
    TSprite* s = f.engine.Add<TSprite>();
    s->SetImage(f.Image({"......", "......"}, 2, 1));  // 3 x 2 frames
    s->SetAnimPos(4);
    // FrameX and FrameY are pixel offsets. Frame 4 is column 1, row 1 of the 3 x 2 grid, so it
    // sits at 1 x 2 and 1 x 1.
    EXPECT_EQ(s->FrameX(), 2);
    EXPECT_EQ(s->FrameY(), 1);
    EXPECT_EQ(s->AnimPos(), 4);
    s->SetAnimPos(9);
    EXPECT_EQ(s->AnimPos(), 6);  // brought back to columns x rows
    TRect r;
    // GetFrameRect pulls the position back to the last valid frame, 5 (column 2, row 1), and
    // returns that frame's rectangle in 2 x 1 tiles.
    s->GetFrameRect(r);
    EXPECT_EQ(s->AnimPos(), 5);
    EXPECT_EQ(r, (TRect{4, 1, 6, 2}));
}

TEST(Sprite, DepthOrder) {
    Fixture f;
    f.Add("a", 5);
    f.Add("b", 1);
    // Order is ascending by Z. Within one depth the newest sprite is placed first, so c lands
    // before a.
    f.Add("c", 5);  // equal depth: the newer goes first, behind
    f.Add("d", 9);
    TLogged* e = f.Add("e", 1);
    EXPECT_EQ(Order(f.engine), (std::vector<std::string>{"e", "b", "c", "a", "d"}));
    e->SetZ(1);  // unchanged
    EXPECT_EQ(Order(f.engine), (std::vector<std::string>{"e", "b", "c", "a", "d"}));
    // Moving to an occupied depth places the sprite before the others already there, as if it had
    // just been added.
    e->SetZ(5);
    EXPECT_EQ(Order(f.engine), (std::vector<std::string>{"b", "e", "c", "a", "d"}));
    e->SetZ(100);
    EXPECT_EQ(Order(f.engine), (std::vector<std::string>{"b", "c", "a", "d", "e"}));
    // Indexes outside 0..Count()-1 give nullptr, not an error.
    EXPECT_EQ(f.engine.Items(5), nullptr);
    EXPECT_EQ(f.engine.Items(-1), nullptr);
}

TEST(Sprite, KilledSpritesLiveUntilRemoveDead) {
    Fixture f;
    TLogged* a = f.Add("a");
    f.Add("b");
    TLogged* c = f.Add("c");
    a->Kill();
    c->Kill();
    a->Kill();  // a second Kill changes nothing
    EXPECT_EQ(f.engine.DeadList().size(), 2u);
    // Killed sprites still move. MoveAll walks the list in index order, which for equal depths is
    // newest first: c, b, a.
    f.engine.MoveAll(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"move c", "move b", "move a"}));
    f.log.clear();
    f.engine.RemoveDead();
    EXPECT_EQ(f.log, (std::vector<std::string>{"free c", "free a"}));  // last killed first
    EXPECT_TRUE(f.engine.DeadList().empty());
    EXPECT_EQ(Order(f.engine), (std::vector<std::string>{"b"}));
}

// Sprites that free themselves, or others, from inside the move pass.
class TSelfRemover : public TSprite {
public:
    TSelfRemover(TOmegaSprite& engine, TSprite* victim) : TSprite(engine), victim_(victim) {}
    // Calls RemoveDead from inside Move, so the engine must defer freeing while a move pass is
    // running.
    void Move(float) override {
        (victim_ != nullptr ? victim_ : this)->Kill();
        Engine().RemoveDead();
    }

private:
    TSprite* victim_;
};

TEST(Sprite, RemovalDuringMoveAllIsSafe) {
    Fixture f;
    TLogged* last = f.Add("last", 3);
    f.engine.Add<TSelfRemover>(nullptr)->SetZ(2);
    TLogged* first = f.Add("first", 0);
    f.engine.Add<TSelfRemover>(first)->SetZ(1);
    // Depths put first, the remover at depth 1, the remover at depth 2, then last. The first
    // remover kills first, and the second kills itself. "last" still moves, and "free first" comes
    // only after it, leaving the depth-1 remover at index 0 and last at index 1.
    f.engine.MoveAll(1);
    // Every sprite moved once; the freeing waited for the end of the pass.
    EXPECT_EQ(f.log, (std::vector<std::string>{"move first", "move last", "free first"}));
    EXPECT_EQ(f.engine.Count(), 2);
    EXPECT_EQ(f.engine.Items(1), last);
}

TEST(Sprite, EngineFreesTheRestLastFirst) {
    // The log is declared outside the block so it outlives the engine, whose destructor frees b
    // (depth 2) before a.
    std::vector<std::string> log;
    {
        FakePlatform screen;
        TOmegaSprite engine(screen);
        engine.Add<TLogged>(log, "a", 1);
        engine.Add<TLogged>(log, "b", 2);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"free b", "free a"}));
}

TEST(Sprite, AnimationSteps) {
    Fixture f;
    auto* s = f.engine.Add<TSimpleAnimSprite>();
    s->AnimCount = 4;
    s->AnimSpeed = 0.5f;
    s->Animating = true;
    std::vector<int> shown;
    // With speed 0.5 the phase runs 0.5, 1, 1.5, and so on, and the shown frame rounds it. Without
    // looping it stops at the last frame, 3 (AnimCount 4), and Animating turns off.
    for (int i = 0; i < 7; ++i) {
        s->Move(1.0f);
        shown.push_back(s->AnimPos());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 2, 3, 3, 3}));  // halves round up
    EXPECT_FALSE(s->Animating);

    // Backwards below the start with looping: the last frame of the run.
    s->SetAnimStart(2);
    s->AnimCount = 3;
    s->AnimReverse = true;
    s->AnimLoop = true;
    s->Animating = true;
    s->AnimSpeed = 0.6f;
    // Stepping back 0.6 below AnimStart wraps to the run's last frame, AnimStart + AnimCount - 1 =
    // 4, with no fraction carried over.
    s->Move(1.0f);
    EXPECT_FLOAT_EQ(s->AnimPhase, 4.0f);
    EXPECT_EQ(s->AnimPos(), 4);
    // Forwards past the end with looping: back to the start, the overshoot dropped.
    s->AnimReverse = false;
    // 4 + 0.6 passes the last frame, 4, so the phase returns to exactly AnimStart, 2.
    s->Move(1.0f);
    EXPECT_FLOAT_EQ(s->AnimPhase, 2.0f);
    // Not animating: nothing moves.
    s->Animating = false;
    s->Move(1.0f);
    EXPECT_FLOAT_EQ(s->AnimPhase, 2.0f);
}

TEST(Sprite, AnimationLeavesTheFrameOffsetAlone) {
    Fixture f;
    auto* s = f.engine.Add<TSimpleAnimSprite>();
    s->SetImage(f.Image({"........"}, 2, 1));
    s->SetAnimPos(1);
    s->AnimCount = 4;
    s->AnimSpeed = 1;
    s->Animating = true;
    // Move takes the position to 2, but FrameX keeps frame 1's offset of 2 instead of frame 2's 4,
    // because Move does not recompute it.
    s->Move(2.0f);
    EXPECT_EQ(s->AnimPos(), 2);
    EXPECT_EQ(s->FrameX(), 2);  // as SetAnimPos(1) left it
}

TEST(Sprite, CollisionPassOrderAndFilters) {
    Fixture f;
    TLogged* a = f.Add("a", 0);
    TLogged* b = f.Add("b", 1);
    TLogged* c = f.Add("c", 2);
    TLogged* far = f.Add("far", 3);
    for (TLogged* s : {a, b, c, far}) {
        s->Collidable = true;
        s->SetX(0);
        s->SetY(0);
    }
    far->SetX(10);  // touching edges do not overlap: rectangles are half-open
    // Pairs come in index order (a, b, c), and each overlap is reported from both sides, the
    // earlier sprite first.
    f.engine.CheckAllCollisions();
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"a hits b at 0,0", "b hits a at 0,0", "a hits c at 0,0",
                                        "c hits a at 0,0", "b hits c at 0,0", "c hits b at 0,0"}));
    f.log.clear();
    b->Kill();            // killed sprites take no part
    c->PixelOnly = true;  // collides only through the pixel test, which needs PixelCheck
    f.engine.CheckAllCollisions();
    // b is dead, and c without PixelCheck cannot pass the pixel test, so nothing collides.
    EXPECT_TRUE(f.log.empty());
    c->PixelOnly = false;
    c->Collidable = false;
    f.engine.CheckAllCollisions();
    EXPECT_TRUE(f.log.empty());
}

TEST(Sprite, PixelTestWithMirrorsAndContactPoints) {
    struct Case {
        const char* What;
        std::vector<std::string> Rows;  // B's image; tiles of 5 x 5
        bool MirrorX, MirrorY;
        int Frame;
        bool Hit;
    };
    const std::vector<std::string> at22 = {".....", ".....", "..#..", ".....", "....."};
    const std::vector<std::string> at32 = {".....", ".....", "...#.", ".....", "....."};
    const std::vector<std::string> at23 = {".....", ".....", ".....", "..#..", "....."};
    const Case cases[] = {
        {"plain", at22, false, false, 0, true},
        {"outside the scanned columns", at32, false, false, 0, false},
        {"mirrored left-right", at32, true, false, 0, true},
        {"mirrored away", at22, true, false, 0, false},
        {"mirrored top-bottom", at23, false, true, 0, true},
        {"second frame",
         {"..........", "..........", ".......#..", "..........", ".........."},
         false,
         false,
         1,
         true},
    };
    for (const Case& c : cases) {
        Fixture f;
        TLogged* a = f.Add("a");
        TLogged* b = f.Add("b", 1);
        a->SetImage(f.Image({"#####", "#####", "#####", "#####", "#####"}));
        // b, at 12,11, covers only the right part of a's 5 x 5 block at 10,10, so only some of b's
        // columns and rows are scanned. Whether the single solid pixel falls among them, after
        // mirroring, decides the hit; the contact points are the same in every hitting case.
        b->SetImage(f.Image(c.Rows, 5, 5));
        b->SetAnimPos(c.Frame);
        a->SetX(10), a->SetY(10), b->SetX(12), b->SetY(11);
        b->MirrorX = c.MirrorX;
        b->MirrorY = c.MirrorY;
        for (TLogged* s : {a, b}) s->Collidable = s->PixelCheck = true;
        f.engine.CheckAllCollisions();
        if (c.Hit)
            EXPECT_EQ(f.log, (std::vector<std::string>{"a hits b at 3,2", "b hits a at 1,1"}))
                << c.What;
        else
            EXPECT_TRUE(f.log.empty()) << c.What;
    }
}

TEST(Sprite, PixelTestWithoutPixelsNeverHits) {
    Fixture f;
    TLogged* a = f.Add("a");
    TLogged* b = f.Add("b");
    a->SetImage(f.Image({"##", "##"}));
    for (TLogged* s : {a, b}) s->Collidable = s->PixelCheck = true;
    a->SetX(0), b->SetX(0);
    f.engine.CheckAllCollisions();  // b has no image
    EXPECT_TRUE(f.log.empty());
    // The sprite tested against itself over its own bounds hits, which shows a's pixels are
    // present and that the miss comes from b's lack of an image.
    EXPECT_TRUE(PixelTest(*a, *a, a->BoundsRect()).Hit);
}

TEST(Sprite, DrawHandsTheSpriteToTheImageLibrary) {
    Fixture f;
    TImageListItem* image = f.Image({"####", "####"}, 2, 2);
    TSprite* s = f.engine.Add<TSprite>();
    s->SetImage(image);
    s->SetX(1000.4f);
    s->SetY(-500);
    s->OffsetX = 0.2f;
    s->SetAnimPos(1);
    s->MirrorY = true;
    s->SetBlue(0);
    f.engine.WorldX = 0.5f;  // 1000.6 -> 1001, minus the world offset: 1000.5 -> 1001
    f.engine.DrawAll();
    ASSERT_EQ(f.screen.Quads.size(), 1u);  // far outside the window, still drawn
    const auto& quad = f.screen.Quads[0];
    EXPECT_EQ(quad.Frame, 1);
    EXPECT_FLOAT_EQ(quad.Corners[0].X, 1000.5f);
    EXPECT_FLOAT_EQ(quad.Corners[0].Y, -500.5f);
    // SetBlue(0) clears the low byte of the ARGB corner colour.
    EXPECT_EQ(quad.Corners[0].Color, 0xFFFFFF00u);
    EXPECT_GT(quad.Corners[0].V, quad.Corners[3].V);  // flipped top-bottom

    s->ScreenFixed = true;
    f.engine.DrawAll();
    EXPECT_FLOAT_EQ(f.screen.Quads.back().Corners[0].X, 1000.5f);  // 1000.6 -> 1001

    // With DrawAreaX2 and DrawAreaY2 both 0, nothing was culled; a nonzero area leaves out the
    // sprite at x 1000.
    f.engine.DrawAreaX2 = 800;
    f.engine.DrawAreaY2 = 600;
    f.engine.DrawAll();
    EXPECT_EQ(f.screen.Quads.size(), 2u);  // culled now

    // With the area back at 0, a hidden sprite is still not drawn.
    s->Visible = false;
    f.engine.DrawAreaX2 = f.engine.DrawAreaY2 = 0;
    f.engine.DrawAll();
    EXPECT_EQ(f.screen.Quads.size(), 2u);
}

TEST(Sprite, DrawWithoutTextureReports) {
    Fixture f;
    TImageListItem& bare = f.images.ImageList.Add();
    TSprite* s = f.engine.Add<TSprite>();
    s->SetImage(&bare);
    // Each DrawAll reports again, so two calls give two messages and still no quad.
    f.engine.DrawAll();
    f.engine.DrawAll();
    EXPECT_EQ(f.screen.Messages,
              (std::vector<std::string>(2, "Error: No OmegaImageList assigned to sprite!")));
    EXPECT_TRUE(f.screen.Quads.empty());
}

TEST(Sprite, AssignCopiesStateButNotDeath) {
    Fixture f;
    auto* source = f.engine.Add<TSimpleAnimSprite>();
    source->SetName("key0");
    source->SetX(12);
    source->SetZ(7);
    source->SetGreen(9);
    source->AnimStart = 3;
    source->AnimCount = 2;
    source->AnimReverse = true;
    source->Collidable = true;
    source->MirrorX = true;
    source->Kill();
    auto* copy = f.engine.Add<TSimpleAnimSprite>();
    // Assign copies the settings but not the Kill: the copy stays alive, and AnimReverse is not
    // carried over.
    copy->Assign(*source);
    EXPECT_EQ(copy->Name(), "key0");
    EXPECT_EQ(copy->X(), 12);
    EXPECT_EQ(copy->BoundsRect().Left, 0);  // X copied without the bounds
    EXPECT_EQ(copy->Z(), 7);
    EXPECT_EQ(copy->CornerColors[0], 0xFFFF09FFu);
    EXPECT_EQ(copy->AnimStart, 3);
    // The copy's phase equals AnimStart, 3.
    EXPECT_FLOAT_EQ(copy->AnimPhase, 3);
    EXPECT_FALSE(copy->AnimReverse);
    EXPECT_TRUE(copy->Collidable);
    EXPECT_TRUE(copy->MirrorX);
    EXPECT_FALSE(copy->Dead());
}

}  // namespace

// The base sprite and the animated sprite.
#include "engine/sprite.h"

#include <cmath>
#include <limits>

namespace engine {

// Adds 0.5 away from zero, rounds the sum to four decimals, clamps and truncates: -1.5 gives -2,
// and -0.49996 gives -0.99996, then -1.0, so -1. NaN returns 0, as converting it is undefined.
int32_t RoundPixel(double value) {
    if (std::isnan(value)) return 0;
    double sum = value < 0 ? value - 0.5 : value + 0.5;
    sum = std::round(sum * 10000.0) / 10000.0;
    // Far outside any screen: pinned rather than overflowing.
    constexpr double lo = std::numeric_limits<int32_t>::min(),
                     hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(std::clamp(sum, lo, hi)));
}

// --- TSprite ---

TSprite::TSprite(TOmegaSprite& engine) : engine_(engine) { engine_.Insert(this); }

// Removes the pointer from both engine lists; for an engine-owned sprite this runs when owned_
// erases it, so neither list keeps a freed pointer.
TSprite::~TSprite() { engine_.Unlink(this); }

// Clamps animPos_ in place and maps it row-major: with 4 columns, 32x16 tiles and index 6, column
// 2 and row 1 give Left 64, Right 96, Top 16, Bottom 32. No image or no frames leaves an all-zero
// rect.
void TSprite::GetFrameRect(TRect& rect) {
    rect = {};
    if (image_ == nullptr || image_->FrameCount() <= 0) return;
    const int columns = image_->FrameColumns;
    animPos_ = std::clamp(animPos_, 0, image_->FrameCount() - 1);
    rect.Left = image_->TileWidth * (animPos_ % columns);
    rect.Right = rect.Left + image_->TileWidth;
    rect.Top = image_->TileHeight * (animPos_ / columns);
    rect.Bottom = rect.Top + image_->TileHeight;
}

void TSprite::SetName(const std::string& name) { name_ = name; }

// Each channel keeps its low byte, so 256 packs as 0 and -1 as 255; every corner gets the one
// colour, replacing per-corner values.
void TSprite::UpdateCornerColors() {
    const uint32_t packed = uint32_t(alpha_ & 0xFF) << 24 | uint32_t(red_ & 0xFF) << 16 |
                            uint32_t(green_ & 0xFF) << 8 | uint32_t(blue_ & 0xFF);
    for (uint32_t& corner : CornerColors) corner = packed;
}

void TSprite::SetRed(int32_t value) {
    red_ = value;
    UpdateCornerColors();
}

void TSprite::SetGreen(int32_t value) {
    green_ = value;
    UpdateCornerColors();
}

void TSprite::SetBlue(int32_t value) {
    blue_ = value;
    UpdateCornerColors();
}

void TSprite::SetAlpha(int32_t value) {
    alpha_ = value;
    UpdateCornerColors();
}

// Offsets come from the raw index and animPos_ is pinned only above columns times rows: with 4
// columns, 2 rows and 32-pixel tiles, index 9 stores animPos_ 8 but frameX 32 and frameY two tile
// heights.
void TSprite::SetAnimPos(int32_t index) {
    animPos_ = index;
    if (image_ == nullptr || image_->FrameColumns <= 0) return;
    const int columns = image_->FrameColumns, rows = image_->FrameRows;
    frameX_ = index % columns * image_->TileWidth;
    frameY_ = index / columns * image_->TileHeight;
    if (index > columns * rows) animPos_ = columns * rows;
}

void TSprite::SetX(float x) {
    x_ = x;
    bounds_.Left = RoundPixel(x);
    bounds_.Right = bounds_.Left + width_;
}

void TSprite::SetY(float y) {
    y_ = y;
    bounds_.Top = RoundPixel(y);
    bounds_.Bottom = bounds_.Top + height_;
}

// Reorder puts the sprite in front of every equal Z, so without this return, setting the same
// depth would change its place among equals.
void TSprite::SetZ(int32_t z) {
    if (z == z_) return;
    z_ = z;
    engine_.Reorder(this);
}

// A null image keeps the old size and bounds; otherwise the size becomes one tile and SetX and
// SetY rebuild the bounds.
void TSprite::SetImage(TImageListItem* image) {
    image_ = image;
    if (image == nullptr) return;
    width_ = image->TileWidth;
    height_ = image->TileHeight;
    SetX(x_);
    SetY(y_);
}

void TSprite::SetWidth(int32_t width) {
    width_ = width;
    bounds_.Right = bounds_.Left + width;
}

void TSprite::SetHeight(int32_t height) {
    height_ = height;
    bounds_.Bottom = bounds_.Top + height;
}

// The position is copied raw, so the bounds follow it only through SetImage below, when the source
// has an image.
void TSprite::Assign(const TSprite& source) {
    SetName(source.name_);
    x_ = source.x_;
    y_ = source.y_;
    SetZ(source.z_);
    SetRed(source.red_);
    SetGreen(source.green_);
    SetBlue(source.blue_);
    SetAlpha(source.alpha_);
    // After the colour setters, so the source's per-corner colours replace the uniform ones.
    for (int i = 0; i < 4; ++i) CornerColors[i] = source.CornerColors[i];
    // Before SetImage, so the offsets use the image this sprite had until now.
    SetAnimPos(source.animPos_);
    Collidable = source.Collidable;
    PixelCheck = source.PixelCheck;
    PixelOnly = source.PixelOnly;
    Angle = source.Angle;
    SetImage(source.image_);
    ScaleX = source.ScaleX;
    ScaleY = source.ScaleY;
    OffsetX = source.OffsetX;
    OffsetY = source.OffsetY;
    RotCenterX = source.RotCenterX;
    RotCenterY = source.RotCenterY;
    MirrorY = source.MirrorY;
    MirrorX = source.MirrorX;
    BlendMode = source.BlendMode;
    Visible = source.Visible;
    ScreenFixed = source.ScreenFixed;
}

void TSprite::CheckCollision(TSprite& other) {
    if (!Collidable || !other.Collidable || dead_ || other.dead_) return;
    const TRect& a = bounds_;
    const TRect& b = other.bounds_;
    TRect overlap{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    // Bounds are half-open: sprites whose edges only touch share no pixel.
    if (overlap.Left >= overlap.Right || overlap.Top >= overlap.Bottom) return;

    TOmegaSprite::Pass pass(engine_);  // a Collide that frees sprites frees them afterwards
    // Box contact at 0,0 unless both ask for pixel checks or either is PixelOnly; a PixelOnly
    // sprite paired with one lacking PixelCheck gets no hit from PixelTest.
    if (!(PixelCheck && other.PixelCheck) && !PixelOnly && !other.PixelOnly) {
        Collide(other, 0, 0);
        other.Collide(*this, 0, 0);
        return;
    }
    PixelHit hit = PixelTest(*this, other, overlap);
    if (!hit.Hit) return;
    Collide(other, hit.AX, hit.AY);
    other.Collide(*this, hit.BX, hit.BY);
}

// The flag keeps deadList_ free of duplicates; the sprite stays in the depth list, still moved and
// drawn, until RemoveDead.
void TSprite::Kill() {
    if (dead_) return;
    dead_ = true;
    engine_.deadList_.push_back(this);
}

void TSprite::Collide(TSprite&, int, int) {}

void TSprite::Move(float) {}

void TSprite::Draw() {
    if (!Visible || image_ == nullptr) return;
    if (image_->Renderer == nullptr) {
        engine_.Screen().MessageBox(NoImageListText, "Error", platform::MessageButtons::OkCancel,
                                    platform::MessageIcon::None);
        return;
    }
    int32_t sx = RoundPixel(x_ + OffsetX), sy = RoundPixel(y_ + OffsetY);
    if (!ScreenFixed) {
        sx = RoundPixel(sx - engine_.WorldX);
        sy = RoundPixel(sy - engine_.WorldY);
    }
    const TOmegaSprite& e = engine_;
    if (e.DrawAreaX1 != 0 || e.DrawAreaY1 != 0 || e.DrawAreaX2 != 0 || e.DrawAreaY2 != 0) {
        // Inclusive: with the area 0,0 to 640,480 and width 32, a sprite at sx -40 ends at -8 and
        // is skipped, one at -32 ends at 0 and is drawn.
        if (sx + width_ < e.DrawAreaX1 || sx > e.DrawAreaX2 || sy + height_ < e.DrawAreaY1 ||
            sy > e.DrawAreaY2)
            return;
    }
    image_->Renderer->DrawFull(image_, sx, sy, Angle, RotCenterX, RotCenterY, ScaleX, ScaleY,
                               CornerColors[0], CornerColors[1], CornerColors[2], CornerColors[3],
                               MirrorY, MirrorX, animPos_, BlendMode);
}

// --- TSimpleAnimSprite ---

void TSimpleAnimSprite::SetAnimStart(int32_t start) {
    AnimStart = start;
    AnimPhase = float(start);
}

void TSimpleAnimSprite::Assign(const TSprite& source) {
    // Animation fields come only from another TSimpleAnimSprite, and the phase restarts at the
    // copied start.
    if (auto* anim = dynamic_cast<const TSimpleAnimSprite*>(&source)) {
        Animating = anim->Animating;
        SetAnimStart(anim->AnimStart);
        AnimCount = anim->AnimCount;
        AnimSpeed = anim->AnimSpeed;
        AnimLoop = anim->AnimLoop;
    }
    TSprite::Assign(source);
}

// An overshoot is dropped, not carried: with AnimStart 4, AnimCount 3 and 0.5 per call, the phase
// runs 4.5, 5, 5.5, 6, then 6.5 passes 6 and becomes 4 when looping, or 6 with Animating cleared.
void TSimpleAnimSprite::Move(float step) {
    if (!Animating) return;
    const int32_t last = AnimStart + AnimCount - 1;
    if (!AnimReverse) {
        AnimPhase += AnimSpeed * step;
        if (AnimPhase > float(last)) {
            if (AnimLoop) {
                AnimPhase = float(AnimStart);
            } else {
                AnimPhase = float(last);
                Animating = false;
            }
        }
    } else {
        AnimPhase -= AnimSpeed * step;
        if (AnimPhase < float(AnimStart)) {
            if (AnimLoop) {
                AnimPhase = float(last);
            } else {
                AnimPhase = float(AnimStart);
                Animating = false;
            }
        }
    }
    // Written directly: FrameX and FrameY keep the frame last set through SetAnimPos.
    animPos_ = RoundPixel(AnimPhase);
}

}  // namespace engine

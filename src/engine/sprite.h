// The sprite engine: every visible object of the game is a sprite owned by one engine, kept in
// depth order, moved, collided, drawn and freed by it. Game classes derive from TSprite or
// TSimpleAnimSprite and override Move and Collide; they are created with engine.Add<T>(...).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/image_list.h"
#include "platform/platform.h"

namespace engine {

class TOmegaSprite;

// Half-open: Right and Bottom are outside.
struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// Float positions become pixels by this rule: nearest integer, halves away from zero, after the
// sum with 0.5 has been rounded to four decimals (2.49996 gives 3, 2.49994 gives 2).
int32_t RoundPixel(double value);

inline constexpr const char* NoImageListText = "No OmegaImageList assigned to sprite!";

class TSprite {
public:
    // Create: the defaults, and into the engine's list at its depth place.
    explicit TSprite(TOmegaSprite& engine);
    // Out of the engine's lists.
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    // The virtual operations, in the order of the class's table.
    virtual void GetFrameRect(TRect& rect);
    virtual void SetName(const std::string& name);
    virtual void SetRed(int32_t value);
    virtual void SetGreen(int32_t value);
    virtual void SetBlue(int32_t value);
    virtual void SetAlpha(int32_t value);
    virtual void SetAnimPos(int32_t index);
    virtual void SetX(float x);
    virtual void SetY(float y);
    virtual void SetZ(int32_t z);
    virtual void SetImage(TImageListItem* image);
    virtual void SetWidth(int32_t width);
    virtual void SetHeight(int32_t height);
    virtual void Assign(const TSprite& source);
    virtual void CheckCollision(TSprite& other);
    virtual void Kill();
    virtual void Collide(TSprite& other, int x, int y);
    virtual void Move(float step);
    virtual void Draw();

    // Fields that have a setter are read here.
    TOmegaSprite& Engine() const { return engine_; }
    const std::string& Name() const { return name_; }
    float X() const { return x_; }
    float Y() const { return y_; }
    int32_t Z() const { return z_; }
    int32_t FrameX() const { return frameX_; }
    int32_t FrameY() const { return frameY_; }
    int32_t AnimPos() const { return animPos_; }
    int32_t Red() const { return red_; }
    int32_t Green() const { return green_; }
    int32_t Blue() const { return blue_; }
    int32_t Alpha() const { return alpha_; }
    TImageListItem* Image() const { return image_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    const TRect& BoundsRect() const { return bounds_; }
    bool Dead() const { return dead_; }

    // Plain fields.
    bool Visible = true;
    bool ScreenFixed = false;  // drawn without subtracting the engine's world offset
    int32_t BlendMode = 0;
    bool MirrorX = false;
    bool MirrorY = false;
    float RotCenterX = 0, RotCenterY = 0;  // fractions of the frame's size
    uint32_t CornerColors[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    bool Collidable = false;
    bool PixelCheck = false;
    bool PixelOnly = false;
    float Angle = 0;
    float ScaleX = 1, ScaleY = 1;
    float OffsetX = 0, OffsetY = 0;

protected:
    TOmegaSprite& engine_;
    std::string name_;
    float x_ = 0, y_ = 0;
    int32_t frameX_ = 0, frameY_ = 0;
    int32_t animPos_ = 0;
    int32_t z_ = 0;
    int32_t red_ = 255, green_ = 255, blue_ = 255, alpha_ = 255;
    TImageListItem* image_ = nullptr;
    int32_t width_ = 10, height_ = 10;
    TRect bounds_;  // brought in line by the first SetX, SetY or SetImage
    bool dead_ = false;

private:
    void UpdateCornerColors();
};

// A sprite that steps through a run of frames by itself.
class TSimpleAnimSprite : public TSprite {
public:
    explicit TSimpleAnimSprite(TOmegaSprite& engine) : TSprite(engine) {}

    void Assign(const TSprite& source) override;
    void Move(float step) override;

    // AnimStart and AnimPhase together.
    void SetAnimStart(int32_t start);

    bool Animating = false;
    bool AnimLoop = false;
    int32_t AnimStart = 0;
    int32_t AnimCount = 0;
    bool AnimReverse = false;
    float AnimSpeed = 0;
    float AnimPhase = 0;
};

// What the pixel test found: the contact points relative to each sprite's BoundsRect.
struct PixelHit {
    bool Hit = false;
    int AX = 0, AY = 0, BX = 0, BY = 0;
};
// The pixel-exact test of two sprites over their bounds' intersection `overlap`.
PixelHit PixelTest(const TSprite& a, const TSprite& b, const TRect& overlap);

// The engine: owns every sprite, keeps them in ascending Z.
class TOmegaSprite {
public:
    explicit TOmegaSprite(platform::Platform& screen) : screen_(screen) {}
    // Frees the sprites still alive, last first.
    ~TOmegaSprite();
    TOmegaSprite(const TOmegaSprite&) = delete;
    TOmegaSprite& operator=(const TOmegaSprite&) = delete;

    // Creates a sprite of class T, constructed as T(engine, args...), owned by the engine. The
    // pointer stays valid until RemoveDead frees the sprite after its Kill.
    template <class T, class... Args>
    T* Add(Args&&... args) {
        auto sprite = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = sprite.get();
        owned_.emplace(raw, std::move(sprite));
        return raw;
    }

    // Move(step) on every sprite, index 0 upward, the count taken once. Sprites freed by a
    // RemoveDead inside the pass are freed when the pass ends.
    void MoveAll(float step);
    void DrawAll();
    void CheckAllCollisions();
    // Frees the killed sprites, last killed first.
    void RemoveDead();
    // The sprite at index i, or nullptr.
    TSprite* Items(int i) const;
    int Count() const { return static_cast<int>(spriteList_.size()); }
    const std::vector<TSprite*>& DeadList() const { return deadList_; }

    // All four 0: no culling.
    int32_t DrawAreaX1 = 0, DrawAreaY1 = 0, DrawAreaX2 = 0, DrawAreaY2 = 0;
    float WorldX = 0, WorldY = 0;

    platform::Platform& Screen() const { return screen_; }

private:
    friend class TSprite;
    // Marks an engine pass (moving, drawing, collisions): sprites that a RemoveDead inside it
    // would free are freed when the outermost pass ends, never under a running Move or Collide.
    struct Pass {
        explicit Pass(TOmegaSprite& engine) : engine(engine) { ++engine.passDepth_; }
        ~Pass();
        TOmegaSprite& engine;
    };
    void Insert(TSprite* sprite);   // at its depth place
    void Reorder(TSprite* sprite);  // after its Z changed
    void Unlink(TSprite* sprite);   // out of both lists
    void FreeDead();

    platform::Platform& screen_;
    std::vector<TSprite*> spriteList_;  // ascending Z
    std::vector<TSprite*> deadList_;    // in order of killing
    std::unordered_map<TSprite*, std::unique_ptr<TSprite>> owned_;
    int passDepth_ = 0;  // MoveAll, DrawAll or CheckAllCollisions running
    bool removePending_ = false;
};

}  // namespace engine

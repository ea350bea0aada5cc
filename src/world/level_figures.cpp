/*
 * Reads the tile widths of the pictures the level checker needs and, when a sprite engine and
 * textured pictures are given, measures by pixel test where the thief touches each key and the
 * safe. FiguresFromImages places one thief sprite at (300, 260) and, through Measure, borrows one
 * sprite per object, which Measure slides across every room offset while Meet tests both facings.
 * Every borrowed sprite is killed and then removed with RemoveDead before returning.
 */
#include "world/level_figures.h"

#include <algorithm>

#include "rules/houses.h"
#include "world/level_table.h"

namespace world {
namespace {

// Whether the thief, standing at (300, 260) on his first walking frame, meets `object`.
bool Meet(engine::TSprite& thief, engine::TSprite& object) {
    // The bounding boxes are intersected first; only a non-empty overlap goes on to PixelTest,
    // limited to that rectangle.
    const engine::TRect& a = thief.BoundsRect();
    const engine::TRect& b = object.BoundsRect();
    const engine::TRect overlap{std::max(a.Left, b.Left), std::max(a.Top, b.Top),
                                std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    // Boxes that only touch along an edge give Left == Right and count as no contact.
    if (overlap.Left >= overlap.Right || overlap.Top >= overlap.Bottom) return false;
    return engine::PixelTest(thief, object, overlap).Hit;
}

// Every offset at which the thief meets a picture lying at room (x, y) of the current room.
Contact Measure(engine::TOmegaSprite& engine, engine::TSprite& thief, engine::TImageListItem* image,
                int frame, const LevelInfo& level, int x, int y) {
    Contact contact;
    engine::TSprite* object = engine.Add<engine::TSprite>();
    object->SetImage(image);
    object->SetAnimPos(frame);
    object->Collidable = object->PixelCheck = true;
    // Example: with ScrollX 10, StartColumn 2 and x 20, offset 5 puts the picture at 10 + 400 - 5
    // + 20 = 425; each larger offset moves it one pixel further left.
    const int left = level.ScrollX + 200 * level.StartColumn;  // the room's edge at offset 0
    object->SetY(static_cast<float>(190 + level.RoomYShift + y));
    for (int offset = 0; offset <= kMaxRoomOffset; ++offset) {
        object->SetX(static_cast<float>(left - offset + x));
        thief.MirrorX = false;
        contact.Right[offset] = Meet(thief, *object);
        thief.MirrorX = true;
        contact.Left[offset] = Meet(thief, *object);
    }
    object->Kill();
    return contact;
}

}  // namespace

Figures FiguresFromImages(const engine::TImageListCollection& images, int level,
                          engine::TOmegaSprite* engine) {
    Figures figures;
    // A missing picture, or one whose tile width is not positive, leaves the Figures default in
    // place.
    auto take = [&](const char* name, int& width) {
        if (const engine::TImageListItem* image = images.FindImage(name)) {
            if (image->TileWidth > 0) width = image->TileWidth;
        }
    };
    const LevelInfo& info = LevelTable(level);
    take("vor_idet", figures.Thief);
    take("level1stairs", figures.Stairs);
    take(info.LiftImage, figures.Lift);
    take("keys", figures.Key);
    take("money", figures.Money);
    take("seif", figures.SafeWidth);
    take("priztime", figures.TimePrize);
    take("prizlife", figures.LifePrize);
    take("laser", figures.Laser);

    engine::TImageListItem* thiefImage = images.FindImage("vor_idet");
    engine::TImageListItem* keys = images.FindImage("keys");
    engine::TImageListItem* safe = images.FindImage("seif");
    auto textured = [](const engine::TImageListItem* image) {
        return image != nullptr && image->Renderer != nullptr;
    };
    // Without an engine, or with any of the three pictures lacking a renderer, only the widths are
    // returned and no contacts are measured.
    if (engine == nullptr || !textured(thiefImage) || !textured(keys) || !textured(safe)) {
        return figures;
    }
    engine::TSprite* thief = engine->Add<engine::TSprite>();
    thief->SetImage(thiefImage);
    thief->SetX(300);
    thief->SetY(260);
    thief->Collidable = thief->PixelCheck = true;
    // Where the keys hang (each at its hook on the board's row) and the safe.
    for (int k = 0; k < kKeyCount; ++k) {
        figures.KeyContacts[k] =
            Measure(*engine, *thief, keys, k, info, rules::KeyRowX + rules::KeyHookX[k],
                    rules::KeyRowY + rules::KeyHookY[k]);
    }
    figures.SafeContact = Measure(*engine, *thief, safe, 0, info, 20, 40);
    thief->Kill();
    // Frees the thief together with every object sprite Measure killed.
    engine->RemoveDead();
    return figures;
}

}  // namespace world

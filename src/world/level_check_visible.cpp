#include "world/level_check_visible.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "rules/faces.h"
#include "world/construction.h"
#include "world/level_table.h"
#include "world/world_objects.h"

namespace world {
namespace {

// The part of the screen a room's objects can reach, in room coordinates: the left wall's
// overlay reaches 80 pixels to the left, the door juts out on the right.
constexpr int kLeft = -128, kTop = -64, kWidth = 512, kHeight = 384;
constexpr int kWords = kWidth / 64;
constexpr int kMoneyDepth = 153;
// A pixel drawn at least half opaque hides what lies under it.
constexpr uint32_t kHidingAlpha = 128;

// One bit a pixel over the room's part of the screen.
struct Bits {
    std::vector<uint64_t> Words = std::vector<uint64_t>(size_t(kWords) * kHeight, 0);

    void Set(int x, int y) {
        x -= kLeft;
        y -= kTop;
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        Words[size_t(y) * kWords + size_t(x) / 64] |= uint64_t{1} << (x % 64);
    }
    // The 64 pixels of row y from x on, pixel x in bit 0.
    uint64_t Window(int x, int y) const {
        x -= kLeft;
        y -= kTop;
        if (y < 0 || y >= kHeight) return 0;
        auto word = [&](int i) {
            return i >= 0 && i < kWords ? Words[size_t(y) * kWords + size_t(i)] : uint64_t{0};
        };
        const int i = x >= 0 ? x / 64 : -((63 - x) / 64), shift = x - i * 64;
        return shift == 0 ? word(i) : word(i) >> shift | word(i + 1) << (64 - shift);
    }
    void Add(const Bits& other) {
        for (size_t i = 0; i < Words.size(); ++i) Words[i] |= other.Words[i];
    }
    int Count() const {
        int n = 0;
        for (uint64_t w : Words) n += std::popcount(w);
        return n;
    }
    int CountAnd(const Bits& other) const {
        int n = 0;
        for (size_t i = 0; i < Words.size(); ++i) n += std::popcount(Words[i] & other.Words[i]);
        return n;
    }
    Bits Minus(const Bits& other) const {
        Bits out;
        for (size_t i = 0; i < Words.size(); ++i) out.Words[i] = Words[i] & ~other.Words[i];
        return out;
    }
};

// The pixels of an image's frame as the sprite draws them: its own (anything not transparent)
// and those that hide what lies below.
struct Drawn {
    Bits Own, Hiding;
};

bool Decoded(engine::TImageListItem* image) {
    return image != nullptr && (image->Picture.Decoded() || engine::DecodePicture(image->Picture));
}

// Frame `index` of the sprite's picture scaled about its top-left corner and mirrored as the
// engine draws it, one source pixel per screen pixel centre; `alpha` is the sprite's own. Visits
// each pixel drawn with its place on screen, its opacity and its place in the frame.
template <class Visit>
void Raster(const engine::TSprite& sprite, int frameIndex, int left, int top, Visit&& visit) {
    engine::TImageListItem* image = sprite.Image();
    const platform::Picture& picture = image->Picture.Pixels;
    // The frame grid as the texture will cut it: a library read without textures has none yet.
    const int columns = std::max(picture.Width / std::max(image->TileWidth, 1), 1);
    const int rows = std::max(picture.Height / std::max(image->TileHeight, 1), 1);
    const int index = std::clamp(frameIndex, 0, columns * rows - 1);
    const engine::FrameRect frame{index % columns * image->TileWidth,
                                  index / columns * image->TileHeight, image->TileWidth,
                                  image->TileHeight};
    const uint32_t key = 0xFF000000 | engine::ColorToRgb(image->TransparentColor);
    const float sx = sprite.ScaleX == 0 ? 1 : sprite.ScaleX;
    const float sy = sprite.ScaleY == 0 ? 1 : sprite.ScaleY;
    const int width = engine::RoundPixel(frame.Width * double(sx));
    const int height = engine::RoundPixel(frame.Height * double(sy));
    const uint32_t alpha = uint32_t(std::clamp(sprite.Alpha(), 0, 255));
    for (int y = 0; y < height; ++y) {
        const int row = std::min(int((y + 0.5f) / sy), frame.Height - 1);
        const int py = frame.Top + (sprite.MirrorY ? frame.Height - 1 - row : row);
        for (int x = 0; x < width; ++x) {
            const int column = std::min(int((x + 0.5f) / sx), frame.Width - 1);
            const int px = frame.Left + (sprite.MirrorX ? frame.Width - 1 - column : column);
            if (px < 0 || py < 0 || px >= picture.Width || py >= picture.Height) continue;
            const uint32_t pixel = picture.Pixels[size_t(py) * size_t(picture.Width) + size_t(px)];
            if (image->Transparent && pixel == key) continue;
            const uint32_t a = (pixel >> 24) * alpha / 255;
            if (a > 0) visit(left + x, top + y, a, px - frame.Left, py - frame.Top);
        }
    }
}

// The sprite as it is drawn now.
template <class Visit>
void Raster(const engine::TSprite& sprite, int originX, int originY, Visit&& visit) {
    Raster(sprite, sprite.AnimPos(), engine::RoundPixel(sprite.X()) - originX,
           engine::RoundPixel(sprite.Y()) - originY, visit);
}

// The frames a sprite shows in turn: those of its loop while it animates, else its own.
std::vector<int> FramesShown(const engine::TSprite& sprite) {
    const auto* anim = dynamic_cast<const engine::TSimpleAnimSprite*>(&sprite);
    if (anim == nullptr || !anim->Animating || anim->AnimCount <= 1) return {sprite.AnimPos()};
    std::vector<int> frames;
    for (int i = 0; i < anim->AnimCount; ++i) frames.push_back(anim->AnimStart + i);
    return frames;
}

Drawn Draw(const engine::TSprite& sprite, int originX, int originY) {
    Drawn drawn;
    Raster(sprite, originX, originY, [&](int x, int y, uint32_t a, int, int) {
        drawn.Own.Set(x, y);
        if (a >= kHidingAlpha) drawn.Hiding.Set(x, y);
    });
    return drawn;
}

// What the sprite hides in any frame it shows.
Bits AnyFrameHiding(const engine::TSprite& sprite, int originX, int originY) {
    Bits hiding;
    for (int frame : FramesShown(sprite)) {
        Raster(sprite, frame, engine::RoundPixel(sprite.X()) - originX,
               engine::RoundPixel(sprite.Y()) - originY, [&](int x, int y, uint32_t a, int, int) {
                   if (a >= kHidingAlpha) hiding.Set(x, y);
               });
    }
    return hiding;
}

// The pixels the sprite draws inside a region of its frame, in any frame it shows: those drawn
// at least half opaque, not the faint edge of a glow.
Bits FacePixels(const engine::TSprite& sprite, const rules::FaceRect& rect, int originX,
                int originY) {
    Bits face;
    for (int frame : FramesShown(sprite)) {
        Raster(sprite, frame, engine::RoundPixel(sprite.X()) - originX,
               engine::RoundPixel(sprite.Y()) - originY,
               [&](int x, int y, uint32_t a, int fx, int fy) {
                   if (a >= kHidingAlpha && rect.Contains(fx, fy)) face.Set(x, y);
               });
    }
    return face;
}

// A money pile drawn at the room's origin: its rows as bit masks, pixel 0 in bit 0.
struct Pile {
    std::vector<uint64_t> Own, Hiding;
    int OwnPixels = 0;
};

Pile PileOf(const engine::TSprite& sprite) {
    Pile pile;
    Raster(sprite, sprite.AnimPos(), 0, 0, [&](int x, int y, uint32_t a, int, int) {
        if (x < 0 || x >= 64 || y < 0) return;
        if (size_t(y) >= pile.Own.size()) {
            pile.Own.resize(size_t(y) + 1, 0);
            pile.Hiding.resize(size_t(y) + 1, 0);
        }
        pile.Own[size_t(y)] |= uint64_t{1} << x;
        if (a >= kHidingAlpha) pile.Hiding[size_t(y)] |= uint64_t{1} << x;
        ++pile.OwnPixels;
    });
    return pile;
}

// How many pixels of `bits` the pile's rows cover when it stands at (x, y).
int Covered(const std::vector<uint64_t>& rows, const Bits& bits, int x, int y) {
    int n = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        n += std::popcount(rows[r] & bits.Window(x, y + static_cast<int>(r)));
    }
    return n;
}

// Every place and picture a money pile of `kind` can take, relative to the room's origin.
struct PilePlace {
    int X, Y;
    const Pile* Shape;
};

class Room {
public:
    Room(THouse& house, int row, int column, int level, engine::TImageListCollection& images,
         engine::TOmegaSprite& engine)
        : house_(house), row_(row), column_(column), engine_(engine), pictures_{images, level} {}

    std::vector<VisibleObject> Measure(bool& measured);
    std::vector<FaceFigure> Faces() const;

private:
    struct Layer {
        engine::TSprite* Sprite;
        std::string Name;  // empty: not something the thief acts on
    };

    // A face of one of the room's objects: the pixels its object draws of it.
    struct FaceAt {
        const engine::TSprite* Sprite;
        std::string Part;
        Bits Pixels;
        int Count;
        rules::FaceOwner Owner;
        bool PickupsHide;
    };

    std::string NameOf(const engine::TSprite* sprite) const;
    std::string CovererOf(const engine::TSprite* sprite) const;
    void FindFaces();
    const Bits& HidingInAnyFrame(const engine::TSprite& sprite);
    void Config(std::map<std::string, double>& worst);

    THouse& house_;
    int row_, column_;
    engine::TOmegaSprite& engine_;
    Pictures pictures_;
    int originX_ = 0, originY_ = 0;
    std::vector<engine::TSprite*> mine_;  // the room's sprites, in drawing order
    std::vector<std::pair<std::string, std::vector<PilePlace>>> piles_;
    std::vector<Pile> shapes_;
    std::vector<FaceAt> faces_;
    std::map<std::string, FaceFigure> faceWorst_;  // by part
    // What a sprite hides in any of its frames, by sprite, frame, height and turn: only the
    // furniture and the guard change from one choice of the room's to the next.
    std::map<std::tuple<const engine::TSprite*, int, float, bool>, Bits> hidingCache_;
};

std::string Room::NameOf(const engine::TSprite* sprite) const {
    const TRoom& room = house_.Room(row_, column_);
    if (sprite == room.SafeSprite && room.HasSafe) return "safe";
    if (sprite == room.KeysBoardSprite && room.HasKeysBoard) return "key board";
    if (sprite == room.DoorSprite && room.HasDoor) return "door";
    if (sprite == room.StairsUpSprite && room.HasStairsUp) return "stairs up";
    if (sprite == room.StairsDownSprite && room.HasStairsDown) return "stairs down";
    if (sprite == room.LiftSprite && room.HasLift) return "lift";
    if (sprite == room.TimePrizeSprite && room.HasTimePrize) return "time bonus";
    if (sprite == room.LifePrizeSprite && room.HasLifePrize) return "life bonus";
    for (int k = 0; k < kKeyCount; ++k) {
        if (sprite == room.KeySprites[k] && room.KeyPresent[k]) return "key " + std::to_string(k);
    }
    return "";
}

// What hides a face, as a player would name it.
std::string Room::CovererOf(const engine::TSprite* sprite) const {
    const TRoom& room = house_.Room(row_, column_);
    if (sprite == room.Interiors[0] || sprite == room.Interiors[1]) return "furniture";
    if (sprite == room.GuardSprite) return "the guard";
    if (sprite == room.CatSprite) return "the cat";
    if (sprite == room.SirenSprite) return "the siren";
    const std::string name = NameOf(sprite);
    if (name.starts_with("key ")) return name;
    if (!name.empty()) return "the " + name;
    return "the wall";  // the left wall drawn over the room
}

void Room::FindFaces() {
    const TRoom& room = house_.Room(row_, column_);
    auto add = [&](const engine::TSprite* sprite, bool present, rules::FaceOwner owner,
                   const std::string& key) {
        if (!present || sprite == nullptr || sprite->Image() == nullptr) return;
        for (const rules::Face& face : rules::kFaces) {
            if (face.Owner != owner) continue;
            Bits pixels = FacePixels(*sprite, face.Rect, originX_, originY_);
            const int count = pixels.Count();
            faces_.push_back({sprite, key.empty() ? face.Name : key, std::move(pixels), count,
                              face.Owner, face.PickupsHide});
        }
    };
    using rules::FaceOwner;
    add(room.SafeSprite, room.HasSafe, FaceOwner::Safe, "");
    for (int k = 0; k < kKeyCount; ++k) {
        add(room.KeySprites[k], room.KeyPresent[k], FaceOwner::Key, "key " + std::to_string(k));
    }
    add(room.StairsUpSprite, room.HasStairsUp, FaceOwner::StairsUp, "");
    add(room.StairsDownSprite, room.HasStairsDown, FaceOwner::StairsDown, "");
    add(room.LiftSprite, room.HasLift, FaceOwner::Lift, "");
    add(room.TimePrizeSprite, room.HasTimePrize, FaceOwner::TimeBonus, "");
    add(room.LifePrizeSprite, room.HasLifePrize, FaceOwner::LifeBonus, "");
}

const Bits& Room::HidingInAnyFrame(const engine::TSprite& sprite) {
    const auto key = std::make_tuple(&sprite, sprite.AnimPos(), sprite.Y(), sprite.MirrorX);
    auto at = hidingCache_.find(key);
    if (at == hidingCache_.end()) {
        at = hidingCache_.emplace(key, AnyFrameHiding(sprite, originX_, originY_)).first;
    }
    return at->second;
}

std::vector<FaceFigure> Room::Faces() const {
    std::vector<FaceFigure> faces;
    for (const auto& [part, figure] : faceWorst_) faces.push_back(figure);
    return faces;
}

// One choice of the room's furniture: every object's share against what is drawn over it, and
// what of each face anything drawn over it hides in any of its frames. The piles of money land
// anywhere in their corner: each hides, on its own, the most it can.
void Room::Config(std::map<std::string, double>& worst) {
    const TRoom& room = house_.Room(row_, column_);
    std::vector<Layer> layers;
    for (engine::TSprite* sprite : mine_) {
        // The beam sweeps past: it hides nothing for longer than a moment.
        if (room.HasLaser && sprite == room.LaserSprite) continue;
        bool money = false;
        for (int k = 0; k < kMoneyKinds; ++k)
            money |= room.MoneyPresent[k] && sprite == room.MoneySprites[k];
        if (money || !sprite->Visible || sprite->Image() == nullptr) continue;
        layers.push_back({sprite, NameOf(sprite)});
    }
    auto keep = [&](const std::string& name, int own, int hidden) {
        if (own <= 0) return;
        const double share = double(own - hidden) / own;
        auto [at, fresh] = worst.emplace(name, share);
        if (!fresh) at->second = std::min(at->second, share);
    };
    Bits hiding;       // what the layers drawn after the one at hand hide
    Bits faceHiding;   // the same, in any frame they show
    Bits fixedHiding;  // the same, but for what the thief picks up
    std::vector<std::pair<const engine::TSprite*, const Bits*>> front;  // those layers
    auto pickup = [&](const engine::TSprite* sprite) {
        return sprite == room.TimePrizeSprite || sprite == room.LifePrizeSprite;
    };
    // The most of `showing` one pile hides wherever it lands, for each pile.
    auto mostUnderPiles = [&](const Bits& showing) {
        int hidden = 0;
        for (const auto& pile : piles_) {
            int most = 0;
            for (const PilePlace& p : pile.second) {
                most = std::max(most, Covered(p.Shape->Hiding, showing, p.X, p.Y));
            }
            hidden += most;
        }
        return hidden;
    };
    // The guard turns to face the thief as he comes in, and keeps that turn. Up or down the
    // stairs the thief comes in right of him: only a lift into the room can leave him facing
    // left while the stairs are to be seen (through the left door the thief loses a life).
    const bool guardFacesLeft = room.HasGuard && room.GuardSprite && room.GuardSprite->MirrorX;
    bool liftArrives = false;
    for (int row = 0; row <= house_.LastRow; ++row) {
        for (int column = 1; column <= house_.LastCol; ++column) {
            const TRoom& from = house_.Room(row, column);
            liftArrives |=
                from.HasLift && from.LiftDestFloor == row_ && from.LiftDestColumn == column_;
        }
    }
    auto keepFace = [&](const FaceAt& face, bool underMoney) {
        const bool stairs =
            face.Owner == rules::FaceOwner::StairsUp || face.Owner == rules::FaceOwner::StairsDown;
        if (stairs && guardFacesLeft && !liftArrives) return;
        const Bits& over = face.PickupsHide ? faceHiding : fixedHiding;
        int covered = face.Pixels.CountAnd(over);
        const int underPiles =
            underMoney && face.PickupsHide ? mostUnderPiles(face.Pixels.Minus(over)) : 0;
        covered += underPiles;
        FaceFigure& worst = faceWorst_[face.Part];
        if (worst.Part.empty()) worst = {{row_, column_}, face.Part, face.Count, 0, ""};
        if (covered <= worst.Covered) return;
        std::set<std::string> by;
        for (const auto& [sprite, bits] : front) {
            if (!face.PickupsHide && pickup(sprite)) continue;
            if (face.Pixels.CountAnd(*bits) > 0) by.insert(CovererOf(sprite));
        }
        if (underPiles > 0) by.insert("money");
        worst.Covered = covered;
        worst.By.clear();
        for (const std::string& name : by) worst.By += (worst.By.empty() ? "" : " and ") + name;
    };
    bool moneyDone = false;
    auto money = [&] {
        for (const auto& [name, places] : piles_) {
            int own = 0, hidden = 0;
            double least = 2;
            for (const PilePlace& p : places) {
                const int h = Covered(p.Shape->Own, hiding, p.X, p.Y);
                const double share = double(p.Shape->OwnPixels - h) / p.Shape->OwnPixels;
                if (share < least) {
                    least = share;
                    own = p.Shape->OwnPixels;
                    hidden = h;
                }
            }
            keep(name, own, hidden);
        }
        moneyDone = true;
    };
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!moneyDone && layer->Sprite->Z() < kMoneyDepth) money();
        const Drawn drawn = Draw(*layer->Sprite, originX_, originY_);
        const bool underMoney = layer->Sprite->Z() < kMoneyDepth;
        if (!layer->Name.empty()) {
            int hidden = drawn.Own.CountAnd(hiding);
            if (underMoney) hidden += mostUnderPiles(drawn.Own.Minus(hiding));
            keep(layer->Name, drawn.Own.Count(), std::min(hidden, drawn.Own.Count()));
        }
        for (const FaceAt& face : faces_) {
            if (face.Sprite == layer->Sprite) keepFace(face, underMoney);
        }
        hiding.Add(drawn.Hiding);
        const Bits& any = HidingInAnyFrame(*layer->Sprite);
        faceHiding.Add(any);
        if (!pickup(layer->Sprite)) fixedHiding.Add(any);
        front.push_back({layer->Sprite, &any});
    }
    if (!moneyDone) money();
}

std::vector<VisibleObject> Room::Measure(bool& measured) {
    TRoom& room = house_.Room(row_, column_);
    const LevelInfo& level = LevelTable(pictures_.Level);
    room.RoomX = kRoomSize * column_;
    room.RoomY = kRoomSize * row_ + level.RoomYShift;
    originX_ = house_.ScrollX + room.RoomX;
    originY_ = house_.ScrollY + room.RoomY;

    std::set<engine::TSprite*> before;
    for (int i = 0; i < engine_.Count(); ++i) before.insert(engine_.Items(i));
    Random random(1);
    PlaceRoomObjects(house_, {engine_, pictures_, random}, row_, column_);
    // The left wall, drawn over the room as the game shows it with the thief inside.
    int wall = 0;
    if (column_ > 1) {
        const TRoom& left = house_.Room(row_, column_ - 1);
        wall = left.HasDoor ? (left.DoorOpen ? 2 : 1) : 0;
    } else {
        wall = row_ == house_.LastRow ? 3 : 4;
    }
    const int startX = level.ScrollX + kRoomSize * level.StartColumn;
    const int startY = level.ScrollY + kRoomSize * level.StartRow + level.RoomYShift;
    engine_.Add<TBackDoor>(pictures_, float(originX_ + level.BackDoorX - startX),
                           float(originY_ + 190 - startY), wall);
    for (int i = 0; i < engine_.Count(); ++i) {
        if (!before.count(engine_.Items(i))) mine_.push_back(engine_.Items(i));
    }

    std::vector<VisibleObject> objects;
    measured = true;
    // A sprite without a picture draws nothing; one whose picture cannot be read is not measured.
    for (engine::TSprite* sprite : mine_) {
        if (sprite->Visible && sprite->Image() != nullptr && !Decoded(sprite->Image())) {
            measured = false;
        }
    }
    if (measured) {
        FindFaces();
        // Each pile, in every place and picture it can take.
        shapes_.reserve(size_t(kMoneyKinds) * 2);
        for (int k = 0; k < kMoneyKinds; ++k) {
            if (!room.MoneyPresent[k] || room.MoneySprites[k] == nullptr ||
                room.MoneySprites[k]->Image() == nullptr) {
                continue;
            }
            engine::TSprite& sprite = *room.MoneySprites[k];
            std::vector<PilePlace> places;
            const size_t first = shapes_.size();
            for (int frame : k == 2 ? std::vector<int>{2, 3} : std::vector<int>{k}) {
                sprite.SetAnimPos(frame);
                shapes_.push_back(PileOf(sprite));
            }
            const MoneyScatter& s = kMoneyScatter[k];
            for (size_t shape = first; shape < shapes_.size(); ++shape) {
                for (int dx = 0; dx < s.DxSpread; ++dx) {
                    for (int dy = 0; dy < s.DySpread; ++dy) {
                        places.push_back({15 + s.Dx + dx, 20 + s.Dy + dy, &shapes_[shape]});
                    }
                }
            }
            piles_.push_back({"money " + std::to_string(k), std::move(places)});
        }
        // Every choice the furniture can take: the frame of a piece that may show either of
        // two, the height of one that may land lower; and the guard turned either way.
        std::vector<std::pair<engine::TSprite*, FurniturePiece>> pieces;
        const FurnitureLayout& layout = Furniture(room.InteriorType);
        for (int i = 0; i <= room.InteriorLast && i < 2; ++i) {
            pieces.push_back({room.Interiors[i], i == 0 ? layout.First : layout.Second});
        }
        std::map<std::string, double> worst;
        auto turns = [&] {
            Config(worst);
            if (room.HasGuard && room.GuardSprite != nullptr) {
                room.GuardSprite->MirrorX = !room.GuardSprite->MirrorX;
                Config(worst);
            }
        };
        auto choose = [&](auto&& self, size_t i) -> void {
            if (i == pieces.size()) return turns();
            engine::TSprite& sprite = *pieces[i].first;
            const FurniturePiece& piece = pieces[i].second;
            for (int frame : piece.Frame == kEitherFrame ? std::vector<int>{0, 1}
                                                         : std::vector<int>{piece.Frame}) {
                for (int dy = 0; dy < std::max(piece.DyRandom, 1); ++dy) {
                    sprite.SetAnimPos(frame);
                    sprite.SetY(float(originY_ + piece.Dy + dy));
                    self(self, i + 1);
                }
            }
        };
        choose(choose, 0);
        for (const auto& [name, share] : worst) objects.push_back({{row_, column_}, name, share});
    }
    for (engine::TSprite* sprite : mine_) sprite->Kill();
    engine_.RemoveDead();
    return objects;
}

}  // namespace

VisibleFigures MeasureVisible(const THouse& house, int level, engine::TImageListCollection& images,
                              engine::TOmegaSprite& engine) {
    VisibleFigures figures;
    auto copy = std::make_unique<THouse>(house);
    copy->ScrollX = copy->ScrollY = 0;
    figures.Measured = true;
    bool first = true;
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 1; column <= house.LastCol; ++column) {
            bool measured = false;
            Room room(*copy, row, column, level, images, engine);
            for (const VisibleObject& object : room.Measure(measured)) {
                if (first || object.Share < figures.Lowest.Share) figures.Lowest = object;
                first = false;
                if (object.Share < kVisibleShare) figures.Hidden.push_back(object);
            }
            for (FaceFigure& face : room.Faces()) figures.Faces.push_back(std::move(face));
            if (!measured) figures.Measured = false;
        }
    }
    if (!figures.Measured) figures = {};
    return figures;
}

}  // namespace world

// The sprite engine: the depth-ordered list, the passes over it and the freeing of dead sprites.
#include <algorithm>

#include "engine/sprite.h"

namespace engine {

TOmegaSprite::~TOmegaSprite() {
    while (!spriteList_.empty()) {
        TSprite* last = spriteList_.back();
        if (owned_.erase(last) == 0) Unlink(last);  // not ours to free
    }
}

TOmegaSprite::Pass::~Pass() {
    if (--engine.passDepth_ == 0 && engine.removePending_) {
        engine.removePending_ = false;
        engine.FreeDead();
    }
}

void TOmegaSprite::Insert(TSprite* sprite) {
    // Binary search: a sprite goes in front of every sprite of equal Z already in the list, so
    // among equal depths the newest is drawn first, behind the older ones.
    int lo = 0, hi = Count() - 1;
    while (hi >= lo) {
        int mid = (lo + hi) / 2;
        if (spriteList_[size_t(mid)]->Z() < sprite->Z())
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    spriteList_.insert(spriteList_.begin() + lo, sprite);
}

void TOmegaSprite::Reorder(TSprite* sprite) {
    auto found = std::find(spriteList_.begin(), spriteList_.end(), sprite);
    if (found != spriteList_.end()) spriteList_.erase(found);
    Insert(sprite);
}

void TOmegaSprite::Unlink(TSprite* sprite) {
    std::erase(spriteList_, sprite);
    std::erase(deadList_, sprite);
}

void TOmegaSprite::MoveAll(float step) {
    Pass pass(*this);
    const int count = Count();
    for (int i = 0; i < count && i < Count(); ++i) spriteList_[size_t(i)]->Move(step);
}

void TOmegaSprite::DrawAll() {
    Pass pass(*this);
    const int count = Count();
    for (int i = 0; i < count && i < Count(); ++i) spriteList_[size_t(i)]->Draw();
}

void TOmegaSprite::CheckAllCollisions() {
    Pass pass(*this);
    const int count = Count();
    for (int i = 0; i < count && i < Count(); ++i) {
        for (int j = i + 1; j < Count(); ++j) {
            TSprite* a = spriteList_[size_t(i)];
            TSprite* b = spriteList_[size_t(j)];
            if (a->Collidable && b->Collidable) a->CheckCollision(*b);
        }
    }
}

void TOmegaSprite::RemoveDead() {
    if (passDepth_ > 0) {
        removePending_ = true;
        return;
    }
    FreeDead();
}

void TOmegaSprite::FreeDead() {
    while (!deadList_.empty()) {
        TSprite* last = deadList_.back();
        if (owned_.erase(last) == 0) Unlink(last);  // its destructor unlinks an owned sprite
    }
}

TSprite* TOmegaSprite::Items(int i) const {
    return i >= 0 && i < Count() ? spriteList_[size_t(i)] : nullptr;
}

}  // namespace engine

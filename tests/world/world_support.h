// What the house-world tests share: pictures of the right sizes without pixels, the six houses
// read from their sources, and a scene of sprite engine, pictures and random generator.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/image_list.h"
#include "engine/sprite.h"
#include "platform/headless.h"
#include "world/construction.h"
#include "world/house.h"

namespace worldtest {

// Every picture a house uses, at the sizes the game's pictures are drawn to, frames in a row.
void AddHousePictures(engine::TImageListCollection& images);

// levels/house<n>.txt, parsed; fails the test if it does not parse.
std::unique_ptr<world::THouse> HouseFromSource(int n);

// Writes the six houses, compiled from their sources, into <dir>/Data.
void WriteLevelFiles(const std::string& dir);

// A fresh directory for one test's files, this process's own.
std::string TempDir(const std::string& name);

std::vector<uint8_t> ReadBytes(const std::string& path);

struct Scene {
    platform::HeadlessPlatform Screen;
    engine::TOmegaImageList Library{&Screen};
    engine::TImageListCollection& Images = Library.ImageList;
    engine::TOmegaSprite Engine{Screen};
    world::Random Rng{12345};
    world::THouse House;

    Scene() { AddHousePictures(Images); }
    world::WorldContext Context(int level) { return {Engine, {Images, level}, Rng}; }
    // Trades the stand-in pictures for the game's own, with their textures, so that contacts
    // can be tested pixel by pixel. False when the data builder has not made them yet.
    bool UseGamePictures();
};

}  // namespace worldtest

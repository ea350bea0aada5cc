#include "world/level_figures.h"

#include "world/level_table.h"

namespace world {

Figures FiguresFromImages(const engine::TImageListCollection& images, int level) {
    Figures figures;
    auto take = [&](const char* name, int& width) {
        if (const engine::TImageListItem* image = images.FindImage(name)) {
            if (image->TileWidth > 0) width = image->TileWidth;
        }
    };
    take("vor_idet", figures.Thief);
    take("level1stairs", figures.Stairs);
    take(LevelTable(level).LiftImage, figures.Lift);
    take("keys", figures.Key);
    take("money", figures.Money);
    take("seif", figures.Safe);
    take("priztime", figures.TimePrize);
    take("prizlife", figures.LifePrize);
    take("laser", figures.Laser);
    return figures;
}

}  // namespace world

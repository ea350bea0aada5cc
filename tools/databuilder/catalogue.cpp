#include "catalogue.h"

namespace databuilder {

std::vector<Art> Catalogue() {
    std::vector<Art> arts;
    AddGlyphSheet(arts);  // must stay image 0: the bitmap font reads it by index
    AddThief(arts);
    AddHouses(arts);
    AddFurniture(arts);
    AddObjects(arts);
    AddScreens(arts);
    AddButtons(arts);
    AddHelp(arts);
    AddClues(arts);
    AddSigns(arts);
    return arts;
}

}  // namespace databuilder

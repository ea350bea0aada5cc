// Every picture of the game's image library, in file order, and the drawings the pictures
// share (the help pages and the title show the same thief, keys and guards as the game).
#pragma once

#include <vector>

#include "art.h"

namespace databuilder {

std::vector<Art> Catalogue();

void AddGlyphSheet(std::vector<Art>& arts);  // image 0, the edit fields' font
void AddThief(std::vector<Art>& arts);
void AddHouses(std::vector<Art>& arts);   // walls, doors, back doors, surroundings, stairs, lifts
void AddObjects(std::vector<Art>& arts);  // keys, money, safe, prizes, guards...
void AddScreens(std::vector<Art>& arts);  // full-screen pictures, dialogs, panel
void AddButtons(std::vector<Art>& arts);  // menu buttons, cursors, edit fields, logos
void AddHelp(std::vector<Art>& arts);     // the three help pages and the quick help
void AddClues(std::vector<Art>& arts);    // the lock plates and the light under a guard's door
void AddSigns(std::vector<Art>& arts);    // the houses' signs on the intro's street

// Each house's own furniture: a wide and a thin picture per house.
void AddFurniture(std::vector<Art>& arts);

void DrawThiefStanding(cairo_t* cr);
void DrawThiefWalking(cairo_t* cr, int frame);
void DrawKey(cairo_t* cr, int key);  // in a geo::kKeyW x geo::kKeyH tile
void DrawMoney(cairo_t* cr, int kind);
void DrawGuard(cairo_t* cr, int frame);
void DrawSafe(cairo_t* cr);
void DrawPrizeTime(cairo_t* cr, int frame);
void DrawPrizeLife(cairo_t* cr, int frame);
void DrawLaser(cairo_t* cr, int frame);
void DrawSiren(cairo_t* cr, int frame, bool alarm);
void DrawStairs(cairo_t* cr, int frame);
void DrawLift(cairo_t* cr, int level, int frame);
void DrawDoor(cairo_t* cr, int level, int frame);
void DrawRoom(cairo_t* cr, int level, int frame);
void DrawCat(cairo_t* cr, int frame);
void DrawHeart(cairo_t* cr, int frame);  // in a geo::kHeartSide square
void DrawKeysBoardWithKeys(cairo_t* cr);

}  // namespace databuilder

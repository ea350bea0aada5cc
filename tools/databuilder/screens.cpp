// The screens: full-screen pictures, the dialogs the game writes on, the tables and the status
// panel. Positions in comments are where the game draws each picture and what it draws over it.
#include <cmath>
#include <string>

#include "catalogue.h"
#include "figure.h"
#include "geometry.h"
#include "scenery.h"

namespace databuilder {
namespace {

constexpr int W = geo::kScreenW, H = geo::kScreenH;

TextStyle Style(double size, Color fill, Align align = Align::Center) {
    TextStyle t;
    t.Size = size;
    t.Fill = fill;
    t.Alignment = align;
    return t;
}

// A thief seen against the sky, sack and all.
void Silhouette(cairo_t* cr, double x, double y, double scale, int frame) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_push_group(cr);
    DrawThiefWalking(cr, frame);
    cairo_pattern_t* figure = cairo_pop_group(cr);
    Set(cr, Hex(0x05060E));
    cairo_mask(cr, figure);
    cairo_pattern_destroy(figure);
    cairo_restore(cr);
}

// ---- Title: at (0, 0); the game draws nothing over it.
void TitleScreen(cairo_t* cr) {
    NightSky(cr, W, H, kNight, Hex(0x2A3A6A), 320, 1);
    Moon(cr, 610, 150, 70);
    Rooftops(cr, -20, 820, 470, 80, 190, Hex(0x141A38), 0.18, 21);
    Rooftops(cr, -20, 820, 600, 90, 200, Hex(0x0A0D20), 0.25, 22);
    // The thief crossing the moon on the ridge of the nearest roof.
    const Color nearest = Hex(0x080A1A);
    cairo_move_to(cr, 440, 340);
    cairo_line_to(cr, 470, 262);
    cairo_line_to(cr, 730, 262);
    cairo_line_to(cr, 760, 340);
    cairo_close_path(cr);
    Set(cr, nearest);
    cairo_fill(cr);
    FillRect(cr, 452, 338, 296, 262, nearest);
    FillRect(cr, 640, 226, 18, 40, nearest);  // chimney
    Rng windows(23);
    for (double y = 370; y < 590; y += 44)
        for (double x = 476; x < 730; x += 46)
            if (windows.Int(3) == 0) FillRect(cr, x, y, 16, 22, WithAlpha(kWindow, 0.8));
    Silhouette(cr, 560, 262 - 115 * 1.1 + 4, 1.1, 2);

    TextStyle title = Style(150, kGold);
    title.Outline = 5;
    title.OutlineColor = Hex(0x3A2506);
    title.Shadow = true;
    title.LetterSpacing = 6;
    Glow(cr, 300, 120, 260, Hex(0xFFCC40, 0.12));
    Text(cr, "QUORVEL", 300, 30, title);
    TextStyle tag = Style(32, kCream);
    tag.Shadow = true;
    Text(cr, "Six houses. One night. Don't wake the guards.", 300, 210, tag);
    Glow(cr, 400, 556, 150, Hex(0x000000, 0.6));
    TextStyle press = Style(30, Hex(0xFFE9A8));
    press.Shadow = true;
    Text(cr, "Press any key", 400, 536, press);
}

// ---- Menu background: at (0, 0). The buttons stand at x 280..600, y 100..510, the key
// cursor at x 60..260 and its beam up to the buttons; the logos at (5, 540) and (660, 520).
// The quit card (240..580 x 40..580) stands over the middle, so the name stays right of it.
void MenuBack(cairo_t* cr) {
    NightSky(cr, W, H, kNight, Hex(0x1E2A52), 240, 2);
    Moon(cr, 700, 80, 40);
    Rooftops(cr, -20, 820, 600, 60, 170, Hex(0x0E1330), 0.2, 31);
    // A soft light at the left, where the key cursor shines from.
    Glow(cr, 160, 300, 260, Hex(0x2A3560, 0.5));
    TextStyle head = Style(46, kGold);
    head.Outline = 2;
    head.OutlineColor = Hex(0x3A2506);
    head.Shadow = true;
    // Within x 748, where the help and score pages end, so no letter peeks out beside them.
    Text(cr, "QUORVEL", 680, 134, head);
}

// ---- House intro: at (0, 0); "okna" lights house N's windows, the thief stands at its door,
// "Level N" is written at (300, 260) and "press enter to start" centred at y 560. The road
// (y 505..600) is kept plain: the intro names the house there, a shop, a bank or a museum.
void Choose(cairo_t* cr) {
    DrawStreet(cr);
    TextStyle caption = Style(36, kCream);
    caption.Shadow = true;
    Text(cr, "Tonight's round", 400, 14, caption);
}

void Okna(cairo_t* cr, int frame) { StreetWindows(cr, frame, true); }

// ---- Results: full-screen pictures that stand alone for a moment, then under the score card
// ("yourscoreis" at (240, 40), 340 x 540). Everything that must be read lies beside the card:
// the headline in the left column (x 0..236), the line under it in the right one (584..800).
constexpr double kLeftColumn = 118, kRightColumn = 692, kColumnWrap = 196;

// A headline of two lines, left of the card.
void SideTitle(cairo_t* cr, const char* first, const char* second, double y, double size) {
    Title(cr, first, kLeftColumn, y, size);
    Title(cr, second, kLeftColumn, y + size * 1.05, size);
}

// A few words right of the card.
void SideLine(cairo_t* cr, const char* text, double y) {
    TextStyle t = Style(28, kCream);
    t.Shadow = true;
    t.Wrap = kColumnWrap;
    Text(cr, text, kRightColumn - kColumnWrap / 2, y, t);
}

void GameComplete(cairo_t* cr) {
    VGradient(cr, 0, 0, W, H, Hex(0x1A2450), Hex(0xE8925A));
    Glow(cr, 400, 600, 420, Hex(0xFFD89A, 0.55));
    // The sun coming up behind the roofs, in the middle that the card covers later.
    FillEllipse(cr, 410, 560, 120, 120, Hex(0xFFE2A0, 0.9));
    Rooftops(cr, -20, 820, 600, 120, 230, Hex(0x1A1428), 0.05, 41);
    SideTitle(cr, "All six", "houses!", 40, 64);
    SideLine(cr, "The sun comes up on a perfect night's work.", 60);
    // Sacks of loot on the roofs either side.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 110 : 690;
        for (int i = 0; i < 3; ++i) {
            const double sx = x + (i - 1) * 46, sy = 470 - (i == 1) * 20;
            FillEllipse(cr, sx, sy, 26, 32, Hex(0xB89B6C));
            FillEllipse(cr, sx, sy - 32, 8, 6, Hex(0x8C7047));
            Text(cr, "$", sx, sy - 18, Style(28, Hex(0x5E4A2C)));
        }
    }
    Silhouette(cr, 340, 290, 1.3, 0);
}

void Lose(cairo_t* cr) {
    FillRect(cr, 0, 0, W, H, Hex(0x08080E));
    // Police lights either side.
    Glow(cr, 60, 120, 360, Hex(0xFF2020, 0.45));
    Glow(cr, 740, 120, 360, Hex(0x2050FF, 0.45));
    Rooftops(cr, -20, 820, 600, 100, 220, Hex(0x0C0C16), 0.1, 51);
    SideTitle(cr, "Busted", "tonight!", 60, 70);
    SideLine(cr, "The night is over. The loot goes back.", 80);
    // The bars of a cell window in the middle, where the card comes.
    FillRect(cr, 260, 170, 300, 300, Hex(0x15151E));
    for (int i = 0; i < 7; ++i) {
        const double x = 272 + i * 42;
        FillRect(cr, x, 170, 12, 300, Hex(0x4A4E5A));
        FillRect(cr, x + 2, 170, 4, 300, Hex(0x7A808E));
    }
    FillRect(cr, 254, 164, 312, 14, Hex(0x4A4E5A));
    FillRect(cr, 254, 462, 312, 14, Hex(0x4A4E5A));
}

// ---- The safe opened: at (0, 0) over the whole screen; from the end of the sequence the
// level-complete card (230..570 x 40..560) stands over its middle, so the headline and the
// coins are left and right of it.
void SafeOpen(cairo_t* cr) {
    VGradient(cr, 0, 0, W, H, Hex(0x1A1208), Hex(0x3A2810));
    Glow(cr, 400, 330, 420, Hex(0xFFD36B, 0.55));
    Rng rng(71);
    for (int i = 0; i < 140; ++i) {
        const double x = rng.Uniform(0, W), y = rng.Uniform(380, H);
        FillEllipse(cr, x, y, 14, 5, Hex(0xB8902E));
        FillEllipse(cr, x, y - 2, 14, 5, Hex(0xF2C94C));
    }
    // The safe, open, its door swung to the left.
    FillRound(cr, 290, 170, 220, 250, 10, Hex(0x3E4A46));
    FillRound(cr, 310, 190, 180, 210, 6, Hex(0x1A1408));
    Glow(cr, 400, 300, 120, Hex(0xFFE08A, 0.8));
    for (int i = 0; i < 4; ++i) {
        FillRect(cr, 330 + i * 36, 330, 30, 24, Hex(0xC9962A));
        FillRect(cr, 334 + i * 36, 332, 22, 7, Hex(0xFFE08A));
    }
    cairo_move_to(cr, 290, 170);
    cairo_line_to(cr, 240, 130);
    cairo_line_to(cr, 240, 470);
    cairo_line_to(cr, 290, 420);
    cairo_close_path(cr);
    Set(cr, Hex(0x55645E));
    cairo_fill(cr);
    FillEllipse(cr, 262, 300, 12, 26, Hex(0xC9CFC8));
    Title(cr, "The safe", 114, 60, 60);
    Title(cr, "is open!", 114, 122, 60);
    Title(cr, "$ $ $", 114, 250, 56);
    Title(cr, "$ $ $", 686, 250, 56);
    Title(cr, "Jackpot", 686, 60, 60);
}

// ---- Dialog cards, 340 x 540 at (240, 40). Yes at card (80, 460), no at (170, 350), each
// 130 x 56; the key cursor at (215..295, 475..515) or (80..160, 355..395). Writing stays above
// y 330.
constexpr int kCardW = 340, kCardH = 540;

void Card(cairo_t* cr, const char* title, const char* line1, const char* line2) {
    PaperCard(cr, 0, 0, kCardW, kCardH, title);
    TextStyle t = Style(28, kInk);
    t.Wrap = kCardW - 70;
    t.Alignment = Align::Center;
    Text(cr, line1, 34, 110, t);
    if (line2) {
        t.Size = 22;
        t.Fill = Hex(0x5A5044);
        Text(cr, line2, 34, 230, t);
    }
}

// Both the quit question of the main menu and the in-game menu show this card.
void ExitTheGame(cairo_t* cr) {
    Card(cr, "Call it a night?", "Do you really want to stop here?",
         "A game in progress ends without a score.");
}

void ClearScores(cairo_t* cr) {
    Card(cr, "Clear?", "Wipe the high-score table clean?", "All ten places go back to Anonymous.");
}

// The score is written centred on screen x 410 (card 170) at y 220 (card 180) in dark grey;
// the name field "editname" lies at (308, 488), card (68, 448), 204 x 48.
void YourScore(cairo_t* cr) {
    PaperCard(cr, 0, 0, kCardW, kCardH, "Your score");
    Text(cr, "tonight's loot comes to", 168, 100, Style(24, Hex(0x5A5044)));
    // A chalk box around where the score is written.
    StrokeRound(cr, 60, 165, 216, 64, 10, 2, Hex(0x8C7450, 0.8));
    Text(cr, "points", 168, 236, Style(24, Hex(0x5A5044)));
    Line(cr, 40, 300, 296, 300, 1.5, Hex(0x8C7450, 0.5));
    TextStyle t = Style(24, kInk);
    t.Wrap = kCardW - 80;
    Text(cr, "Sign the job with your name: up to ten letters (Latin or Cyrillic), digits or signs.",
         40, 312, t);
    Text(cr, "Arrows, Home, End and Del edit it; no \"|\".", 168, 446 - 24,
         Style(17, Hex(0x7A6A54)));
    Text(cr, "Enter when done", 168, 502, Style(20, Hex(0x7A6A54)));
}

void SendScore(cairo_t* cr) {
    Card(cr, "Send it?", "Send your score to the online high-score table?",
         "Yes sends it now, No keeps it here.");
}

// ---- Level complete: 340 x 520 at (230, 40). The game writes the score at (370, 360), card
// (140, 320), and the time left at (370, 457), card (140, 417), in the countdown's colour. The
// last house's card says the night is over instead of sending him on.
void LevelComplete(cairo_t* cr, bool last) {
    PaperCard(cr, 0, 0, 340, 520, "House done!");
    // A small open safe.
    FillRound(cr, 120, 90, 96, 110, 6, Hex(0x3E4A46));
    FillRound(cr, 130, 100, 76, 90, 4, Hex(0x1A1408));
    Glow(cr, 168, 150, 50, Hex(0xFFE08A, 0.8));
    for (int i = 0; i < 3; ++i) FillRect(cr, 136 + i * 24, 160, 20, 14, Hex(0xD9A63A));
    cairo_move_to(cr, 120, 90);
    cairo_line_to(cr, 80, 76);
    cairo_line_to(cr, 80, 214);
    cairo_line_to(cr, 120, 200);
    cairo_close_path(cr);
    Set(cr, Hex(0x55645E));
    cairo_fill(cr);
    Text(cr, "The safe gave up its secrets.", 168, 230, Style(22, Hex(0x5A5044)));
    Text(cr, "Score", 126, 322, Style(28, Hex(0x5A5044), Align::Right));
    Text(cr, "Time left", 126, 419, Style(28, Hex(0x5A5044), Align::Right));
    StrokeRound(cr, 134, 312, 180, 52, 8, 1.5, Hex(0x8C7450, 0.7));
    StrokeRound(cr, 134, 409, 180, 52, 8, 1.5, Hex(0x8C7450, 0.7));
    Text(cr, "Every second left: 5 points.", 168, 372, Style(18, Hex(0x7A6A54)));
    Text(cr, last ? "Enter: the night's work is done" : "Enter: on to the next house", 168, 474,
         Style(22, kInk));
}

// ---- Pause: at (140, 210) over the dimmed house.
void Pause(cairo_t* cr) {
    PaperCard(cr, 0, 0, 370, 180, "");
    Title(cr, "Paused", 183, 24, 62);
    Text(cr, "P, F1 or Esc to carry on", 183, 112, Style(26, kInk));
}

// ---- Time's up: at (230, 220).
void TimesUp(cairo_t* cr) {
    FillRound(cr, 6, 8, 296, 156, 14, Hex(0x000000, 0.45));
    FillRound(cr, 0, 0, 296, 156, 14, Hex(0x8E1A1A));
    StrokeRound(cr, 4, 4, 288, 148, 11, 2, Hex(0xFFD0C0));
    TextStyle t = Style(60, Hex(0xFFF0E0));
    t.Shadow = true;
    Text(cr, "Time's up!", 148, 10, t);
    Text(cr, "Sirens in the street...", 148, 82, Style(24, Hex(0xFFD0C0)));
    Text(cr, "press any key", 148, 116, Style(20, Hex(0xFFB0A0)));
}

// ---- Options: at (20, 20), 760 x 470. The toggles stand at screen (620, 140), (620, 225),
// (620, 310) (rows centred near y 175, 260, 345), the text field "Edit" at (458, 384); the key
// cursor takes x 420..620 on the toggle rows and 330..450 on the field's row, so the labels
// end before screen x 320.
void Options(cairo_t* cr) {
    DarkPanel(cr, 0, 0, 760, 470);
    Title(cr, "Options", 380, 16, 56);
    const struct {
        const char* label;
        const char* hint;
        double y;  // screen y of the row's middle
    } rows[] = {
        {"Full screen", "applies when you press Apply", 175},
        {"Music", "the tunes", 260},
        {"Sound effects", "doors, keys, sirens", 345},
        {"Your motto", "sent with your online scores", 410},
    };
    for (const auto& r : rows) {
        TextStyle t = Style(32, kCream, Align::Left);
        Text(cr, r.label, 40, r.y - 20 - 30, t);
        Text(cr, r.hint, 42, r.y - 20 + 4, Style(18, Hex(0x9AA4C0), Align::Left));
        Line(cr, 40, r.y - 20 + 30, 280, r.y - 20 + 30, 1, Hex(0xC9A24A, 0.35));
    }
}

// ---- High scores: at (53, 0), 694 x 490. Names are written centred on screen x 360 (card
// 307), scores on x 625 (card 572), white, from y 135 in steps of 34.
void HighScores(cairo_t* cr) {
    DarkPanel(cr, 0, 0, 694, 490);
    // Left of where the clear question's card (screen x 240..580 from y 40) stands.
    TextStyle title = Style(44, kGold, Align::Left);
    title.Outline = 2;
    title.OutlineColor = Hex(0x3A2506);
    title.Shadow = true;
    Text(cr, "High scores", 26, 14, title);
    Text(cr, "Name", 307, 92, Style(22, Hex(0xC9A24A)));
    Text(cr, "Score", 572, 92, Style(22, Hex(0xC9A24A)));
    for (int i = 0; i < 10; ++i) {
        const double y = 135 + 34 * i;
        if (i % 2 == 0) FillRound(cr, 24, y + 3, 642, 32, 6, Hex(0xFFFFFF, 0.06));
        Text(cr, std::to_string(i + 1) + ".", 80, y + 4, Style(30, Hex(0xC9A24A), Align::Right));
    }
    // A medal beside the best.
    FillEllipse(cr, 110, 154, 10, 10, Hex(0xF2C94C));
    FillEllipse(cr, 110, 154, 6, 6, Hex(0xD9A63A));
}

// ---- Status panel: at (650, 0), 150 x 600. The game writes Lives, money and the house number in
// white centred on screen x 720 (panel 70) from y 180, 264, 350 (their digits 4..26 px below);
// the key icons go to (14 + 32 i, 390), 30 x 40; the countdown is written from (690, 510)
// (panel 40) in dark grey, red near the end. The house's box ends a few pixels above the key
// slots, so the keys' name plate hangs below their tray, and the clock's casing carries its own.
void Panel(cairo_t* cr) {
    VGradient(cr, 0, 0, 150, 600, Hex(0x1B2238), Hex(0x0E1222));
    FillRect(cr, 0, 0, 4, 600, Hex(0xC9A24A));
    FillRect(cr, 4, 0, 2, 600, Hex(0x000000, 0.4));
    // The game's name and a moon.
    Moon(cr, 75, 46, 24);
    Title(cr, "QUORVEL", 75, 78, 30);
    const Color label = Hex(0xC9A24A);
    auto box = [&](const char* name, double y) {
        Text(cr, name, 75, y - 30, Style(21, label));
        FillRound(cr, 16, y - 1, 118, 34, 8, Hex(0x000000, 0.45));
        StrokeRound(cr, 16, y - 1, 118, 34, 8, 1.2, Hex(0xC9A24A, 0.5));
    };
    box("Lives", 180);
    box("Loot", 264);
    box("House", 350);
    // The key tray: four slots, each showing which colour goes there, and the tray's name plate.
    FillRound(cr, 9, 386, 136, 48, 6, Hex(0x000000, 0.25));
    StrokeRound(cr, 9, 386, 136, 48, 6, 1.2, Hex(0xC9A24A, 0.5));
    static const Color colours[] = {Hex(0xF2C94C), Hex(0xE5484D), Hex(0x4C8DF2), Hex(0x45C27A)};
    for (int i = 0; i < 4; ++i) {
        const double x = 14 + 32 * i;
        FillRound(cr, x - 1, 389, 32, 42, 5, Hex(0x000000, 0.45));
        StrokeRound(cr, x - 1, 389, 32, 42, 5, 1.2, WithAlpha(colours[i], 0.6));
        FillEllipse(cr, x + 15, 400, 4, 4, WithAlpha(colours[i], 0.3));
    }
    FillRound(cr, 45, 433, 60, 24, 5, Hex(0x2A2418));
    StrokeRound(cr, 45, 433, 60, 24, 5, 1.2, Hex(0xC9A24A, 0.7));
    Text(cr, "Keys", 75, 434, Style(19, label));
    // The clock the time is written on, its name on its casing.
    FillRound(cr, 22, 470, 106, 78, 10, Hex(0x5A4A2A));
    StrokeRound(cr, 22, 470, 106, 78, 10, 1.2, Hex(0xC9A24A, 0.6));
    Text(cr, "Time", 75, 473, Style(19, Hex(0xF2E6C8)));
    FillRound(cr, 25, 500, 100, 45, 8, Hex(0xE8E2CC));
}

// ---- Edit fields: "Edit" on the options (white writing), "editname" on the score card
// (dark grey writing). The text starts 3 pixels in, centred up and down.
void EditField(cairo_t* cr, double w, double h, bool light) {
    if (light) {
        FillRound(cr, 0, 0, w, h, 6, Hex(0x8C7450));
        FillRound(cr, 2, 2, w - 4, h - 4, 5, Hex(0xFFFBEE));
        FillRect(cr, 8, h - 9, w - 16, 1.5, Hex(0x7A9ACC, 0.5));
    } else {
        FillRound(cr, 0, 0, w, h, 6, Hex(0xC9A24A));
        FillRound(cr, 2, 2, w - 4, h - 4, 5, Hex(0x070A18));
        VGradient(cr, 2, 2, w - 4, 10, Hex(0x000000, 0.5), Hex(0x000000, 0));
    }
}

}  // namespace

void AddScreens(std::vector<Art>& arts) {
    auto full = [&](const char* name, void (*draw)(cairo_t*)) {
        arts.push_back({name, W, H, 1, [draw](cairo_t* cr, int) { draw(cr); }});
    };
    auto picture = [&](const char* name, int w, int h, void (*draw)(cairo_t*)) {
        arts.push_back({name, w, h, 1, [draw](cairo_t* cr, int) { draw(cr); }});
    };
    full("back_first", TitleScreen);
    full("mainback", MenuBack);
    full("scr_choose", Choose);
    arts.push_back({"okna", kOknaW, kOknaH, 6, Okna});
    full("gamecompl", GameComplete);
    full("lose", Lose);
    full("seiftake", SafeOpen);
    picture("scr_ExitTheGame", kCardW, kCardH, ExitTheGame);
    picture("scr_clearhiscr", kCardW, kCardH, ClearScores);
    picture("yourscoreis", kCardW, kCardH, YourScore);
    picture("scr_send", kCardW, kCardH, SendScore);
    picture("scr_levcompl", 340, 520, [](cairo_t* cr) { LevelComplete(cr, false); });
    picture("scr_lastlevcompl", 340, 520, [](cairo_t* cr) { LevelComplete(cr, true); });
    picture("pause", 370, 180, Pause);
    picture("timesup", 300, 160, TimesUp);
    picture("scr_opt", 760, 470, Options);
    picture("scr_hiscr", 694, 490, HighScores);
    picture("panel", geo::kPanelW, H, Panel);
    picture("Edit", 210, 52, [](cairo_t* cr) { EditField(cr, 210, 52, false); });
    picture("editname", 204, 48, [](cairo_t* cr) { EditField(cr, 204, 48, true); });
}

}  // namespace databuilder

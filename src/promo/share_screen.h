// The exit promotion screen: one last page of picture buttons, described by wdata/config.ini,
// shown when the player quits. Each link button opens a link file; the exit button stays
// inactive while a countdown runs and closes the window afterwards; the arrows choose a button,
// Enter or Space presses it and Escape presses the exit button. Without a complete description
// the game closes at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace app {
class TForm1;
}
namespace engine {
class TOmegaImageList;
class TOmegaFont;
}  // namespace engine

namespace promo {

class DescriptionReader;

inline constexpr const char* DescriptionFile = "wdata\\config.ini";
// The exit button's link.
inline constexpr const char* ExitLink = "exit";
// The countdown's number steps down every this many frames.
inline constexpr int32_t FramesPerCount = 100;
// The most counts a description may ask for: (37 - 1) x 100 frames, 30 seconds of waiting.
inline constexpr int64_t MostCounts = 37;

// One picture button of the page (not a window control).
class TButton {
public:
    int32_t HoverX = 0, HoverY = 0;
    // The normal picture's place and the clickable rectangle, both edges included.
    int32_t NormalX = 0, NormalY = 0, ClickWidth = 0, ClickHeight = 0;
    int32_t InactiveX = 0, InactiveY = 0;
    std::string NormalPicture, HoverPicture, InactivePicture;
    std::string Link;  // a link file, or ExitLink
    // Indices in the page's image library; -1 when not loaded.
    int NormalImage = -1, HoverImage = -1, InactiveImage = -1;
    bool Hovered = false;
    bool Active = true;  // the exit button waits for the countdown

    bool Contains(int x, int y) const {
        // Wide sums: a damaged description may give any 32-bit size.
        return x >= NormalX && x <= int64_t(NormalX) + ClickWidth && y >= NormalY &&
               y <= int64_t(NormalY) + ClickHeight;
    }
    bool IsExit() const { return Link == ExitLink; }
};

class TShareScreen {
public:
    bool Enabled = true;  // the description was complete and every file it names exists
    int32_t ButtonCount = 0;
    std::vector<TButton> Buttons;  // in file order; the last is the exit button
    std::string BackgroundFile;
    int BackgroundImage = -1;
    int32_t Countdown = 0;  // frames left before the exit button becomes active
    int32_t CountdownX = 0, CountdownY = 0;
    std::array<int32_t, 3> CountdownColor{};
    bool UseFontSize = false;
    int32_t FontSize = 0;

    // Reads the description (from the working directory); a damaged one switches the page off,
    // and its reason is returned (empty when there was nothing to tell).
    std::string Load();
    // Puts the description's next picture into `pictures`: one at a time, so that none of the
    // page's pictures, made behind the title, holds up a frame. False once none is left. A picture
    // that cannot be read switches the page off and gives its reason in `error`.
    bool LoadNextPicture(engine::TOmegaImageList& pictures, std::string& error);
    // The countdown's face, size and colour.
    void SetCountdownFont(engine::TOmegaFont& font) const;

    // One frame of the page: the countdown, the hover flags, the pictures, the mouse pointer and
    // the number.
    void Frame(app::TForm1& form);
    // The left mouse button: every hovered button acts, in file order.
    void MouseDown(app::TForm1& form);
    // The button the keys chose (the arrows move among them), -1 while the mouse points.
    int Chosen = -1;

private:
    void ReadButton(DescriptionReader& reader, bool last);
    void Press(app::TForm1& form, const TButton& button) const;
    void TakeKeys(app::TForm1& form, int mouseX, int mouseY);
    int mouseX_ = -1, mouseY_ = -1;
    // The path when it names an existing file; otherwise the page is switched off.
    std::string RequireFile(std::string path);
    int AddPicture(engine::TOmegaImageList& pictures, const std::string& path, std::string& error);
    // The pictures the description names, in file order, each with the index it fills.
    std::vector<std::pair<const std::string*, int*>> PictureSlots();

    size_t loaded_ = 0;  // of PictureSlots()
};

// Makes the page and reads its description; a damaged description is shown in a message box.
void CreateShareScreen(app::TForm1& form);
// Loads the page's next picture; false once none is left. A damaged picture is shown once in a
// message box.
bool LoadShareScreenPicture(app::TForm1& form);

}  // namespace promo

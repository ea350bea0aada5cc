/*
 * Runs the exit page from its description to its last click. CreateShareScreen reads the
 * description through a DescriptionReader that shares the Enabled flag, so any bad line, missing
 * file or unreadable picture switches the whole page off. LoadShareScreenPicture follows it,
 * loading one picture per call into the form's ShareList. Frame then runs each frame: it counts
 * down, lets keys choose or press buttons, draws, and activates the exit button when the count is
 * done; MouseDown presses the buttons the last Frame marked hovered.
 */
#include "promo/share_screen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "app/form.h"
#include "app/startup.h"
#include "engine/font.h"
#include "engine/image_list.h"
#include "platform/outside_file.h"
#include "platform/platform.h"
#include "promo/description.h"
#include "records/links.h"

namespace promo {

namespace {

constexpr const char* CountdownFace = "Verdana";
// The description is a few dozen short lines.
constexpr size_t MaxDescriptionBytes = 64 * 1024;
// A damaged description must not ask for a font larger than the screen.
constexpr int32_t MaxFontSize = 400;

// Halves go to the even neighbour; a damaged description's far-off place stays in range.
int RoundHalfEven(double value) {
    // nearbyint rounds in the current mode, to nearest-even by default; the clamp keeps the cast
    // to int defined for huge values.
    return static_cast<int>(std::clamp(std::nearbyint(value), double(INT_MIN), double(INT_MAX)));
}

uint8_t ColorPart(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

void Tell(app::TForm1& form, const std::string& error) {
    // An empty error, such as a missing description gives, shows nothing.
    if (error.empty()) return;
    platform::Log(error);
    form.Platform.MessageBox(error, "Error", platform::MessageButtons::Ok,
                             platform::MessageIcon::Error);
}

}  // namespace

std::string TShareScreen::RequireFile(std::string path) {
    std::error_code ignored;
    // The file is checked through GamePath but the path is returned as written; the error_code
    // overload keeps a bad path from throwing, and the empty path of a missing line fails too.
    if (path.empty() || !std::filesystem::is_regular_file(platform::GamePath(path), ignored))
        Enabled = false;
    return path;
}

void TShareScreen::ReadButton(DescriptionReader& reader, bool last) {
    TButton button;
    // Each button reads a hover line, a normal line and, for the last, an inactive line, then its
    // normal and hover pictures, then either the inactive picture or a link file.
    const std::vector<int32_t> hover = reader.ReadNumbers(4);  // two numbers unused
    button.HoverX = hover[0];
    button.HoverY = hover[1];
    const std::vector<int32_t> normal = reader.ReadNumbers(4);
    button.NormalX = button.InactiveX = normal[0];
    button.NormalY = button.InactiveY = normal[1];
    button.ClickWidth = normal[2];
    button.ClickHeight = normal[3];
    if (last) {
        const std::vector<int32_t> inactive = reader.ReadNumbers(4);  // two numbers unused
        button.InactiveX = inactive[0];
        button.InactiveY = inactive[1];
    }
    button.NormalPicture = RequireFile(reader.ReadString());
    button.HoverPicture = RequireFile(reader.ReadString());
    if (last) {
        button.InactivePicture = RequireFile(reader.ReadString());
        // The last button always becomes the exit button, whatever its lines say, and starts
        // inactive.
        button.Link = ExitLink;
        button.Active = false;
    } else {
        button.InactivePicture = button.NormalPicture;
        button.Link = RequireFile(reader.ReadString());
    }
    Buttons.push_back(std::move(button));
}

std::string TShareScreen::Load() {
    std::string bytes, why;
    switch (platform::ReadOutsideFile(DescriptionFile, MaxDescriptionBytes, bytes, why)) {
        case platform::FileRead::Ok:
            break;
        // A missing description only turns the page off, so the window later closes without a
        // message.
        case platform::FileRead::Missing:
            Enabled = false;
            return {};
        case platform::FileRead::NotAFile:
        case platform::FileRead::TooLarge:
        case platform::FileRead::Failed:
            Enabled = false;
            return std::string("The exit page is left out: ") + DescriptionFile + ": " + why;
    }
    std::istringstream in(bytes);
    DescriptionReader reader(in, Enabled);
    ButtonCount = reader.ReadNumber();
    // Without its exit button the page could never be left.
    if (ButtonCount < 1) Enabled = false;
    BackgroundFile = RequireFile(reader.ReadString());
    // The loop stops at the first failure, so a damaged file with a huge count reads no further.
    for (int32_t i = 0; i < ButtonCount && Enabled; ++i) ReadButton(reader, i == ButtonCount - 1);

    const std::vector<int32_t> position = reader.ReadNumbers(2);
    CountdownX = position[0];
    CountdownY = position[1];
    // A count below 1 would keep the exit button inactive for ever: the window must close.
    // Nor may a large one keep it inactive for days: the wait is cut to half a minute.
    const int64_t count = std::clamp<int64_t>(reader.ReadNumber(), 1, MostCounts);
    Countdown = int32_t(
        std::min<int64_t>((count - 1) * FramesPerCount, std::numeric_limits<int32_t>::max()));
    const std::vector<int32_t> color = reader.ReadNumbers(3);
    std::copy(color.begin(), color.end(), CountdownColor.begin());
    // Only the exact line TRUE counts; otherwise no font size line is read.
    UseFontSize = reader.ReadString() == "TRUE";
    if (UseFontSize) FontSize = reader.ReadNumber();

    return {};
}

std::vector<std::pair<const std::string*, int*>> TShareScreen::PictureSlots() {
    std::vector<std::pair<const std::string*, int*>> slots;
    // The pointers reach into Buttons and this object, so the list is rebuilt at each call;
    // loaded_ counts positions in it, hover before normal before inactive, background last.
    for (TButton& button : Buttons) {
        slots.emplace_back(&button.HoverPicture, &button.HoverImage);
        slots.emplace_back(&button.NormalPicture, &button.NormalImage);
        if (button.IsExit()) slots.emplace_back(&button.InactivePicture, &button.InactiveImage);
    }
    slots.emplace_back(&BackgroundFile, &BackgroundImage);
    return slots;
}

bool TShareScreen::LoadNextPicture(engine::TOmegaImageList& pictures, std::string& error) {
    const auto slots = PictureSlots();
    if (!Enabled || loaded_ == slots.size()) return false;
    const auto [path, index] = slots[loaded_++];
    *index = AddPicture(pictures, *path, error);
    // While slots remain the result is the flag, so a failed picture stops the loading at once.
    if (loaded_ < slots.size()) return Enabled;
    // A link button shows its normal picture while the countdown runs.
    for (TButton& button : Buttons)
        if (!button.IsExit()) button.InactiveImage = button.NormalImage;
    return false;
}

int TShareScreen::AddPicture(engine::TOmegaImageList& pictures, const std::string& path,
                             std::string& error) {
    if (!Enabled) return -1;
    engine::TPicture picture;
    std::string why;
    if (!engine::LoadPicture(path, picture, why)) {
        Enabled = false;
        error = "The exit page is left out: " + why;
        return -1;
    }
    engine::TImageListItem& image = pictures.ImageList.Add();
    image.SetPicture(picture);
    image.Name = path;
    image.SetTileWidth(picture.Width());
    image.SetTileHeight(picture.Height());
    image.Transparent = false;
    if (auto failure = pictures.CreateTexture(image)) {
        Enabled = false;
        error = "The exit page is left out: " + failure->Text;
        return -1;
    }
    return pictures.ImageList.Count() - 1;
}

void TShareScreen::SetCountdownFont(engine::TOmegaFont& font) const {
    const int32_t red = CountdownColor[0], second = CountdownColor[1], third = CountdownColor[2];
    if (UseFontSize) {
        font.SetFont(CountdownFace, std::clamp(FontSize, 1, MaxFontSize), 0);
        font.SetColor(ColorPart(red), ColorPart(second), ColorPart(third));
    } else if (!Buttons.empty() && Buttons.back().IsExit()) {
        // Sized by the exit button; this older form of the file gives blue before green.
        const int32_t size = RoundHalfEven(0.6 * Buttons.back().ClickHeight);
        font.SetFont(CountdownFace, std::clamp(size, 1, MaxFontSize), 0);
        font.SetColor(ColorPart(red), ColorPart(third), ColorPart(second));
    }
}

void TShareScreen::Frame(app::TForm1& form) {
    // The number counts the frames left including this one.
    const int32_t left = Countdown;
    if (Countdown > 0) --Countdown;

    int mouseX = 0, mouseY = 0;
    form.Platform.MousePosition(mouseX, mouseY);
    TakeKeys(form, mouseX, mouseY);
    // The keys may have pressed the exit button and closed the form; then nothing is drawn.
    if (form.Closed) return;
    form.Platform.ClearScreen(0);
    form.Platform.BeginScene();
    engine::TOmegaImageList& pictures = form.ShareList;
    pictures.BeginBatch();
    // A keyboard choice overrides the mouse until the mouse moves again.
    for (size_t i = 0; i < Buttons.size(); ++i)
        Buttons[i].Hovered = Chosen >= 0 ? int(i) == Chosen : Buttons[i].Contains(mouseX, mouseY);

    auto picture = [&pictures](int index) { return pictures.ImageList.Items(index); };
    pictures.DrawFrame(picture(BackgroundImage), 0, 0, 0);
    for (const TButton& button : Buttons) {
        if (!button.Active)
            pictures.DrawFrame(picture(button.InactiveImage), button.InactiveX, button.InactiveY,
                               0);
        else if (button.Hovered)
            pictures.DrawFrame(picture(button.HoverImage), button.HoverX, button.HoverY, 0);
        else
            pictures.DrawFrame(picture(button.NormalImage), button.NormalX, button.NormalY, 0);
    }
    // The pointer comes from the game's main image list and is drawn after the buttons, so it lies
    // on top.
    form.OmegaImageList1.DrawFrame(form.OmegaImageList1.FindImage("cursor_mouse"), mouseX, mouseY,
                                   0);

    // The exit button turns active after this frame is drawn, so it looks active from the next
    // one.
    if (Countdown == 0)
        for (TButton& button : Buttons)
            if (button.IsExit()) button.Active = true;
    if (left > 0) {
        // Example: from 1000 frames, left 1000 to 990 shows (100 + 1) / 10 + 1 = 11, left 989
        // shows 10, and 1 shows only from 89 down to 1.
        const std::string number = std::to_string((left / 10 + 1) / 10 + 1);
        engine::TOmegaFont& font = form.OmegaFont3;
        const int width = font.TextWidth(number);
        const int height = form.Platform.TextHeight(font.Font());
        // The number is centred on CountdownX, CountdownY: a 25-pixel width at X 400 gives 387.5,
        // drawn at 388.
        font.DrawString(RoundHalfEven(CountdownX - width / 2.0),
                        RoundHalfEven(CountdownY - height / 2.0), number);
    }
    pictures.EndBatch();
    form.Platform.EndScene();
}

void TShareScreen::Press(app::TForm1& form, const TButton& button) const {
    // The exit button closes only once the countdown is over; the window's own close does not
    // wait (see FormCloseQuery).
    if (button.IsExit()) {
        // Before that, every way of pressing the exit button does nothing.
        if (Countdown == 0) app::RequestClose(form);
    } else {
        records::OpenLinkFile(form.Platform, button.Link);
    }
}

void TShareScreen::TakeKeys(app::TForm1& form, int mouseX, int mouseY) {
    namespace vk = platform::vk;
    app::KeyFlags& keys = form.Keys;
    // The mouse moved: it points again.
    if (mouseX != mouseX_ || mouseY != mouseY_) Chosen = -1;
    mouseX_ = mouseX;
    mouseY_ = mouseY;
    if (Buttons.empty()) return;
    const int exit = int(Buttons.size()) - 1;
    const int count = int(Buttons.size());
    // Example with three buttons: nothing chosen goes to the exit button 2, and Left from 0 gives
    // (0 + 3 - 1) % 3 = 2; Left and Up are each taken, so both at once move twice.
    for (const int key : {vk::Left, vk::Up})
        if (keys.Take(key)) Chosen = Chosen < 0 ? exit : (Chosen + count - 1) % count;
    // Right from the last wraps to 0; after the arrows, Space is looked at only when Return was
    // not taken, and Escape only when neither was.
    for (const int key : {vk::Right, vk::Down})
        if (keys.Take(key)) Chosen = Chosen < 0 ? exit : (Chosen + 1) % count;
    // Enter with nothing chosen means the way out, as Escape does.
    if (keys.Take(vk::Return) || keys.Take(vk::Space))
        Press(form, Buttons[size_t(Chosen < 0 ? exit : Chosen)]);
    else if (keys.Take(vk::Escape))
        Press(form, Buttons[size_t(exit)]);
}

void TShareScreen::MouseDown(app::TForm1& form) {
    // Overlapping rectangles can make several buttons hovered, and each acts.
    for (const TButton& button : Buttons)
        if (button.Hovered) Press(form, button);
}

void CreateShareScreen(app::TForm1& form) {
    form.Share = std::make_unique<TShareScreen>();
    Tell(form, form.Share->Load());
    // The countdown's font is set only for a complete description.
    if (form.Share->Enabled) form.Share->SetCountdownFont(form.OmegaFont3);
}

bool LoadShareScreenPicture(app::TForm1& form) {
    std::string error;
    // Share must exist, so CreateShareScreen comes first.
    const bool more = form.Share->LoadNextPicture(form.ShareList, error);
    Tell(form, error);
    return more;
}

}  // namespace promo

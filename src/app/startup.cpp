#include "app/startup.h"

#include <array>
#include <iterator>
#include <optional>
#include <thread>

#include "app/form.h"
#include "app/screen_pictures.h"
#include "app/sounds.h"
#include "app/states.h"
#include "app/text_faces.h"
#include "promo/share_screen.h"
#include "records/links.h"
#include "records/settings.h"

namespace app {

namespace {

void Show(TForm1& form, const std::string& text, const std::string& caption,
          platform::MessageIcon icon = platform::MessageIcon::Error) {
    platform::Log(text);
    form.Platform.MessageBox(text, caption, platform::MessageButtons::Ok, icon);
}

void Show(TForm1& form, const engine::ImageListError& error) {
    platform::Log(error.Text);
    form.Platform.MessageBox(error.Text, error.Caption.empty() ? "Quorvel" : error.Caption,
                             error.Buttons, error.Icon);
}

// A frame handler whose error is shown and logged; frames go on.
void Guarded(TForm1& form, void (*handler)(TForm1&)) {
    try {
        handler(form);
    } catch (const std::exception& e) {
        Show(form, e.what(), "Quorvel");
    }
}

// Reads the data file, checking every picture's bytes, and decodes the pictures of the first frame
// into `firstFrame`; what went wrong, if anything.
std::optional<engine::ImageListError> ReadFirstFrame(
    TForm1& form, std::array<engine::TImageListItem*, 2>& firstFrame) {
    engine::TImageListCollection& images = form.OmegaImageList1.ImageList;
    if (auto error = images.LoadFromFile(DataFile, engine::Decoding::Behind)) return error;
    if (images.Count() == 0)
        return engine::ImageListError{std::string(engine::FileErrorText), "Quorvel",
                                      platform::MessageButtons::Ok, platform::MessageIcon::Error};
    firstFrame = {images.Items(form.OmegaBitmapFont1.OmegaImageIndex()),
                  images.FindImage("back_first")};
    for (engine::TImageListItem* image : firstFrame)
        if (image != nullptr && !engine::DecodePicture(image->Picture))
            return engine::StreamError();
    return std::nullopt;
}

}  // namespace

bool FormCreate(TForm1& form) {
    // Defaults (the random generator was seeded by whoever made the form, or by the tape).
    StartTape(form);
    form.Records = records::Records{};
    form.Keys = KeyFlags{};
    form.MenuItemCount = 0;
    form.SavedFullScreen = form.Records.FullScreen;
    form.SavedMusicOn = form.Records.MusicOn;
    form.SavedSoundOn = form.Records.SoundOn;
    form.ThinkShown = false;

    // Every picture's bytes are checked before play, so a damaged file is refused at once; only
    // the pictures of the first frame are decoded before it: the bitmap font's glyphs and the
    // title's picture. That is done on another thread while this one opens the window, since
    // SDL's start alone takes longer; the window is shown with the first frame, so a refused
    // file never shows an empty one. The rest the title holds are decoded behind it.
    engine::TImageListCollection& images = form.OmegaImageList1.ImageList;
    std::array<engine::TImageListItem*, 2> firstFrame{};
    std::optional<engine::ImageListError> dataError;
    std::thread reading([&] {
        dataError = ReadFirstFrame(form, firstFrame);
        platform::EndDecodingThread();
    });
    std::string displayError;
    const bool opened =
        form.Platform.OpenDisplay("Quorvel", ScreenWidth, ScreenHeight, displayError);
    reading.join();
    if (dataError) {
        Show(form, *dataError);
        return false;
    }
    form.OmegaGUI1.Active = true;
    if (!opened) {
        Show(form, "Cannot open the game's window: " + displayError, "Error");
        return false;
    }
    // The decoding thread starts once the window is open, which it would otherwise slow down. The
    // big pictures of later screens are made ahead of need when those screens come near.
    if (auto error = images.DecodeBehind(firstFrame, PicturesNotHeldOn(form, ssTitle))) {
        Show(form, *error);
        return false;
    }
    if (auto error = form.OmegaImageList1.CreateTextures()) {
        Show(form, *error);
        return false;
    }

    form.Records.PlayerName.clear();
    form.Score = 0;
    form.Level = 1;
    form.QuickHelpPending = true;

    // A replay starts from the records its run started with, never from the player's.
    if (form.Tapes.Playing) {
        form.Records = form.Tapes.Tape.StartRecords;
    } else {
        // Told once; the game plays on and writes nothing there.
        if (!form.Player.Problem.empty())
            Show(form, form.Player.Problem, "Quorvel", platform::MessageIcon::Information);
        records::FileResult settings =
            records::LoadSettings(form.PlayerFile(ConfigFile), form.Records);
        if (!settings.Message.empty()) Show(form, settings.Message, "Quorvel");
        if (!settings.Note.empty()) platform::Log(settings.Note);
        form.Tapes.Tape.StartRecords = form.Records;
        switch (form.Window) {
            case WindowChoice::AsSaved:
                break;
            case WindowChoice::FullScreen:
                form.Records.FullScreen = 1;
                break;
            case WindowChoice::Window:
                form.Records.FullScreen = 0;
                break;
        }
    }
    form.SavedFullScreen = form.Records.FullScreen;
    form.SavedMusicOn = form.Records.MusicOn;
    form.SavedSoundOn = form.Records.SoundOn;
    std::string serverWarning;
    form.Server = records::LoadScoreServer(form.PlayerFile(ServerFile), serverWarning);
    if (!serverWarning.empty()) platform::Log(serverWarning);
    if (form.Records.FullScreen == 1 && !form.Platform.IsFullScreen())
        form.Platform.ToggleFullScreen();

    // The bitmap font's glyphs are its image's: the window's activation, just after this, puts
    // them back there, so a system face rendered here would be thrown away unseen.
    form.OmegaBitmapFont1.SetRed(255);
    form.OmegaBitmapFont1.SetBlue(255);
    form.OmegaBitmapFont1.SetGreen(255);
    form.StartupLeft = BehindTitle::SystemFaces;
    form.FacesOpened = 0;

    form.Timers.OmegaTimer1.OnTimer = [&form] { Guarded(form, OmegaTimer1Timer); };
    form.Timers.GameTimer.OnTimer = [&form] { Guarded(form, GameTimerTimer); };
    form.Timers.AnimTimer.OnTimer = [&form] { Guarded(form, AnimTimerTimer); };
    form.Timers.Timer1.OnTimer = [&form] { Guarded(form, Timer1Timer); };
    return true;
}

void MakeDecodedPictures(TForm1& form, bool all, const std::function<bool()>& more) {
    if (form.Closed) return;
    if (auto error = form.OmegaImageList1.MakeDecodedTextures(all, more)) {
        Show(form, *error);
        form.ExitCode = 1;
        form.Closed = true;
    }
}

bool MakeNextBehindTitle(TForm1& form) {
    switch (form.StartupLeft) {
        case BehindTitle::SystemFaces: {
            // Each stays open once opened; the form's own small face is set last.
            const TextFace& face = TextFaces[form.FacesOpened];
            form.Platform.OpenFont(face.Face, face.Points, 0);
            if (++form.FacesOpened == std::size(TextFaces)) {
                form.OmegaFont1.SetFont(SmallFace.Face, SmallFace.Points, 0);
                form.StartupLeft = BehindTitle::ExitPage;
            }
            return true;
        }
        case BehindTitle::ExitPage:
            // Its description, then its pictures one at a time.
            if (!form.Share)
                promo::CreateShareScreen(form);
            else if (!promo::LoadShareScreenPicture(form))
                form.StartupLeft = BehindTitle::Sounds;
            return true;
        case BehindTitle::Sounds:
            LoadEffects(form);
            PlayTune(form, "menumusic");
            if (form.Records.MusicOn == 0) StopTune(form, "menumusic");
            form.StartupLeft = BehindTitle::Done;
            return true;
        case BehindTitle::Done:
            return false;
    }
    return false;
}

void FinishStartup(TForm1& form) {
    while (MakeNextBehindTitle(form)) {
    }
}

void FormShow(TForm1& form) { form.Timers.Enable(form.Timers.OmegaTimer1); }

void FormActivate(TForm1& form) { form.OmegaBitmapFont1.ConnectDevice(); }

bool FormCloseQuery(TForm1& form) {
    // On the exit page the window always closes, counted down or not: the player is leaving.
    return form.ScreenState == ssExitScreen;
}

void SaveRecords(TForm1& form) {
    // The player has been told the folder is unwritable; trying changes nothing stored there.
    if (!form.Player.Writable) return;
    // A failed write leaves the previous file whole; the settings stay applied in memory.
    records::FileResult saved = records::SaveSettings(form.PlayerFile(ConfigFile), form.Records);
    if (!saved.Message.empty()) Show(form, saved.Message, "Quorvel");
}

void FormClose(TForm1& form) {
    if (!form.Tapes.Playing) SaveRecords(form);
    form.Closed = true;
}

void FormDestroy(TForm1& form) {
    ReleaseTune(form, "gamemusic");
    ReleaseTune(form, "menumusic");
    // The end of a replay is not the game closing.
    if (!form.Tapes.Playing) records::OpenPlayLink(form.Platform);
}

void RequestClose(TForm1& form) {
    if (!form.Closed && FormCloseQuery(form)) FormClose(form);
}

}  // namespace app

// The final score: the player types a name, is asked whether to send the score, and either
// answer puts the score in the high-score table when it is good enough; yes also sends it to the
// online table. The menus take the frames back.
#include "app/form.h"
#include "app/screen_sprites.h"
#include "app/sounds.h"
#include "app/states.h"
#include "app/text_faces.h"
#include "engine/gui_characters.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/game_states.h"
#include "game/panel.h"
#include "menus/menu.h"
#include "records/high_scores.h"
#include "records/online_scores.h"
#include "records/score_server.h"

namespace game {

namespace vk = platform::vk;
using Answer = GameState::Answer;

namespace {

constexpr int kResultFrames = 300;
constexpr int kNameLength = 10;
constexpr uint8_t kInk = 50;  // the dialog's dark grey text

void SubmitOnline(app::TForm1& form) {
    std::string warning;
    const records::ScoreServer server =
        records::LoadScoreServer(form.PlayerFile(app::ServerFile), warning);
    if (!warning.empty()) platform::Log(warning);
    records::SubmitScore(form.Platform, server, form.Records.PlayerName, form.Score,
                         form.Records.AddText, form.Tapes.Finished);
}

// The yes and no actions.
void Answered(app::TForm1& form, Answer answer) {
    GameState& game = Game(form);
    form.Keys.Clear();
    game.ScoreEntered = false;
    if (form.Records.MusicOn == 1) {
        app::StopTune(form, "gamemusic");
        app::PlayTune(form, "menumusic");
    }
    form.PlayEffect("check");
    app::LeaveState(form, app::ssScoreEntry);
    // A lost game left its house under the picture.
    if (game.Player) app::LeaveState(form, app::ssPlaying);
    for (int i = 0; i < form.OmegaSprite1.Count(); ++i) form.OmegaSprite1.Items(i)->Kill();
    form.OmegaSprite1.RemoveDead();
    game.ScoreEntered =
        records::EnterHighScore(form.Records.HighScores, form.Records.PlayerName, form.Score) >= 0;
    app::TapeGameOver(form);
    // A replay sends nothing: the score was sent, if at all, when it was played.
    if (answer == Answer::Yes && !form.Tapes.Playing) SubmitOnline(form);
    app::EnterState(form, game.ScoreEntered ? app::ssHighScores : app::ssMainMenu);
}

void BlinkCaret(app::TForm1& form, engine::TOmegaEdit& edit) {
    if (form.BlinkCounter % 31 == 0) {
        edit.CaretGlyph.clear();
    } else if (form.BlinkCounter % 63 == 0) {
        edit.CaretGlyph = "_";
        form.BlinkCounter = 0;
    }
    form.BlinkCounter += 1;
}

void TakeName(app::TForm1& form, engine::TOmegaEdit& edit) {
    BlinkCaret(form, edit);
    menus::TakeFieldKeys(form);
    if (form.Keys.Take(vk::Return) && !edit.Text.empty()) {
        GameState& game = Game(form);
        game.NameEntryActive = false;
        form.Records.PlayerName = edit.Text;
        edit.Unfocus();
        edit.Visible = false;
        for (int b = 0; b < 2; ++b) form.MenuButtons[b]->Visible = true;
        if (form.KeyCursor) form.KeyCursor->Visible = true;
        for (int i = 0; i < form.OmegaSprite1.Count(); ++i) {
            engine::TSprite* sprite = form.OmegaSprite1.Items(i);
            if (sprite->Name() == "yourscoreis")
                sprite->SetImage(form.OmegaImageList1.FindImage("scr_send"));
        }
    }
}

void AskToSend(app::TForm1& form) {
    if (form.Keys.Take(vk::Up)) form.MenuIndex -= 1;
    if (form.Keys.Take(vk::Down)) form.MenuIndex += 1;
    menus::WrapSelection(form);
    form.MenuButtons[0]->Highlighted = form.MenuIndex == 0;
    form.MenuButtons[1]->Highlighted = form.MenuIndex != 0;
    if (form.Keys.Take(vk::Return)) form.MenuButtons[form.MenuIndex]->Click();
}

void DrawDialog(app::TForm1& form) {
    BeginFrame(form);
    form.OmegaSprite1.MoveAll(0.0001f);
    form.OmegaSprite1.DrawAll();
    form.OmegaGUI1.Draw();
    form.OmegaFont1.SetColor(kInk, kInk, kInk);
    form.OmegaBitmapFont1.SetRed(kInk);
    form.OmegaBitmapFont1.SetGreen(kInk);
    form.OmegaBitmapFont1.SetBlue(kInk);
    GameState& game = Game(form);
    if (game.NameEdit && game.NameEdit->Visible)
        DrawCentred(form, 410, 220, std::to_string(form.Score));
    else if (form.KeyCursor)
        form.KeyCursor->Draw();
    EndFrame(form);
}

// The score card after the result picture has stood alone for its moment.
void BuildNameCard(app::TForm1& form) {
    GameState& game = Game(form);
    form.BlinkCounter = 0;
    form.KeyDown(vk::Return) = false;

    form.GuiList = form.OmegaGUI1.AddList("GUI2");
    game.SendAnswer = Answer::None;
    auto answer = [&form](Answer a) { return [&form, a] { Game(form).SendAnswer = a; }; };
    menus::AddMenuButton(form, 0, menus::YesButton, answer(Answer::Yes))->Visible = false;
    menus::AddMenuButton(form, 1, menus::NoButton, answer(Answer::No))->Visible = false;
    form.OmegaBitmapFont1.LoadFromSystemFont(app::IntroFace.Face, engine::GuiCharacters,
                                             app::IntroFace.Points, 0);
    form.OmegaBitmapFont1.SetRed(kInk);
    form.OmegaBitmapFont1.SetGreen(kInk);
    form.OmegaBitmapFont1.SetBlue(kInk);
    engine::TOmegaEdit* edit = form.GuiList->Add<engine::TOmegaEdit>("NameEdit");
    edit->SetImage(form.OmegaImageList1.FindImage("editname"), 0);
    edit->X = 308;
    edit->Y = 488;
    edit->MouseEnabled = false;
    edit->CaretGlyph = "_";
    edit->MaxLength = kNameLength;
    edit->TextIndent = 3;
    edit->Text = form.Records.PlayerName;
    if (edit->Text.size() > size_t(kNameLength)) edit->Text.resize(kNameLength);
    game.NameEdit = edit;
    form.MenuItemCount = 2;
    form.BlinkCounter = 0;

    form.KeyCursor = form.OmegaSprite1.Add<menus::TKeyCurs>(form);
    app::AddPicture(form, "yourscoreis", 240, 40, 2000, "yourscoreis");
    form.MenuIndex = 1;
    form.OmegaSprite1.MoveAll(0.00001f);
    menus::FocusField(*edit);
    form.KeyDown(vk::Return) = false;
    form.KeyDown(vk::Back) = false;
    form.KeyCursor->Visible = false;
    game.NameEntryActive = true;
}

}  // namespace

void EnterScoreEntry(app::TForm1& form) {
    GameState& game = Game(form);
    form.OmegaFader1.ResetFader();
    form.ScreenState = app::ssScoreEntry;
    // The end of the game gets its moment: the result picture stays alone on screen for 300 of
    // the game's frames (2.5 s), each drawn and shown, before the score card comes. Drawn in one
    // go, as fast as the display takes them, they would flash past unseen.
    game.ResultHold = kResultFrames;
}

void ScoreEntryFrame(app::TForm1& form) {
    GameState& game = Game(form);
    if (game.ResultHold > 0) {
        // Nothing moves and no key is read while the picture stands.
        BeginFrame(form);
        form.OmegaSprite1.DrawAll();
        EndFrame(form);
        if (--game.ResultHold == 0) BuildNameCard(form);
        return;
    }
    if (game.NameEntryActive) {
        if (game.NameEdit) TakeName(form, *game.NameEdit);
    } else {
        AskToSend(form);
    }
    if (game.SendAnswer != Answer::None) {
        const Answer answer = game.SendAnswer;
        game.SendAnswer = Answer::None;
        Answered(form, answer);
        form.Timers.Switch(form.Timers.GameTimer, form.Timers.OmegaTimer1);
        return;
    }
    DrawDialog(form);
}

void LeaveScoreEntry(app::TForm1& form) {
    GameState& game = Game(form);
    game.ResultHold = 0;
    KillNamed(form, form.Level > 6 ? "backcomplete" : "lose");
    KillNamed(form, "yourscoreis");
    if (form.KeyCursor) form.KeyCursor->Kill();
    form.KeyCursor = nullptr;
    form.OmegaSprite1.RemoveDead();
    if (game.NameEdit) game.NameEdit->Unfocus();
    game.NameEdit = nullptr;
    menus::FreeMenu(form);
}

}  // namespace game

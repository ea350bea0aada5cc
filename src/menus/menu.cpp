#include "menus/menu.h"

#include "app/form.h"
#include "app/frame.h"
#include "platform/platform.h"

namespace menus {

using app::TForm1;

TKeyCurs::TKeyCurs(engine::TOmegaSprite& engine, TForm1& form) : TSprite(engine), form_(form) {
    if (engine::TImageListItem* image = form.OmegaImageList1.FindImage("cursor")) SetImage(image);
    SetName("keycurs");
    SetAnimPos(0);
    Collidable = true;
    PixelCheck = true;
    SetZ(2300);
}

void TKeyCurs::Move(float) {
    const int i = form_.MenuIndex;
    auto place = [this](float x, float y) {
        SetX(x);
        SetY(y);
    };
    auto scale = [this](float s) { ScaleX = ScaleY = s; };
    auto highlight = [this](int selected) {
        for (int b = 0; b < 2; ++b)
            if (form_.MenuButtons[b]) form_.MenuButtons[b]->Highlighted = (b == selected);
    };
    switch (form_.ScreenState) {
        case app::ssMainMenu:
            if (i != -1) place(60, 80 + 70 * i);
            break;
        case app::ssHelp:
            scale(0.7f);
            if (i == 0) place(240, 505), MirrorX = true;
            if (i == 1) place(430, 410), MirrorX = false;
            if (i == 2) place(340, 410), MirrorX = true;
            break;
        case app::ssOptions:
            scale(1.0f);
            if (i == 0) place(280, 505), scale(0.7f), MirrorX = true;
            if (i == 1) place(340, 505), scale(0.7f), MirrorX = false;
            if (i >= 2 && i <= 4) place(420, 83 * i - 40), MirrorX = false;
            if (i == 5) place(330, 392), scale(0.6f), MirrorX = false;
            break;
        case app::ssHighScores:
            if (i == 0) place(10, 540), scale(0.4f);
            if (i == 1) place(240, 540), scale(0.4f);
            if (i == 2) place(530, 530), scale(0.4f);
            break;
        case app::ssGameMenu:
        case app::ssClearScores:
        case app::ssQuitConfirm:
        case app::ssScoreEntry:
            if (i == 0) place(455, 515), scale(0.4f), MirrorX = true, highlight(0);
            if (i == 1) place(320, 395), scale(0.4f), MirrorX = false, highlight(1);
            break;
        default:
            break;
    }
}

void DrawPicture(TForm1& form, const std::string& name, int x, int y) {
    form.OmegaImageList1.DrawTinted(form.OmegaImageList1.FindImage(name), x, y, 0, 0, 0, 1, 1, 255,
                                    255, 255, 255, false, 1, 0);
}

void BeginMenuFrame(TForm1& form) {
    form.OmegaSprite1.MoveAll(0.00001f);
    app::BeginFrame(form);
    DrawPicture(form, "mainback", 0, 0);
    form.OmegaSprite1.DrawAll();
    form.OmegaGUI1.Draw();
}

engine::TOmegaButton* AddMenuButton(TForm1& form, int index, const std::string& image, int frame,
                                    int x, int y, bool highlight, std::function<void()> onClick) {
    auto* button = form.GuiList->Add<engine::TOmegaButton>(std::to_string(index));
    engine::TImageListItem* picture = form.OmegaImageList1.FindImage(image);
    button->SetImage(picture, frame);
    button->X = x;
    button->Y = y;
    button->MouseEnabled = false;
    if (highlight) {
        button->HighlightImage = picture;
        button->HighlightFrame = 1;
    }
    button->OnClick = std::move(onClick);
    form.MenuButtons[index] = button;
    return button;
}

engine::TSprite* AddPicture(TForm1& form, const std::string& image, int x, int y, int z,
                            const std::string& name) {
    auto* sprite = form.OmegaSprite1.Add<TPictureSprite>();
    if (engine::TImageListItem* picture = form.OmegaImageList1.FindImage(image))
        sprite->SetImage(picture);
    sprite->SetX(x);
    sprite->SetY(y);
    sprite->SetName(name);
    sprite->SetZ(z);
    return sprite;
}

void MoveSelectionUpDown(TForm1& form) {
    if (form.Keys.Take(platform::vk::Down)) {
        form.PlayEffect("menumove");
        form.MenuIndex += 1;
    }
    if (form.Keys.Take(platform::vk::Up)) {
        form.PlayEffect("menumove");
        form.MenuIndex -= 1;
    }
}

void WrapSelection(TForm1& form) {
    if (form.MenuIndex > form.MenuItemCount - 1) form.MenuIndex = 0;
    if (form.MenuIndex < 0) form.MenuIndex = form.MenuItemCount - 1;
}

bool ActivateSelection(TForm1& form) {
    if (!form.KeyDown(platform::vk::Return)) return false;
    if (form.MenuIndex >= 0 && form.MenuIndex < int(form.MenuButtons.size()) &&
        form.MenuButtons[form.MenuIndex])
        form.MenuButtons[form.MenuIndex]->Click();
    form.KeyDown(platform::vk::Return) = false;
    return true;
}

void TakeFieldKeys(TForm1& form) {
    namespace vk = platform::vk;
    for (int key : {vk::Back, vk::Delete, vk::Home, vk::End, vk::Left, vk::Right})
        form.Keys.Take(key);
}

void FocusField(engine::TOmegaEdit& edit) {
    edit.Focus();
    edit.Caret = static_cast<int>(edit.Text.size());
}

void FreeMenu(TForm1& form) {
    form.OmegaGUI1.FreeList(form.GuiList);
    form.GuiList = nullptr;
    form.MenuButtons.fill(nullptr);
}

void FreeFirstSprite(TForm1& form) {
    if (engine::TSprite* sprite = form.OmegaSprite1.Items(0)) {
        if (sprite == form.KeyCursor) form.KeyCursor = nullptr;
        sprite->Kill();
        form.OmegaSprite1.RemoveDead();
    }
}

void KillByName(TForm1& form, const std::string& name) {
    for (int i = 0; i < form.OmegaSprite1.Count(); ++i) {
        engine::TSprite* sprite = form.OmegaSprite1.Items(i);
        if (sprite->Name() == name) {
            if (sprite == form.KeyCursor) form.KeyCursor = nullptr;
            sprite->Kill();
        }
    }
    form.OmegaSprite1.RemoveDead();
}

}  // namespace menus

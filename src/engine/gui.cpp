// The GUI: lists of buttons and text fields, the focus, and the editing rules of a text field.
#include "engine/gui.h"

#include <algorithm>

#include "engine/gui_characters.h"
#include "platform/platform.h"

namespace engine {
namespace {

constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint8_t Backspace = 8, Enter = 13;

}  // namespace

// --- TOmegaButton ---

void TOmegaButton::SetImage(TImageListItem* image, int frame) {
    // A non-null image also gives the field its tile size, while a null image keeps the previous
    // width and height.
    Image = image;
    ImageFrame = frame;
    if (image != nullptr) {
        Width = image->TileWidth;
        Height = image->TileHeight;
    }
}

void TOmegaButton::Draw() {
    if (!Visible) return;
    TOmegaImageList& images = gui_.Images();
    images.DrawInRect(Image, X, Y, X + Width, Y + Height, 0, 0, White, false, false, ImageFrame, 0);
    if (Highlighted && HighlightImage != nullptr)
        images.DrawInRect(HighlightImage, X, Y, X + Width, Y + Height, 0, 0, White, false, false,
                          HighlightFrame, 0);
}

void TOmegaButton::Click() {
    // A menu action often frees the list this button is in: run a copy, so the action outlives
    // its button.
    std::function<void()> action = OnClick;
    if (action) action();
}

// --- TOmegaEdit ---

TOmegaEdit::~TOmegaEdit() {
    // A destroyed field must not stay the GUI's focus, or KeyDown and Character would call through
    // a dangling pointer after FreeList frees the screen's list.
    if (gui_.focused_ == this) gui_.focused_ = nullptr;
}

void TOmegaEdit::SetImage(TImageListItem* image, int frame) {
    Image = image;
    ImageFrame = frame;
    if (image != nullptr) {
        Width = image->TileWidth;
        Height = image->TileHeight;
    }
}

void TOmegaEdit::Focus() { gui_.focused_ = this; }

void TOmegaEdit::Unfocus() { gui_.focused_ = nullptr; }

bool TOmegaEdit::Focused() const { return gui_.focused_ == this; }

bool TOmegaEdit::KeyDown(int virtualKey) {
    const int length = static_cast<int>(Text.size());
    switch (virtualKey) {
        case platform::vk::Home:
            Caret = 0;
            return true;
        case platform::vk::End:
            Caret = length;
            return true;
        case platform::vk::Left:
            // Clamping also pulls a caret that is past the end back inside: with "abc" and Caret
            // 9, Left gives 3, not 8.
            Caret = std::clamp(Caret - 1, 0, length);
            return true;
        case platform::vk::Right:
            Caret = std::clamp(Caret + 1, 0, length);
            return true;
        case platform::vk::Delete:
            // Deletes the character after the caret and leaves the caret where it is. At or past
            // the end nothing is deleted, yet the key still counts as handled.
            if (Caret >= 0 && Caret < length) Text.erase(size_t(Caret), 1);
            return true;
        default:
            return false;
    }
}

bool TOmegaEdit::Character(uint8_t character) {
    const int length = static_cast<int>(Text.size());
    if (character == Backspace) {
        // A caret past the end stands at the end: Backspace takes the last character.
        Caret = std::min(Caret, length);
        // At the start there is nothing before the caret, so Backspace reports no change.
        if (Caret <= 0) return false;
        Text.erase(size_t(Caret - 1), 1);
        --Caret;
        return true;
    }
    if (character == Enter || !IsTypedCharacter(character)) return false;
    // A full field refuses further characters instead of replacing one; a MaxLength of 0 or less
    // means no limit.
    if (MaxLength > 0 && length >= MaxLength) return false;
    // With Caret 1 in "ab", typing "x" gives "axb" and Caret 2. A negative caret inserts at the
    // start.
    Text.insert(size_t(std::clamp(Caret, 0, length)), 1, char(character));
    Caret = std::max(Caret, 0) + 1;
    return true;
}

void TOmegaEdit::Draw() {
    if (!Visible) return;
    gui_.Images().DrawInRect(Image, X, Y, X + Width, Y + Height, 0, 0, White, false, false,
                             ImageFrame, 0);
    TOmegaBitmapFont& font = gui_.Font();
    const float textX = float(X + TextIndent);
    // Integer centring: a Height of 30 and a text height of 16 put the text 7 px below Y.
    const float textY = float(Y + (Height - font.BitmapTextHeight()) / 2);
    font.TextOut(textX, textY, 0, font.ScaleX, font.ScaleY, font.Color(), Text, 0);
    if (Focused() && !CaretGlyph.empty()) {
        const size_t before = size_t(std::clamp(Caret, 0, static_cast<int>(Text.size())));
        const std::string_view head = std::string_view(Text).substr(0, before);
        // BitmapTextWidth returns at least 1, so an empty head is measured as 0 here to keep the
        // caret on the left edge of the text.
        const int offset = head.empty() ? 0 : font.BitmapTextWidth(head);
        font.TextOut(textX + float(offset), textY, 0, font.ScaleX, font.ScaleY, font.Color(),
                     CaretGlyph, 0);
    }
}

// --- TOmegaGUIList ---

void TOmegaGUIList::Draw() {
    for (const auto& component : components_) component->Draw();
}

TOmegaComponent* TOmegaGUIList::Items(int i) const {
    // An out-of-range index gives nullptr rather than failing.
    return i >= 0 && i < Count() ? components_[size_t(i)].get() : nullptr;
}

TOmegaComponent* TOmegaGUIList::Find(std::string_view name) const {
    for (const auto& component : components_)
        if (component->Name == name) return component.get();
    return nullptr;
}

// --- TOmegaGUI ---

TOmegaGUIList* TOmegaGUI::AddList(std::string name) {
    lists_.push_back(std::make_unique<TOmegaGUIList>(*this, std::move(name)));
    return lists_.back().get();
}

void TOmegaGUI::FreeList(TOmegaGUIList* list) {
    // Removing the owning pointer destroys the list and its components. A pointer the GUI does not
    // own, or nullptr, matches nothing and changes nothing.
    std::erase_if(lists_, [list](const auto& owned) { return owned.get() == list; });
}

void TOmegaGUI::Draw() {
    for (const auto& list : lists_) list->Draw();
}

void TOmegaGUI::KeyDown(int virtualKey) {
    // Keys reach only a focused field and only while the GUI is active; the field's return value
    // is not used here.
    if (Active && focused_ != nullptr) focused_->KeyDown(virtualKey);
}

void TOmegaGUI::Character(uint8_t character) {
    if (Active && focused_ != nullptr) focused_->Character(character);
}

}  // namespace engine

// The menus' small GUI: lists of image buttons and text fields, drawn through the image library
// and the bitmap font, driven by the keyboard alone. Each screen builds one list and frees it when
// it leaves; freeing a list frees its components.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/image_list.h"

namespace engine {

class TOmegaGUI;

class TOmegaComponent {
public:
    TOmegaComponent(TOmegaGUI& gui, std::string name) : Name(std::move(name)), gui_(gui) {}
    virtual ~TOmegaComponent() = default;
    TOmegaComponent(const TOmegaComponent&) = delete;
    TOmegaComponent& operator=(const TOmegaComponent&) = delete;

    virtual void Draw() = 0;

    std::string Name;
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool Visible = true;
    bool MouseEnabled = false;  // the game's components never react to the mouse

protected:
    TOmegaGUI& gui_;
};

class TOmegaButton : public TOmegaComponent {
public:
    using TOmegaComponent::TOmegaComponent;

    // Normal frame at the button's place and size, then the highlight frame over it.
    void Draw() override;
    // Runs OnClick, if set.
    void Click();

    // The image and its tile size as the button's size.
    void SetImage(TImageListItem* image, int frame);

    TImageListItem* Image = nullptr;
    int ImageFrame = 0;
    TImageListItem* HighlightImage = nullptr;  // drawn over the image while Highlighted
    int HighlightFrame = 0;
    bool Highlighted = false;
    std::function<void()> OnClick;
};

// A one-line text field. Only GuiCharacters other than "|" can be typed into it.
class TOmegaEdit : public TOmegaComponent {
public:
    using TOmegaComponent::TOmegaComponent;
    ~TOmegaEdit() override;

    // Background frame, then the text TextIndent px from the left edge and vertically centred,
    // then, while focused, the caret glyph after the first Caret characters.
    void Draw() override;

    void SetImage(TImageListItem* image, int frame);

    // Makes this the GUI's focused field, which gets the typed characters.
    void Focus();
    // No field is focused afterwards.
    void Unfocus();
    bool Focused() const;

    // Home, End, Left, Right and Delete move the caret or delete after it. True when handled.
    bool KeyDown(int virtualKey);
    // A typed character (Windows-1251): inserted at the caret, 8 deletes before it, "|" and
    // anything outside GuiCharacters is dropped. True when the text or the caret changed.
    bool Character(uint8_t character);

    TImageListItem* Image = nullptr;
    int ImageFrame = 0;
    std::string Text;   // Windows-1251
    int MaxLength = 0;  // 0: no limit
    int Caret = 0;      // characters before the caret; past the length stands at the end
    std::string CaretGlyph = "_";
    int TextIndent = 3;
};

// One screen's components, drawn in creation order.
class TOmegaGUIList {
public:
    TOmegaGUIList(TOmegaGUI& gui, std::string name) : Name(std::move(name)), gui_(gui) {}

    template <class T>
    T* Add(std::string name) {
        auto component = std::make_unique<T>(gui_, std::move(name));
        T* raw = component.get();
        components_.push_back(std::move(component));
        return raw;
    }
    void Draw();
    int Count() const { return static_cast<int>(components_.size()); }
    TOmegaComponent* Items(int i) const;
    TOmegaComponent* Find(std::string_view name) const;

    std::string Name;

private:
    TOmegaGUI& gui_;
    std::vector<std::unique_ptr<TOmegaComponent>> components_;
};

class TOmegaGUI {
public:
    TOmegaGUI(TOmegaImageList& images, TOmegaBitmapFont& font) : images_(images), font_(font) {}
    TOmegaGUI(const TOmegaGUI&) = delete;
    TOmegaGUI& operator=(const TOmegaGUI&) = delete;

    // A new list, owned by the GUI until FreeList.
    TOmegaGUIList* AddList(std::string name);
    // Frees the list and its components; nullptr is fine.
    void FreeList(TOmegaGUIList* list);
    // Every list, in creation order.
    void Draw();

    // While active, the window's keys and characters reach the focused field.
    bool Active = false;
    // A key going down: to the focused field's editing keys.
    void KeyDown(int virtualKey);
    // A typed character: to the focused field; dropped without one.
    void Character(uint8_t character);

    TOmegaEdit* FocusedEdit() const { return focused_; }
    TOmegaImageList& Images() const { return images_; }
    TOmegaBitmapFont& Font() const { return font_; }

private:
    friend class TOmegaEdit;
    TOmegaImageList& images_;
    TOmegaBitmapFont& font_;
    std::vector<std::unique_ptr<TOmegaGUIList>> lists_;
    TOmegaEdit* focused_ = nullptr;
};

}  // namespace engine

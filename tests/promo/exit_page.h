// Exit pages for the tests: the picture and link files a description names, and descriptions
// put together from their parts.
#pragma once

#include <string>

#include "../support/game_dir.h"

namespace promotest {

// A solid picture of one colour, encoded as PNG bytes, so the test can write it as a file.
inline std::string Png(int width, int height, uint32_t argb) {
    platform::Picture picture;
    picture.Width = width;
    picture.Height = height;
    picture.Pixels.assign(size_t(width) * height, argb);
    std::vector<uint8_t> bytes = platform::EncodePng(picture);
    return std::string(bytes.begin(), bytes.end());
}

// Every file the descriptions below name.
inline void WritePageFiles(const testsupport::GameDir& dir) {
    // The button pictures are 40×20, and the drawing tests depend on that size, for example 90 +
    // 40.
    dir.Write("wdata/back.png", Png(800, 600, 0xFF102030));
    for (const char* name : {"b1", "b1h", "b2", "b2h", "exit", "exith", "exiti"})
        dir.Write(std::string("wdata/") + name + ".png", Png(40, 20, 0xFFC0C0C0));
    dir.Write("wdata/one.url", "[InternetShortcut]\r\nURL=http://example.org/one\r\n");
    dir.Write("wdata/two.url", "[InternetShortcut]\r\nURL=https://example.org/two\r\n");
}

// The lines of one link button, and of the exit button.
inline std::string LinkButton(const std::string& hover, const std::string& normal,
                              const std::string& name, const std::string& link) {
    // Five lines per link button: the hover place, the normal place and size, the normal picture,
    // the hover picture (the name plus "h"), and the link file.
    return hover + "\n" + normal + "\nwdata\\" + name + ".png\nwdata\\" + name + "h.png\n" + link +
           "\n";
}
// Three place lines (hover, normal, inactive), then the normal, hover and inactive pictures. Only
// the normal line can be replaced.
inline std::string ExitButton(const std::string& normal = "590 490 120 45") {
    return "600 500 0 0\n" + normal +
           "\n595 495 0 0\nwdata\\exit.png\nwdata\\exith.png\nwdata\\exiti.png\n";
}

// The defaults make a complete page that is switched on: two buttons, a countdown from 5, red
// digits, and a font size of 30.
struct PageParts {
    std::string Count = "2";
    std::string Buttons =
        LinkButton("100 100 0 0", "90 90 50 40", "b1", "wdata\\one.url") + ExitButton();
    std::string Position = "400 300";
    std::string N = "5";
    std::string Color = "255 0 0";
    std::string Tail = "TRUE\n30\n";

    // The order in which the description must be written: button count, background, buttons,
    // countdown position, N, colour, then the font size lines.
    std::string Text() const {
        return Count + "\nwdata\\back.png\n" + Buttons + Position + "\n" + N + "\n" + Color + "\n" +
               Tail;
    }
};

inline void WritePage(const testsupport::GameDir& dir, const PageParts& parts = {}) {
    WritePageFiles(dir);
    dir.Write("wdata/config.ini", parts.Text());
}

}  // namespace promotest

// The game's window on the machine: display, input, clock, sound, fonts, dialogs, shell and web.
// Everything above this header is plain C++ that never touches the OS; two back-ends implement it:
// SdlPlatform (the real game) and HeadlessPlatform (tests and quorvel-run).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixel_memory.h"

namespace platform {

// Windows virtual-key codes: the game's key flags are indexed by them.
namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, Key0 = 48, KeyA = 65,
              P = 80, F1 = 112;
// A gamepad's buttons, as Windows numbers them. What each does depends on the screen (the game
// turns them into the keys above, see app/pad_keys.h); the D-pad and the left stick are arrows.
constexpr int PadA = 0xC3, PadB = 0xC4, PadX = 0xC5, PadY = 0xC6, PadStart = 0xCF, PadBack = 0xD0;
}  // namespace vk

// A decoded picture: Width x Height pixels, row-major, each 0xAARRGGBB. Zero is fully transparent.
struct Picture {
    int Width = 0;
    int Height = 0;
    PixelVector Pixels;
};

// Pictures wider or taller than this are refused as damaged.
constexpr int kMaxPictureSide = 8192;

// PNG through libpng (every colour type; palette transparency honoured, 16-bit channels cut to
// 8), BMP through SDL's loader (converted to 32 bits, always opaque: a 32-bit BMP's fourth byte is
// ignored, as the game's pictures were made for). Return false and set `error` when the bytes are
// not a picture the library accepts; `out` is then untouched.
// With ChunksChecked the caller has had CheckPng accept the same bytes, and the chunks' CRCs are
// not summed again.
enum class PngChecks : uint8_t { Full, ChunksChecked };
bool DecodePng(const uint8_t* data, size_t size, Picture& out, std::string& error,
               PngChecks checks = PngChecks::Full);
bool DecodeBmp(const uint8_t* data, size_t size, Picture& out, std::string& error);
// A thread of the game's own that decoded BMP pictures calls this as it ends: SDL keeps its error
// text for each thread until told the thread is done.
void EndDecodingThread();
// The PNG file's chunks whole, from its header chunk to its end chunk, each with the right CRC:
// damage anywhere in a stored picture found without decoding it (a few milliseconds for the
// whole data file). False with `error` set otherwise.
bool CheckPng(const uint8_t* data, size_t size, std::string& error);
// A loose picture file (the exit promotion's pictures), format by extension: .png or .bmp.
// Backslashes in `path` are taken as folder separators (see GamePath).
bool LoadPictureFile(const std::string& path, Picture& out, std::string& error);
// An 8-bit RGBA PNG file of the picture; empty when the picture is empty.
std::vector<uint8_t> EncodePng(const Picture& picture);
bool SavePng(const Picture& picture, const std::string& path, std::string& error);

// Text at the platform's edges: the game keeps Windows-1251 bytes, the machine speaks UTF-8.
// Characters that Windows-1251 has no code for, and malformed UTF-8, are dropped.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);

// The game names files with backslashes ("Sounds\CLICK4.wav"); they are opened with slashes,
// letter case kept.
std::string GamePath(std::string_view name);

using TextureId = uint32_t;  // 0: no texture (a quad of plain colour)
using FontId = uint32_t;     // 0: no font

// One corner of a screen quad: position in 800x600 window pixels, ARGB colour multiplied with
// the texture, texture coordinates 0..1.
struct Vertex {
    float X = 0, Y = 0;
    uint32_t Color = 0xFFFFFFFF;
    float U = 0, V = 0;
};

// Direct3D's blend factors, the vocabulary of the game's fourteen blend modes.
enum class BlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestColor,
    InvDestColor
};

// What a draw call was, for the recording display of the headless back-end.
struct DrawnQuad {
    TextureId Texture = 0;
    std::string Label;  // image name, or "text:" + the text for system-font text
    int Frame = 0;
    Vertex Corners[4];  // top-left, top-right, bottom-right, bottom-left
    BlendFactor Src = BlendFactor::SrcAlpha, Dst = BlendFactor::InvSrcAlpha;
};

struct Event {
    enum class Type : uint8_t {
        KeyDown,           // Key: virtual-key code (auto-repeat included, as Windows sends it)
        KeyUp,             // Key
        Text,              // Text: typed characters as Windows-1251 bytes
        MouseMove,         // X, Y in the 800x600 picture
        MouseDown,         // Button (1 left, 2 middle, 3 right), X, Y
        MouseUp,           // Button, X, Y
        CloseRequest,      // the window's close button, Alt+F4, the window manager
        Terminate,         // SIGTERM or SIGINT: the program must end now
        Activate,          // the window became active
        Deactivate,        // the window lost the keyboard's focus
        ToggleFullScreen,  // Alt+Enter: the player wants full screen or the window back
    };
    Type Kind = Type::KeyDown;
    int Key = 0;
    std::string Text;
    int X = 0, Y = 0;
    int Button = 0;
};

struct HttpAnswer {
    bool Ok = false;    // false: no connection, time-out, or an HTTP error status
    long Status = 0;    // HTTP status when the server answered
    std::string Body;   // the answer's body as bytes
    std::string Error;  // why it failed, for the log
};

enum class MessageButtons : uint8_t { Ok, OkCancel };
enum class MessageIcon : uint8_t { None, Error, Information };

class Platform {
public:
    virtual ~Platform() = default;

    // --- Window and display (the game's "screen") ---
    // Opens the window titled `title` for a `width` x `height` picture: the real game's window
    // can be resized and shows the picture scaled with its shape kept. False when there is no
    // display; `error` says why.
    virtual bool OpenDisplay(const std::string& title, int width, int height,
                             std::string& error) = 0;
    virtual bool IsFullScreen() const = 0;
    // Window <-> desktop full screen with the same picture scaled, aspect kept, letterboxed.
    // Returning to the window restores its former position.
    virtual void ToggleFullScreen() = 0;
    // True while a gamepad is plugged in, so that the help shows its buttons.
    virtual bool PadConnected() const { return false; }

    // A texture of `width` x `height` texels (at least the picture's size): the picture in its
    // top-left corner, transparent black beyond. The picture's pixels are handed over, so the
    // texture holds the only copy. 0 when the picture is empty or the display cannot hold it
    // (logged).
    virtual TextureId CreateTexture(Picture&& picture, int width, int height) = 0;
    // A texture the size of the picture, from a copy of it.
    TextureId CreateTexture(const Picture& picture) {
        return CreateTexture(Picture(picture), picture.Width, picture.Height);
    }
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void ClearScreen(uint32_t argb) = 0;
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;  // ends the frame and presents it
    // The screen's remembered blend mode 0..13 (any other value acts as 0); asking for the
    // remembered mode or -1 changes nothing.
    virtual void SetBlendMode(int mode) = 0;
    // Sets the destination factor alone (the tinted draw's additive switch); the remembered mode
    // stays, so asking for it again changes nothing.
    virtual void SetDestBlend(BlendFactor factor) = 0;
    // The screen's tint: multiplies the colour of every later quad (255, 255, 255 = none).
    // System-font text keeps its own colour, as the game dims it itself.
    virtual void SetTint(uint8_t red, uint8_t green, uint8_t blue) = 0;
    // Two triangles (0,1,2) and (0,2,3) with the current blend factors; a renderer that cannot
    // blend that way blends as mode 0. Positions follow Direct3D's rule (pixel centres on whole
    // numbers), so a quad from (x - 0.5, y - 0.5) to (x + w, y + h) covers w x h pixels.
    // `label` and `frame` only serve the recording display.
    virtual void DrawQuad(TextureId texture, const Vertex (&corners)[4], std::string_view label,
                          int frame) = 0;

    // --- System-font text (faces found by name through fontconfig) ---
    // Windows point sizes (96 dots per inch). A face that cannot be found falls back to a default
    // sans face, with one logged warning. Style: 1 bold, 2 italic, 4 underline, 8 strike-out.
    // The same face, size and style give the same font again; 0 when no font can be opened.
    virtual FontId OpenFont(const std::string& face, int points, int style) = 0;
    // Text is Windows-1251 bytes. DrawText puts the text's top-left corner at (x, y), alpha
    // blended whatever the blend mode, in `argb` (the screen tint does not apply).
    virtual void DrawText(FontId font, int x, int y, std::string_view text, uint32_t argb) = 0;
    virtual int TextWidth(FontId font, std::string_view text) = 0;
    virtual int TextHeight(FontId font) = 0;
    // One character (Windows-1251) rendered white on transparent, cropped to its advance width
    // and the font's line height, for the bitmap font's atlas. Empty without a font, or for a
    // byte the code page has no character for.
    virtual Picture RenderGlyph(FontId font, uint8_t character) = 0;

    // --- Input and time ---
    // Nanoseconds from an arbitrary start, monotonic (nanoseconds, so 120 frames fit a second
    // almost exactly on the virtual clock too).
    virtual uint64_t Now() = 0;
    virtual bool PollEvent(Event& event) = 0;
    // Sleeps until an event arrives or the clock reaches `until` (never busy-waits; wakes
    // within about a millisecond).
    virtual void WaitUntil(uint64_t until) = 0;
    // Mouse position in the 800x600 picture (also in full screen).
    virtual void MousePosition(int& x, int& y) = 0;

    // --- Sound: effects are WAV chunks, tunes are tracker modules. A missing device or file
    // leaves the game silent with one logged line. Volume 0..100. ---
    virtual void LoadEffect(const std::string& name, const std::string& path) = 0;
    virtual void SetEffectVolume(const std::string& name, int volume) = 0;
    virtual void PlayEffect(const std::string& name) = 0;
    virtual void StopEffect(const std::string& name) = 0;
    // Loads on first use; plays looping from the start, also when already playing.
    virtual void PlayTune(const std::string& name, const std::string& path) = 0;
    virtual void StopTune(const std::string& name) = 0;
    virtual void ReleaseTune(const std::string& name) = 0;

    // --- Dialogs, shell and web ---
    // Modal message box; returns true for OK. Text is Windows-1251. Without a display the text
    // goes to the log and the answer is OK.
    virtual bool MessageBox(const std::string& text, const std::string& caption,
                            MessageButtons buttons, MessageIcon icon) = 0;
    // Opens an http or https address with the desktop's browser (xdg-open, never a shell) and
    // returns at once; anything else (IsWebAddress) is refused with a logged line.
    virtual void OpenUrl(const std::string& url) = 0;
    // Blocking GET, as HttpGetUrl.
    virtual HttpAnswer HttpGet(const std::string& url) = 0;
    // Blocking POST of `body` (binary data), as HttpPostUrl.
    virtual HttpAnswer HttpPost(const std::string& url, std::string_view body) = 0;
};

// What the real game keeps of its window and keys in the player folder.
struct SdlOptions {
    std::string WindowFile;  // the window's size and place; empty: not remembered
    std::string KeysFile;    // the player's keys; empty: the game's own keys
    bool SaveFiles = true;   // false when the player folder cannot be written
};

// The real game: SDL window, renderer, audio, gamepads; fontconfig with the game directory's
// font file.
std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options = {});

// True for the addresses OpenUrl agrees to open: http:// or https://, no blanks or control
// characters.
bool IsWebAddress(std::string_view url);
// How long a request may wait: the game's own limits by default; tests that meet a dead or
// silent server lower them so as not to wait the player's seconds.
struct HttpTimeouts {
    long ConnectMs = 3000;
    long RequestMs = 8000;  // the whole request
};
// The HTTP GET behind Platform::HttpGet, usable without a back-end: bounded by `timeouts`, no
// redirects, answers above 64 KiB refused. Ok only for a 2xx status.
HttpAnswer HttpGetUrl(const std::string& url, HttpTimeouts timeouts = {});
// The same bounds for a POST of `body` as application/octet-stream.
HttpAnswer HttpPostUrl(const std::string& url, std::string_view body, HttpTimeouts timeouts = {});

// Logging to standard error, one line each.
void Log(const std::string& line);

}  // namespace platform

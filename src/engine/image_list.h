// Named images: each holds a picture, a grid of equal animation frames cut from it, an optional
// colour key and, once the display is open, one texture. The game's pictures all come from one
// image-library file (Data/data.oil); the exit promotion fills a second library from loose files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace engine {

class TOmegaImageList;

// A failure the image library reports. The library never shows it: the caller decides (the game
// shows it in a message box and ends).
struct ImageListError {
    std::string Text;
    std::string Caption;  // empty: a plain message under the program's own title
    platform::MessageButtons Buttons = platform::MessageButtons::Ok;
    platform::MessageIcon Icon = platform::MessageIcon::None;
};

inline constexpr std::string_view FileErrorText = "Cannot be loaded - file error or file crypted!";
inline constexpr std::string_view StreamErrorText =
    "The stream could not be loaded, either it is corrupt or encrypted!";
inline constexpr std::string_view TextureErrorText = "Error creating texture ";

// What a damaged stream, or a damaged picture in it, gives.
ImageListError StreamError();

// The graphic classes a picture can hold, as the file names them.
enum class TGraphicClass : uint8_t { None, PNGObject, Bitmap, Icon, Metafile };
// "TPNGObject", "TBitmap", "TIcon", "TMetafile"; "" for None.
std::string_view GraphicClassName(TGraphicClass graphic);

// A picture's own bytes (a whole PNG or BMP file) inside the image-library file they came from,
// which all the file's pictures share.
struct EncodedPicture {
    std::shared_ptr<const std::vector<uint8_t>> File;
    size_t Offset = 0, Size = 0;
    bool Empty() const { return File == nullptr; }
    std::span<const uint8_t> Bytes() const {
        return File ? std::span<const uint8_t>(*File).subspan(Offset, Size)
                    : std::span<const uint8_t>();
    }
};

// The picture holder: empty, or one graphic. Icons and metafiles are kept as their bytes and can
// never become a texture. PNG and bitmap pictures read from a file keep their bytes, checked, and
// are decoded from them when their pixels are needed: a texture takes the pixels, and they can
// always be decoded again.
struct TPicture {
    TGraphicClass Graphic = TGraphicClass::None;
    // PNGObject and Bitmap: the picture's sizes, and its pixels while decoded and not yet taken
    // by a texture.
    platform::Picture Pixels;
    std::vector<uint8_t> Data;  // Icon and Metafile: the graphic's own bytes
    EncodedPicture Encoded;     // PNGObject and Bitmap read from a file
    bool Empty() const { return Graphic == TGraphicClass::None; }
    int Width() const { return Pixels.Width; }
    int Height() const { return Pixels.Height; }
    bool Decoded() const {
        return Pixels.Width > 0 && Pixels.Height > 0 &&
               Pixels.Pixels.size() == size_t(Pixels.Width) * size_t(Pixels.Height);
    }
};

// Decodes a picture's pixels from its bytes, unless it has them already. False when it has no
// bytes, or they are damaged.
bool DecodePicture(TPicture& picture);

// Which pixels of an image's texture are solid, that is not 0 once the colour key is applied:
// all the pixel-exact collision test needs of a picture, at one bit a pixel. Rows of whole words.
struct SolidMask {
    int Width = 0, Height = 0;
    size_t WordsPerRow = 0;
    std::vector<uint64_t> Bits;

    SolidMask() = default;
    explicit SolidMask(const platform::Picture& stored);
    bool Empty() const { return Bits.empty(); }
    // False outside the picture.
    bool Solid(int x, int y) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return false;
        return Bits[size_t(y) * WordsPerRow + size_t(x) / 64] >> (x % 64) & 1;
    }
};

// A loose picture file as a picture (the exit promotion's pictures, an image's Filepath): a .bmp
// file becomes a bitmap, anything else is read as PNG. Backslashes name folders.
bool LoadPicture(const std::string& path, TPicture& picture, std::string& error);

// Colour values as the data file stores them: 0x00BBGGRR, or 0xFF000000 | a system-colour index.
using TColor = int32_t;
// The 52 colour identifiers ("clFuchsia", "clBtnFace", ...); false for an unknown name.
bool ColorFromIdent(std::string_view ident, TColor& color);
// The identifier of a colour value ("clFuchsia"), or empty when it has none.
std::string_view ColorIdent(TColor color);
// The colour as 0x00RRGGBB, system colours resolved to a default desktop theme.
uint32_t ColorToRgb(TColor color);

// Source rectangle and texture coordinates of one frame.
struct FrameRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
};

class TImageListItem {
public:
    TImageListItem() = default;
    ~TImageListItem();
    TImageListItem(const TImageListItem&) = delete;
    TImageListItem& operator=(const TImageListItem&) = delete;

    // Published properties, in file order.
    std::string Name;  // compared exactly, case-sensitively
    TPicture Picture;  // set it through SetPicture to keep the sizes in step
    int32_t TileHeight = 1;
    int32_t TileWidth = 1;
    TColor TransparentColor = 0;
    bool Transparent = false;
    std::string Filepath;  // an outside picture read instead of Picture when the texture is made

    // Derived state.
    int32_t FrameRows = 0, FrameColumns = 0;
    int32_t PictureWidth = 0, PictureHeight = 0;
    int32_t TextureWidth = 0, TextureHeight = 0;
    platform::TextureId Texture = 0;
    // The texture's solid pixels, PictureWidth x PictureHeight; the padding of the texture is
    // transparent black and never solid. The pixel test reads it.
    SolidMask Mask;
    // Set while the image has a texture made through a library; the sprite engine checks it.
    TOmegaImageList* Renderer = nullptr;

    // Copies a picture in: sizes, tiles = the whole picture, texture sizes if not yet known.
    void SetPicture(const TPicture& picture);
    // 0 means the whole picture; recomputes the frame grid.
    void SetTileWidth(int32_t width);
    void SetTileHeight(int32_t height);

    int FrameCount() const { return FrameRows * FrameColumns; }
    // Frame f clamped to the last frame; -1 the whole picture.
    FrameRect Frame(int frame) const;
    // Whether the stored pixel (colour key applied) is not 0; false outside the picture.
    bool Solid(int x, int y) const { return Mask.Solid(x, y); }
    // The picture is still being decoded behind the first screen or ahead of need (DecodeBehind,
    // DecodeAhead).
    bool Awaited() const { return awaited_; }
    // The picture's texture was let go, or never made (ReleaseTexture, DecodeBehind's `later`):
    // its bytes make it again when it is wanted (DecodeAhead) or drawn.
    bool Released() const { return released_; }

private:
    friend class TOmegaImageList;
    friend class TImageListCollection;
    platform::Platform* screen_ = nullptr;  // where Texture lives
    bool awaited_ = false;
    bool released_ = false;
};

class PictureDecoder;

// When a library file's PNG and bitmap pictures are decoded: as they are read, or behind the
// first screen (DecodeBehind). Either way every picture's bytes are checked as they are read.
enum class Decoding : uint8_t { Now, Behind };

class TImageListCollection {
public:
    TImageListCollection();
    ~TImageListCollection();
    TImageListCollection(const TImageListCollection&) = delete;
    TImageListCollection& operator=(const TImageListCollection&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // The image at index i (0-based), or nullptr.
    TImageListItem* Items(int i) const;
    // Appends an empty image with tile size 1 x 1.
    TImageListItem& Add();
    void Clear();
    // The first image whose name matches exactly, or nullptr.
    TImageListItem* FindImage(std::string_view name) const;
    // Every name asked for that no image had: a picture the game wants and its data lacks draws
    // nothing, quietly, so the tests look here instead.
    const std::set<std::string>& MissedNames() const { return missed_; }

    // Reads the whole file and loads it. The file name may use backslashes.
    std::optional<ImageListError> LoadFromFile(const std::string& fileName,
                                               Decoding decoding = Decoding::Now);
    // Clears the collection and reads the image-library stream. On a damaged stream the images
    // read before the damage stay, the one being read keeps what it had.
    std::optional<ImageListError> LoadFromStream(std::span<const uint8_t> stream,
                                                 Decoding decoding = Decoding::Now);

    // Decodes the pictures of the images in `first` (of this collection; null ones skipped) now,
    // on the calling thread, and every other picture not decoded yet on a thread of its own, in
    // collection order; those images are Awaited until TakeDecoded hands them their pixels. The
    // pictures of `later` are left Released, for DecodeAhead. A damaged picture among `first`
    // gives the stream error.
    std::optional<ImageListError> DecodeBehind(std::span<TImageListItem* const> first,
                                               std::span<TImageListItem* const> later = {});
    // Decodes the Released pictures among `images` on the decoding thread, after those it has
    // already; they are Awaited until TakeDecoded hands them their pixels.
    void DecodeAhead(std::span<TImageListItem* const> images);
    // The next Awaited image, in collection order, once its picture is decoded, with its pixels;
    // none while it is still being decoded (with `wait`, waits for it) or when none is left. A
    // damaged picture gives the stream error in `error` and ends the decoding: its image and
    // those after it keep no pixels.
    TImageListItem* TakeDecoded(bool wait, std::optional<ImageListError>& error);
    // Turns the loaded stream into the stream to read; unset reads it as stored.
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> StreamTransform;

private:
    std::optional<ImageListError> Load(std::shared_ptr<const std::vector<uint8_t>> file,
                                       Decoding decoding);
    void StopDecoding();
    void Await(TImageListItem& image);

    std::vector<std::unique_ptr<TImageListItem>> items_;
    mutable std::set<std::string> missed_;  // stable addresses: sprites point here
    // The pictures decoded behind the first screen, in the order of `awaited_`.
    std::unique_ptr<PictureDecoder> decoder_;
    std::vector<TImageListItem*> awaited_;
    size_t taken_ = 0;  // of awaited_, handed their pixels
};

// An image library drawing on one screen.
class TOmegaImageList {
public:
    explicit TOmegaImageList(platform::Platform* screen = nullptr) : OmegaScreen(screen) {}
    TOmegaImageList(const TOmegaImageList&) = delete;
    TOmegaImageList& operator=(const TOmegaImageList&) = delete;
    ~TOmegaImageList();

    TImageListCollection ImageList;
    platform::Platform* OmegaScreen = nullptr;

    // Makes the texture of every image in collection order (nothing without a screen), except
    // those still Awaited, which MakeDecodedTextures makes later. Carries on past a failure and
    // returns the first one.
    std::optional<ImageListError> CreateTextures();
    // Makes the textures of the Awaited images whose pictures are decoded, while `more` says
    // there is time (unset: no limit); with `wait`, of all of them, waiting for the decoder. A
    // damaged picture gives the stream error.
    std::optional<ImageListError> MakeDecodedTextures(bool wait,
                                                      const std::function<bool()>& more = {});
    // Unbinds every image; with `releaseTextures` also destroys the textures.
    void ReleaseTextures(bool releaseTextures);
    // Destroys one image's texture and its mask, and leaves it Released, when its bytes can make
    // them again; a picture without kept bytes keeps its texture.
    void ReleaseTexture(TImageListItem& image);
    // How many textures a draw had to make itself, waiting for the picture (one let go or still
    // being made ahead when it was drawn): 0 when every screen's pictures came ahead of need.
    int LateTextures() const { return lateTextures_; }
    // Makes one image's texture (CreateTextures calls it for each); an Awaited image waits for its
    // picture.
    std::optional<ImageListError> CreateTexture(TImageListItem& image);

    TImageListItem* FindImage(std::string_view name) const { return ImageList.FindImage(name); }

    // Frames are drawn one quad at a time; these mark a frame's images and do nothing.
    void BeginBatch() {}
    void EndBatch() {}

    // The core of every draw. Corners are top-left (x, y), top-right, bottom-right, bottom-left;
    // a scale of 0 means 1; blend mode -1 keeps the screen's current mode. A missing image, one
    // without a texture or without frames draws nothing.
    void DrawQuad(const TImageListItem* image, int x, int y, int x2, int y2, int x3, int y3, int x4,
                  int y4, float angle, float centerX, float centerY, float scaleX, float scaleY,
                  uint32_t colorTopLeft, uint32_t colorTopRight, uint32_t colorBottomRight,
                  uint32_t colorBottomLeft, bool flipVertical, bool mirrorHorizontal, int frame,
                  int blendMode);
    void DrawFrame(const TImageListItem* image, int x, int y, int frame);
    void DrawTinted(const TImageListItem* image, int x, int y, float angle, float centerX,
                    float centerY, float scaleX, float scaleY, uint8_t red, uint8_t green,
                    uint8_t blue, uint8_t alpha, bool additive, int frame, int blendMode);
    void DrawFull(const TImageListItem* image, int x, int y, float angle, float centerX,
                  float centerY, float scaleX, float scaleY, uint32_t colorTopLeft,
                  uint32_t colorTopRight, uint32_t colorBottomRight, uint32_t colorBottomLeft,
                  bool flipVertical, bool mirrorHorizontal, int frame, int blendMode);
    void DrawColored(const TImageListItem* image, int x, int y, float angle, float centerX,
                     float centerY, float scaleX, float scaleY, uint32_t color, bool flipVertical,
                     bool mirrorHorizontal, int frame, int blendMode);
    // The quad is the rectangle (left, top, right, bottom) moved by the origin.
    void DrawInRect(const TImageListItem* image, int left, int top, int right, int bottom,
                    int originX, int originY, uint32_t color, bool flipVertical,
                    bool mirrorHorizontal, int frame, int blendMode);

private:
    // Gives a picture TakeDecoded handed over its texture, unless it was let go meanwhile.
    std::optional<ImageListError> MakeTaken(TImageListItem& image);
    int lateTextures_ = 0;
};

}  // namespace engine

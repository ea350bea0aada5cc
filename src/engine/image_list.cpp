// Images, their collection and their textures.
#include "engine/image_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// An image-library file larger than this is not one.
constexpr uintmax_t MaxFileSize = uintmax_t(1) << 30;

// The smallest power of two, from 2, not below `size`.
int TextureSide(int size) {
    int side = 2;
    while (side < size) side *= 2;
    return side;
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (std::tolower(static_cast<unsigned char>(c)) != suffix[i]) return false;
    }
    return true;
}

// The colour that the image's colour key turns into 0 in all four channels, when it has one:
// opaque pixels of exactly that colour.
std::optional<uint32_t> KeyOf(const TImageListItem& image) {
    if (!image.Transparent) return std::nullopt;
    return 0xFF000000 | ColorToRgb(image.TransparentColor);
}

// The picture, keyed, in the top-left corner of a power-of-two texture whose other pixels are
// transparent black; every pixel written once.
platform::Picture PaddedTexture(const platform::Picture& picture, std::optional<uint32_t> key) {
    platform::Picture texture{TextureSide(picture.Width), TextureSide(picture.Height), {}};
    std::vector<uint32_t>& out = texture.Pixels;
    out.reserve(size_t(texture.Width) * size_t(texture.Height));
    const size_t padding = size_t(texture.Width - picture.Width);
    for (int y = 0; y < picture.Height; ++y) {
        const auto row = picture.Pixels.begin() + ptrdiff_t(y) * picture.Width;
        const size_t start = out.size();
        out.insert(out.end(), row, row + picture.Width);
        if (key) std::replace(out.begin() + ptrdiff_t(start), out.end(), *key, uint32_t{0});
        out.insert(out.end(), padding, 0);
    }
    out.resize(size_t(texture.Width) * size_t(texture.Height), 0);
    return texture;
}

ImageListError TextureError(const TImageListItem& image) {
    return {std::string(TextureErrorText) + image.Name, "Error", platform::MessageButtons::Ok,
            platform::MessageIcon::Error};
}

}  // namespace

std::string_view GraphicClassName(TGraphicClass graphic) {
    switch (graphic) {
        case TGraphicClass::PNGObject:
            return "TPNGObject";
        case TGraphicClass::Bitmap:
            return "TBitmap";
        case TGraphicClass::Icon:
            return "TIcon";
        case TGraphicClass::Metafile:
            return "TMetafile";
        case TGraphicClass::None:
            break;
    }
    return "";
}

bool LoadPicture(const std::string& path, TPicture& picture, std::string& error) {
    TPicture loaded;
    loaded.Graphic =
        EndsWithNoCase(path, ".bmp") ? TGraphicClass::Bitmap : TGraphicClass::PNGObject;
    if (!platform::LoadPictureFile(path, loaded.Pixels, error)) return false;
    picture = std::move(loaded);
    return true;
}

// --- TImageListItem ---

TImageListItem::~TImageListItem() {
    if (Texture != 0 && screen_ != nullptr) screen_->DestroyTexture(Texture);
}

void TImageListItem::SetPicture(const TPicture& picture) {
    Picture = picture;
    PictureWidth = picture.Width();
    PictureHeight = picture.Height();
    SetTileWidth(picture.Width());
    SetTileHeight(picture.Height());
    if (TextureWidth < 2) {
        TextureWidth = TextureSide(PictureWidth);
        TextureHeight = TextureSide(PictureHeight);
    }
}

void TImageListItem::SetTileWidth(int32_t width) {
    TileWidth = width == 0 ? PictureWidth : width;
    FrameColumns = TileWidth > 0 ? PictureWidth / TileWidth : 0;
}

void TImageListItem::SetTileHeight(int32_t height) {
    TileHeight = height == 0 ? PictureHeight : height;
    FrameRows = TileHeight > 0 ? PictureHeight / TileHeight : 0;
}

FrameRect TImageListItem::Frame(int frame) const {
    FrameRect rect;
    if (frame == -1) {
        rect.Width = PictureWidth;
        rect.Height = PictureHeight;
    } else {
        int count = FrameCount();
        if (count <= 0 || FrameColumns <= 0) return rect;
        if (frame >= count) frame = count - 1;
        if (frame < 0) frame = 0;
        rect.Left = frame % FrameColumns * TileWidth;
        rect.Top = frame / FrameColumns * TileHeight;
        rect.Width = TileWidth;
        rect.Height = TileHeight;
    }
    if (TextureWidth > 0 && TextureHeight > 0) {
        rect.U0 = float(rect.Left) / float(TextureWidth);
        rect.U1 = float(rect.Left + rect.Width) / float(TextureWidth);
        rect.V0 = float(rect.Top) / float(TextureHeight);
        rect.V1 = float(rect.Top + rect.Height) / float(TextureHeight);
    }
    return rect;
}

uint32_t TImageListItem::StoredPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Stored.Width || y >= Stored.Height) return 0;
    return Stored.Pixels[size_t(y) * size_t(Stored.Width) + size_t(x)];
}

// --- TImageListCollection ---

TImageListItem* TImageListCollection::Items(int i) const {
    return i >= 0 && i < Count() ? items_[size_t(i)].get() : nullptr;
}

TImageListItem& TImageListCollection::Add() {
    items_.push_back(std::make_unique<TImageListItem>());
    return *items_.back();
}

void TImageListCollection::Clear() { items_.clear(); }

TImageListItem* TImageListCollection::FindImage(std::string_view name) const {
    for (const auto& item : items_)
        if (item->Name == name) return item.get();
    return nullptr;
}

std::optional<ImageListError> TImageListCollection::LoadFromFile(const std::string& fileName) {
    // Unreadable (missing, not a file, absurdly large): the library stays as it was.
    const ImageListError fileError{std::string(FileErrorText), "", platform::MessageButtons::Ok,
                                   platform::MessageIcon::None};
    std::string path = platform::GamePath(fileName);
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxFileSize) return fileError;
    std::vector<uint8_t> bytes(size);
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return fileError;
    return LoadFromStream(bytes);
}

// --- TOmegaImageList ---

TOmegaImageList::~TOmegaImageList() = default;

std::optional<ImageListError> TOmegaImageList::CreateTextures() {
    if (OmegaScreen == nullptr) return std::nullopt;
    std::optional<ImageListError> first;
    for (int i = 0; i < ImageList.Count(); ++i) {
        auto failure = CreateTexture(*ImageList.Items(i));
        if (failure && !first) first = std::move(failure);
    }
    return first;
}

void TOmegaImageList::ReleaseTextures(bool releaseTextures) {
    for (int i = 0; i < ImageList.Count(); ++i) {
        TImageListItem& image = *ImageList.Items(i);
        if (releaseTextures && image.Texture != 0) {
            image.screen_->DestroyTexture(image.Texture);
            image.Texture = 0;
            // The picture's pixels were handed to Stored; they go back for the next texture
            // (keyed already: keying them again changes nothing).
            platform::Picture& pixels = image.Picture.Pixels;
            if (!image.Picture.Empty() && pixels.Pixels.empty() &&
                pixels.Width == image.Stored.Width && pixels.Height == image.Stored.Height)
                pixels.Pixels = std::move(image.Stored.Pixels);
            image.Stored = {};
        }
        image.Renderer = nullptr;
    }
}

std::optional<ImageListError> TOmegaImageList::CreateTexture(TImageListItem& image) {
    if (OmegaScreen == nullptr) return std::nullopt;
    image.Filepath = Trim(image.Filepath);
    if (!image.Filepath.empty()) {
        // Relative names are read from the game's folder, the working directory; names with a
        // drive or a network share are taken as they stand.
        std::string path = platform::GamePath(image.Filepath);
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) {
            std::string error;
            if (!LoadPicture(path, image.Picture, error)) return TextureError(image);
        }
    }
    if (image.Picture.Empty()) return std::nullopt;

    image.Renderer = this;
    const platform::Picture& pixels = image.Picture.Pixels;
    if (image.TileHeight < 1) image.TileHeight = pixels.Height;
    if (image.TileWidth < 1) image.TileWidth = pixels.Width;

    std::optional<ImageListError> failure;
    const bool drawable = (image.Picture.Graphic == TGraphicClass::PNGObject ||
                           image.Picture.Graphic == TGraphicClass::Bitmap) &&
                          pixels.Width > 0 && pixels.Height > 0 &&
                          pixels.Pixels.size() == size_t(pixels.Width) * size_t(pixels.Height);
    if (image.Texture == 0) {
        if (!drawable) {
            failure = TextureError(image);
        } else {
            const platform::Picture texture = PaddedTexture(pixels, KeyOf(image));
            image.Texture = OmegaScreen->CreateTexture(texture);
            if (image.Texture == 0) {
                failure = TextureError(image);
            } else {
                image.screen_ = OmegaScreen;
                image.TextureWidth = texture.Width;
                image.TextureHeight = texture.Height;
                // One copy of the pixels is enough: the picture hands its own to Stored, keyed,
                // and keeps its sizes. (Releasing the texture hands them back.)
                image.Stored = {pixels.Width, pixels.Height,
                                std::move(image.Picture.Pixels.Pixels)};
                image.Picture.Pixels.Pixels.clear();
                if (const std::optional<uint32_t> key = KeyOf(image))
                    std::replace(image.Stored.Pixels.begin(), image.Stored.Pixels.end(), *key,
                                 uint32_t{0});
            }
        }
    }
    if (image.Texture != 0) {
        image.TextureWidth = std::max(image.TextureWidth, 2);
        image.TextureHeight = std::max(image.TextureHeight, 2);
    }
    image.PictureHeight = std::max(pixels.Height, 1);
    image.PictureWidth = std::max(pixels.Width, 1);
    image.FrameRows = image.TileHeight > 0 ? image.PictureHeight / image.TileHeight : 0;
    image.FrameColumns = image.TileWidth > 0 ? image.PictureWidth / image.TileWidth : 0;
    // An outside picture is read again the next time the texture is made.
    if (!image.Filepath.empty()) image.Picture = {};
    return failure;
}

}  // namespace engine

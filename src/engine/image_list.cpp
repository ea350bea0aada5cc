// Images, their collection and their textures.
#include "engine/image_list.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/outside_file.h"

namespace engine {
namespace {

// An image-library file larger than this is not one.
constexpr uintmax_t MaxFileSize = uintmax_t(1) << 30;

// A file of the game's data whole, read as every outside file is; nothing when it cannot be.
std::shared_ptr<std::vector<uint8_t>> ReadWhole(const std::string& path) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    std::error_code ignored;
    const uintmax_t size = std::filesystem::file_size(platform::GamePath(path), ignored);
    if (!ignored && size <= MaxFileSize) bytes->reserve(size);
    std::string why;
    const platform::FileRead read = platform::ReadOutsideFileInPieces(
        path, MaxFileSize,
        [&bytes](std::string_view piece) {
            bytes->insert(bytes->end(), piece.begin(), piece.end());
        },
        why);
    if (read != platform::FileRead::Ok) return nullptr;
    return bytes;
}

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

ImageListError TextureError(const TImageListItem& image) {
    return {std::string(TextureErrorText) + image.Name, "Error", platform::MessageButtons::Ok,
            platform::MessageIcon::Error};
}

// The pixels of a picture's bytes, which must be the sizes read from its header. The bytes of a
// PNG had their chunks checked when they were read.
bool Decode(TGraphicClass graphic, const EncodedPicture& encoded, platform::Picture& out) {
    const std::span<const uint8_t> bytes = encoded.Bytes();
    std::string error;
    platform::Picture pixels;
    bool decoded = false;
    switch (graphic) {
        case TGraphicClass::PNGObject:
            decoded = platform::DecodePng(bytes.data(), bytes.size(), pixels, error,
                                          platform::PngChecks::ChunksChecked);
            break;
        case TGraphicClass::Bitmap:
            decoded = platform::DecodeBmp(bytes.data(), bytes.size(), pixels, error);
            break;
        case TGraphicClass::None:
        case TGraphicClass::Icon:
        case TGraphicClass::Metafile:
            break;
    }
    if (!decoded || pixels.Width != out.Width || pixels.Height != out.Height ||
        pixels.Pixels.size() != size_t(pixels.Width) * size_t(pixels.Height))
        return false;
    out = std::move(pixels);
    return true;
}

}  // namespace

// Decodes pictures on a thread of its own, one after the other in the order they were added,
// and tells which are done. More can be added while it works.
class PictureDecoder {
public:
    struct Job {
        TGraphicClass Graphic = TGraphicClass::None;
        EncodedPicture Encoded;  // shares the file: the decoder never touches the images
        platform::Picture Pixels;
        bool Ok = false;
    };

    PictureDecoder() : thread_([this] { Run(); }) {}
    ~PictureDecoder() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        work_.notify_all();
        thread_.join();
    }
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void Add(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));  // a deque: the jobs being read stay where they are
        }
        work_.notify_all();
    }

    // Job i once decoded, or nullptr while it is not (with `wait`, after waiting for it).
    Job* Done(size_t i, bool wait) {
        std::unique_lock lock(mutex_);
        if (wait) finished_.wait(lock, [&] { return done_ > i || i >= jobs_.size(); });
        return i < done_ ? &jobs_[i] : nullptr;
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stop_ || done_ < jobs_.size(); });
            if (stop_) break;
            Job& job = jobs_[done_];
            lock.unlock();
            job.Ok = Decode(job.Graphic, job.Encoded, job.Pixels);
            lock.lock();
            ++done_;
            finished_.notify_all();
        }
        lock.unlock();
        platform::EndDecodingThread();
    }

    std::mutex mutex_;
    std::condition_variable work_, finished_;
    std::deque<Job> jobs_;
    size_t done_ = 0;
    bool stop_ = false;
    std::thread thread_;  // last: it starts once the rest is ready
};

ImageListError StreamError() {
    return {std::string(StreamErrorText), "Error!", platform::MessageButtons::OkCancel,
            platform::MessageIcon::None};
}

bool DecodePicture(TPicture& picture) {
    if (picture.Decoded()) return true;
    return !picture.Encoded.Empty() && Decode(picture.Graphic, picture.Encoded, picture.Pixels);
}

SolidMask::SolidMask(const platform::Picture& stored)
    : Width(stored.Width), Height(stored.Height), WordsPerRow((size_t(stored.Width) + 63) / 64) {
    Bits.assign(WordsPerRow * size_t(Height), 0);
    for (int y = 0; y < Height; ++y) {
        const uint32_t* row = stored.Pixels.data() + size_t(y) * size_t(Width);
        uint64_t* bits = Bits.data() + size_t(y) * WordsPerRow;
        for (int x = 0; x < Width; ++x) bits[x / 64] |= uint64_t{row[x] != 0} << (x % 64);
    }
}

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
    // The file's bytes too, a fraction of its pixels, so that a texture can take the pixels: the
    // same bytes, checked, decode them again. A file that cannot be read twice keeps its pixels.
    std::string unused;
    if (std::shared_ptr<std::vector<uint8_t>> bytes = ReadWhole(path);
        bytes && (loaded.Graphic == TGraphicClass::Bitmap ||
                  platform::CheckPng(bytes->data(), bytes->size(), unused))) {
        const size_t size = bytes->size();
        loaded.Encoded = {std::move(bytes), 0, size};
    }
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

// --- TImageListCollection ---

TImageListCollection::TImageListCollection() = default;

TImageListCollection::~TImageListCollection() { StopDecoding(); }

void TImageListCollection::StopDecoding() {
    decoder_.reset();
    for (TImageListItem* image : awaited_) image->awaited_ = false;
    awaited_.clear();
    taken_ = 0;
}

TImageListItem* TImageListCollection::Items(int i) const {
    return i >= 0 && i < Count() ? items_[size_t(i)].get() : nullptr;
}

TImageListItem& TImageListCollection::Add() {
    items_.push_back(std::make_unique<TImageListItem>());
    return *items_.back();
}

void TImageListCollection::Clear() {
    StopDecoding();
    items_.clear();
}

TImageListItem* TImageListCollection::FindImage(std::string_view name) const {
    for (const auto& item : items_)
        if (item->Name == name) return item.get();
    missed_.emplace(name);
    return nullptr;
}

std::optional<ImageListError> TImageListCollection::LoadFromFile(const std::string& fileName,
                                                                 Decoding decoding) {
    // Unreadable (missing, not a file, absurdly large): the library stays as it was.
    const ImageListError fileError{std::string(FileErrorText), "", platform::MessageButtons::Ok,
                                   platform::MessageIcon::None};
    // Kept: the pictures are decoded from it, and decoded again if their textures are remade.
    std::shared_ptr<std::vector<uint8_t>> bytes = ReadWhole(fileName);
    if (!bytes) return fileError;
    return Load(std::move(bytes), decoding);
}

std::optional<ImageListError> TImageListCollection::DecodeBehind(
    std::span<TImageListItem* const> first, std::span<TImageListItem* const> later) {
    StopDecoding();
    for (TImageListItem* image : first)
        if (image != nullptr && !image->Picture.Encoded.Empty() && !DecodePicture(image->Picture))
            return StreamError();
    for (TImageListItem* image : later)
        if (image != nullptr && !image->Picture.Decoded() && !image->Picture.Encoded.Empty())
            image->released_ = true;
    for (const auto& item : items_) {
        const TPicture& picture = item->Picture;
        if (!item->released_ && !picture.Decoded() && !picture.Encoded.Empty()) Await(*item);
    }
    return std::nullopt;
}

void TImageListCollection::DecodeAhead(std::span<TImageListItem* const> images) {
    for (TImageListItem* image : images) {
        if (image == nullptr || image->Texture != 0 || !image->released_) continue;
        image->released_ = false;
        if (!image->awaited_) Await(*image);
    }
}

void TImageListCollection::Await(TImageListItem& image) {
    const TPicture& picture = image.Picture;
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
    decoder_->Add({picture.Graphic, picture.Encoded, {picture.Width(), picture.Height(), {}}});
    image.awaited_ = true;
    awaited_.push_back(&image);
}

TImageListItem* TImageListCollection::TakeDecoded(bool wait, std::optional<ImageListError>& error) {
    if (!decoder_ || taken_ == awaited_.size()) return nullptr;
    PictureDecoder::Job* job = decoder_->Done(taken_, wait);
    if (job == nullptr) return nullptr;
    if (!job->Ok) {
        // As a damaged picture read at once would: the images from here on keep no pixels.
        error = StreamError();
        StopDecoding();
        return nullptr;
    }
    TImageListItem* image = awaited_[taken_++];
    image->Picture.Pixels = std::move(job->Pixels);
    image->awaited_ = false;
    if (taken_ == awaited_.size()) StopDecoding();
    return image;
}

// --- TOmegaImageList ---

TOmegaImageList::~TOmegaImageList() = default;

std::optional<ImageListError> TOmegaImageList::CreateTextures() {
    if (OmegaScreen == nullptr) return std::nullopt;
    std::optional<ImageListError> first;
    for (int i = 0; i < ImageList.Count(); ++i) {
        TImageListItem& image = *ImageList.Items(i);
        if (image.Awaited()) continue;
        if (image.Released()) {
            image.Renderer = this;  // made when it is wanted again, or drawn
            continue;
        }
        auto failure = CreateTexture(image);
        if (failure && !first) first = std::move(failure);
    }
    return first;
}

std::optional<ImageListError> TOmegaImageList::MakeDecodedTextures(
    bool wait, const std::function<bool()>& more) {
    std::optional<ImageListError> first;
    while (!more || more()) {
        std::optional<ImageListError> damaged;
        TImageListItem* image = ImageList.TakeDecoded(wait, damaged);
        if (damaged) return damaged;
        if (image == nullptr) break;
        auto failure = MakeTaken(*image);
        if (failure && !first) first = std::move(failure);
    }
    return first;
}

std::optional<ImageListError> TOmegaImageList::MakeTaken(TImageListItem& image) {
    // Let go again while it was being decoded: nobody wants it now.
    if (image.Released()) image.Picture.Pixels.Pixels = {};
    if (OmegaScreen == nullptr || image.Released()) return std::nullopt;
    return CreateTexture(image);
}

void TOmegaImageList::ReleaseTexture(TImageListItem& image) {
    // Only a picture whose bytes are kept can be made again.
    if (image.Picture.Encoded.Empty() || !image.Filepath.empty()) return;
    if (image.Texture != 0) {
        image.screen_->DestroyTexture(image.Texture);
        image.Texture = 0;
        image.Mask = {};
    }
    image.Picture.Pixels.Pixels = {};
    image.released_ = true;
}

void TOmegaImageList::ReleaseTextures(bool releaseTextures) {
    for (int i = 0; i < ImageList.Count(); ++i) {
        TImageListItem& image = *ImageList.Items(i);
        if (releaseTextures && image.Texture != 0) {
            // The texture held the only copy of the pixels; the next one decodes them again.
            image.screen_->DestroyTexture(image.Texture);
            image.Texture = 0;
            image.Mask = {};
        }
        image.Renderer = nullptr;
    }
}

std::optional<ImageListError> TOmegaImageList::CreateTexture(TImageListItem& image) {
    if (OmegaScreen == nullptr) return std::nullopt;
    image.released_ = false;
    // A picture still being decoded is waited for; those before it get their textures first.
    while (image.Awaited()) {
        std::optional<ImageListError> damaged;
        TImageListItem* decoded = ImageList.TakeDecoded(true, damaged);
        if (damaged) return damaged;
        if (decoded != nullptr && decoded != &image)
            if (auto failure = MakeTaken(*decoded)) return failure;
    }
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
    TPicture& picture = image.Picture;
    if (image.TileHeight < 1) image.TileHeight = picture.Height();
    if (image.TileWidth < 1) image.TileWidth = picture.Width();

    std::optional<ImageListError> failure;
    if (image.Texture == 0) {
        const bool drawable = (picture.Graphic == TGraphicClass::PNGObject ||
                               picture.Graphic == TGraphicClass::Bitmap) &&
                              DecodePicture(picture);
        if (!drawable) {
            failure = TextureError(image);
        } else {
            // The texture takes the pixels when they can be decoded again, or are not kept
            // anyway (an outside file's); otherwise a copy.
            platform::Picture stored{picture.Width(), picture.Height(), {}};
            if (!picture.Encoded.Empty() || !image.Filepath.empty()) {
                stored.Pixels = std::move(picture.Pixels.Pixels);
                picture.Pixels.Pixels = {};
            } else {
                stored.Pixels = picture.Pixels.Pixels;
            }
            if (const std::optional<uint32_t> key = KeyOf(image))
                std::replace(stored.Pixels.begin(), stored.Pixels.end(), *key, uint32_t{0});
            SolidMask mask(stored);
            const int width = TextureSide(stored.Width), height = TextureSide(stored.Height);
            image.Texture = OmegaScreen->CreateTexture(std::move(stored), width, height);
            if (image.Texture == 0) {
                failure = TextureError(image);
            } else {
                image.screen_ = OmegaScreen;
                image.TextureWidth = width;
                image.TextureHeight = height;
                image.Mask = std::move(mask);
            }
        }
    }
    if (image.Texture != 0) {
        image.TextureWidth = std::max(image.TextureWidth, 2);
        image.TextureHeight = std::max(image.TextureHeight, 2);
    }
    image.PictureHeight = std::max(picture.Height(), 1);
    image.PictureWidth = std::max(picture.Width(), 1);
    image.FrameRows = image.TileHeight > 0 ? image.PictureHeight / image.TileHeight : 0;
    image.FrameColumns = image.TileWidth > 0 ? image.PictureWidth / image.TileWidth : 0;
    // An outside picture is read again the next time the texture is made.
    if (!image.Filepath.empty()) image.Picture = {};
    return failure;
}

}  // namespace engine

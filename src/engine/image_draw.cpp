// Drawing one frame of an image as a screen quad: texture coordinates of the frame, the corners
// turned and scaled about a centre, corner colours, mirror and flip, blend mode.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/image_list.h"

namespace engine {
namespace {

// Full alpha and every colour channel at 0xFF, in the same packing DrawTinted builds, so these
// corners leave the texture's colours as they are.
constexpr uint32_t White = 0xFFFFFFFF;

// A frame's on-screen size: its tile, or the whole picture for frame -1.
void FrameSize(const TImageListItem& image, int frame, int& width, int& height) {
    // Frame -1 takes the whole picture's size; any other frame takes the tile's size, whatever its
    // index.
    width = frame == -1 ? image.PictureWidth : image.TileWidth;
    height = frame == -1 ? image.PictureHeight : image.TileHeight;
}

}  // namespace

void TOmegaImageList::DrawQuad(const TImageListItem* image, int x, int y, int x2, int y2, int x3,
                               int y3, int x4, int y4, float angle, float centerX, float centerY,
                               float scaleX, float scaleY, uint32_t colorTopLeft,
                               uint32_t colorTopRight, uint32_t colorBottomRight,
                               uint32_t colorBottomLeft, bool flipVertical, bool mirrorHorizontal,
                               int frame, int blendMode) {
    if (OmegaScreen == nullptr || image == nullptr) return;
    // Only an image whose Renderer is this library, and which was let go or is still being
    // decoded, has its texture made during a draw. lateTextures_ counts each such draw, and a
    // failure here is dropped.
    if (image->Texture == 0 && image->Renderer == this && (image->Released() || image->Awaited())) {
        // Late, and the frame waits for it, but the picture is never missing. The image is one of
        // this library's own, which holds it as mutable.
        ++lateTextures_;
        (void)CreateTexture(const_cast<TImageListItem&>(*image));
    }
    // Creation can still fail, or never have been started, and then nothing is drawn.
    if (image->Texture == 0) return;
    // An image whose tiles do not fit its picture has 0 frames; only frame -1, the whole picture,
    // can still draw.
    if (frame != -1 && image->FrameCount() <= 0) return;
    if (scaleX == 0) scaleX = 1;
    if (scaleY == 0) scaleY = 1;
    if (blendMode != -1) OmegaScreen->SetBlendMode(blendMode);

    // Out-of-range frames are pinned to the grid: with 4 frames, frame 10 draws frame 3, and -2
    // draws frame 0. Only -1 escapes, meaning the whole picture.
    if (frame != -1) frame = std::clamp(frame, 0, image->FrameCount() - 1);
    FrameRect source = image->Frame(frame);
    float u0 = source.U0, u1 = source.U1, v0 = source.V0, v1 = source.V1;
    // Swapping the texture coordinates mirrors the picture inside the quad; the corners themselves
    // stay where they are.
    if (mirrorHorizontal) std::swap(u0, u1);
    if (flipVertical) std::swap(v0, v1);

    // The left and top edges sit half a pixel before x and y; the right and bottom edges sit
    // exactly on the given corners.
    platform::Vertex corners[4] = {
        {float(x) - 0.5f, float(y) - 0.5f, colorTopLeft, u0, v0},
        {float(x2), float(y2) - 0.5f, colorTopRight, u1, v0},
        {float(x3), float(y3), colorBottomRight, u1, v1},
        {float(x4) - 0.5f, float(y4), colorBottomLeft, u0, v1},
    };

    int width, height;
    FrameSize(*image, frame, width, height);
    // The pivot is a fraction of the frame size, measured from x and y. For example, x 100,
    // centerX 0.5 and width 32 give cx 116.
    const double cx = x + double(centerX) * width, cy = y + double(centerY) * height;
    // The angle arrives in degrees.
    const double a = double(angle) * std::numbers::pi / 180.0;
    const double cosA = std::cos(a), sinA = std::sin(a);
    // Each corner is scaled along the unrotated axes and then turned about the pivot. With angle
    // 90 and scale 1, a corner at dx 16, dy 0 moves to dx 0, dy 16, which is clockwise on a screen
    // whose y grows downwards. With angle 0 and scale 1, the corners stay exactly as given.
    for (platform::Vertex& v : corners) {
        const double dx = v.X - cx, dy = v.Y - cy;
        v.X = float(cx + scaleX * cosA * dx - scaleY * sinA * dy);
        v.Y = float(cy + scaleX * sinA * dx + scaleY * cosA * dy);
    }
    OmegaScreen->DrawQuad(image->Texture, corners, image->Name, frame);
}

void TOmegaImageList::DrawFrame(const TImageListItem* image, int x, int y, int frame) {
    if (image == nullptr) return;
    int w, h;
    FrameSize(*image, frame, w, h);
    // Blend mode 0 is passed, not -1, so each call here sets the screen's blend mode to 0.
    DrawQuad(image, x, y, x + w, y, x + w, y + h, x, y + h, 0, 0, 0, 1, 1, White, White, White,
             White, false, false, frame, 0);
}

void TOmegaImageList::DrawTinted(const TImageListItem* image, int x, int y, float angle,
                                 float centerX, float centerY, float scaleX, float scaleY,
                                 uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha,
                                 bool additive, int frame, int blendMode) {
    // The destination factor is set before the image check and stays on the screen for later
    // draws.
    if (OmegaScreen != nullptr)
        OmegaScreen->SetDestBlend(additive ? platform::BlendFactor::One
                                           : platform::BlendFactor::InvSrcAlpha);
    if (image == nullptr) return;
    // The colour is packed as alpha, red, green, blue from the high byte down. For example, 255,
    // 128, 0 with alpha 255 gives 0xFFFF8000.
    const uint32_t color =
        uint32_t(alpha) << 24 | uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
    int w, h;
    FrameSize(*image, frame, w, h);
    DrawQuad(image, x, y, x + w, y, x + w, y + h, x, y + h, angle, centerX, centerY, scaleX, scaleY,
             color, color, color, color, false, false, frame, blendMode);
}

void TOmegaImageList::DrawFull(const TImageListItem* image, int x, int y, float angle,
                               float centerX, float centerY, float scaleX, float scaleY,
                               uint32_t colorTopLeft, uint32_t colorTopRight,
                               uint32_t colorBottomRight, uint32_t colorBottomLeft,
                               bool flipVertical, bool mirrorHorizontal, int frame, int blendMode) {
    if (image == nullptr) return;
    int w, h;
    FrameSize(*image, frame, w, h);
    // The four corners are the frame's own rectangle placed at x and y, so the frame keeps its
    // pixel size before scaling.
    DrawQuad(image, x, y, x + w, y, x + w, y + h, x, y + h, angle, centerX, centerY, scaleX, scaleY,
             colorTopLeft, colorTopRight, colorBottomRight, colorBottomLeft, flipVertical,
             mirrorHorizontal, frame, blendMode);
}

void TOmegaImageList::DrawColored(const TImageListItem* image, int x, int y, float angle,
                                  float centerX, float centerY, float scaleX, float scaleY,
                                  uint32_t color, bool flipVertical, bool mirrorHorizontal,
                                  int frame, int blendMode) {
    // The same colour goes to all four corners.
    DrawFull(image, x, y, angle, centerX, centerY, scaleX, scaleY, color, color, color, color,
             flipVertical, mirrorHorizontal, frame, blendMode);
}

void TOmegaImageList::DrawInRect(const TImageListItem* image, int left, int top, int right,
                                 int bottom, int originX, int originY, uint32_t color,
                                 bool flipVertical, bool mirrorHorizontal, int frame,
                                 int blendMode) {
    // The origin shifts both edges on each axis, so the rectangle keeps its size. For example,
    // left 10 and right 42 with originX 5 become 15 and 47.
    left += originX;
    right += originX;
    top += originY;
    bottom += originY;
    // With angle 0 and scale 1 the pivot has no effect, so the frame is stretched to fill the
    // rectangle whatever its own size.
    DrawQuad(image, left, top, right, top, right, bottom, left, bottom, 0, 0, 0, 1, 1, color, color,
             color, color, flipVertical, mirrorHorizontal, frame, blendMode);
}

}  // namespace engine

// The pixel-exact collision test on the images' solid masks: a pixel is solid exactly when its
// stored value (colour and alpha) is not zero, which is what the colour key leaves.
#include "engine/sprite.h"

namespace engine {
namespace {

// Where a sprite's scan starts in its image and which way it runs, mirrors included.
struct Scan {
    const TImageListItem* Image;
    int Column, Row, ColumnStep, RowStep;
};

Scan StartScan(const TSprite& sprite, const TRect& overlap) {
    const TRect& b = sprite.BoundsRect();
    const int width = b.Right - b.Left, height = b.Bottom - b.Top;
    Scan scan{sprite.Image(), 0, 0, 1, 1};
    if (sprite.MirrorX) {
        scan.Column = width - (overlap.Left - b.Left) - 1;
        scan.ColumnStep = -1;
    } else {
        scan.Column = overlap.Left - b.Left + 1;
    }
    if (sprite.MirrorY) {
        scan.Row = height - (overlap.Top - b.Top) - 1;
        scan.RowStep = -1;
    } else {
        scan.Row = overlap.Top - b.Top + 1;
    }
    scan.Column += sprite.FrameX();
    scan.Row += sprite.FrameY();
    return scan;
}

}  // namespace

PixelHit PixelTest(const TSprite& a, const TSprite& b, const TRect& overlap) {
    if (!a.PixelCheck || !b.PixelCheck) return {};
    if (&a == &b) return {true};
    Scan sa = StartScan(a, overlap), sb = StartScan(b, overlap);
    // Images whose pixels cannot be read never hit.
    if (sa.Image == nullptr || sb.Image == nullptr || sa.Image->Mask.Empty() ||
        sb.Image->Mask.Empty())
        return {};
    for (int y = overlap.Top, ra = sa.Row, rb = sb.Row; y <= overlap.Bottom - 2;
         ++y, ra += sa.RowStep, rb += sb.RowStep) {
        for (int x = overlap.Left, ca = sa.Column, cb = sb.Column; x <= overlap.Right - 2;
             ++x, ca += sa.ColumnStep, cb += sb.ColumnStep) {
            if (sa.Image->Solid(ca, ra) && sb.Image->Solid(cb, rb)) {
                const TRect &ba = a.BoundsRect(), &bb = b.BoundsRect();
                return {true, x - ba.Left, y - ba.Top, x - bb.Left, y - bb.Top};
            }
        }
    }
    return {};
}

}  // namespace engine

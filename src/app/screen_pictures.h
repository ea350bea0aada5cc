// The big pictures (whole screens, the houses' walls) are held as textures only on the screens
// that show them or lead straight to them; the others are let go and made again from the data
// file's bytes ahead of need, on the decoding thread and in the waits between frames.
#pragma once

#include <vector>

#include "app/screen_state.h"
#include "engine/image_list.h"

namespace app {

class TForm1;

// The big pictures not held on `state`: at start-up those not on the title are left undecoded.
std::vector<engine::TImageListItem*> PicturesNotHeldOn(TForm1& form, ScreenState state);
// Lets go of the big pictures `state` does not hold and has those it holds made ahead.
void HoldScreenPictures(TForm1& form, ScreenState state);

}  // namespace app

// The game's two tunes, composed here note by note and played by its tracker instruments.
#pragma once

#include "xm.h"

namespace soundbuilder {

// "whatever.xm": calm and sneaky, for the menus.
XmModule MenuTune();
// "retroctober.xm": tense and driving, for the houses.
XmModule PlayTune();

}  // namespace soundbuilder

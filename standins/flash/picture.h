// What the stand-in shows in place of a movie. README.md describes it.
#pragma once

#include "standins/flash/player.h"

namespace tolvex::standin {

// Draws only inside the bounds, and leaves the device context as it found it.
void DrawPicture(const Player& player, HDC dc, const RECT& bounds);

}  // namespace tolvex::standin

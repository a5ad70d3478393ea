// What the user's mouse and keys do, by the interaction options. The Flash control's window asks
// these about each input message: true lets the control see it.
#pragma once

#include <windows.h>

#include <bitset>

#include "objects/host/options.h"

namespace tolvex {

// One for each window of the control: it follows a drag and the keys that went down there.
class InputFilter {
 public:
  // Also drags the frame and shows the context menu.
  bool FilterMouseMessage(HWND frame, HWND control, const InteractionOptions& interaction,
                          UINT message, WPARAM key_flags, POINT point);

  // Also closes the frame, or without one the main window, on an exit key.
  bool FilterKeyMessage(HWND frame, const InteractionOptions& interaction, UINT message,
                        WPARAM virtual_key);

 private:
  struct Drag {
    bool active = false;
    POINT cursor{};  // both as they were when the button went down
    RECT window{};
  };

  void BeginDrag(HWND frame);
  void FollowCursor(HWND frame) const;

  Drag drag_;
  // The keys whose press reached the movie's window. An exit key acts on its release, but a press
  // that closed a menu or a dialog went to that, and only its release comes here.
  std::bitset<256> keys_pressed_here_;
};

}  // namespace tolvex

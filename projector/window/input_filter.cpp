/*
 * Decides for each mouse and key message whether the Flash control sees it, and does the frame's
 * share of the work on the way. A left press can start a drag that later moves continue, a right
 * press can open the menu, and the release of an exit key closes the window. Drag and key state
 * last from one message to the next, so presses, moves and releases must all pass through the same
 * InputFilter.
 */
#include "projector/window/input_filter.h"

#include "projector/accessors.h"
#include "projector/window/system_menu.h"

namespace tolvex {
namespace {

// The point comes in the frame's client coordinates, but menus are placed in screen coordinates. 0
// means that the menu was dismissed without a choice.
void ShowContextMenu(HWND frame, HWND control, POINT point) {
  ClientToScreen(frame, &point);
  const UINT command = TrackProjectorMenu(GetSystemMenu(frame, FALSE), frame, control, point);
  if (command != 0) RouteMenuCommand(command, frame, control);
}

bool IsExitKey(const InteractionOptions& interaction, WPARAM key) {
  if ((interaction.exit_keys & kExitOnEscape) && key == VK_ESCAPE) return true;
  // A modifier that the hot key does not ask for counts as held, so additional ones do no harm.
  // GetKeyState is negative while a key is down.
  const auto held = [&](uint16_t modifier, int modifier_key) {
    return !(interaction.hot_key_modifiers & modifier) || GetKeyState(modifier_key) < 0;
  };
  return (interaction.exit_keys & kExitOnHotKey) && key == interaction.hot_key &&
         held(kHotKeyAlt, VK_MENU) && held(kHotKeyControl, VK_CONTROL) &&
         held(kHotKeyShift, VK_SHIFT);
}

}  // namespace

void InputFilter::BeginDrag(HWND frame) {
  // Drops any earlier capture, so that one found with the control during the moves stems from this
  // press.
  SetCapture(nullptr);
  GetCursorPos(&drag_.cursor);
  GetWindowRect(frame, &drag_.window);
  drag_.active = true;
}

void InputFilter::FollowCursor(HWND frame) const {
  POINT cursor{};
  GetCursorPos(&cursor);
  // Measured from the start of the drag and not from the last move, so no error adds up: a window
  // at 100 gripped at 300 goes to 140 when the cursor reaches 340.
  SetWindowPos(frame, nullptr, drag_.window.left + cursor.x - drag_.cursor.x,
               drag_.window.top + cursor.y - drag_.cursor.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

bool InputFilter::FilterMouseMessage(HWND frame, HWND control,
                                     const InteractionOptions& interaction, UINT message,
                                     WPARAM key_flags, POINT point) {
  const bool left_passes = interaction.left_button == kLeftButtonToPlayer;
  const bool left_drags = interaction.left_button == kLeftButtonDrags;
  const bool right_passes = interaction.right_button == kRightButtonToPlayer;
  const bool right_shows_menu = interaction.right_button == kRightButtonContextMenu;
  switch (message) {
    // The &= can only end a drag. Once the button is up or the control has the capture, a new
    // press is needed.
    case WM_MOUSEMOVE:
      // The control takes the capture when the press was on one of the movie's buttons.
      drag_.active &= left_drags && (key_flags & MK_LBUTTON) && GetCapture() != control;
      if (drag_.active) FollowCursor(frame);
      return true;
    case WM_LBUTTONDOWN:
      if (left_drags) BeginDrag(frame);
      return left_passes || left_drags;
    case WM_LBUTTONUP:
      drag_.active = false;
      return left_passes || left_drags;
    case WM_LBUTTONDBLCLK:
      return left_passes;
    case WM_RBUTTONDOWN:
      if (right_shows_menu) ShowContextMenu(frame, control, point);
      return right_passes;
    case WM_RBUTTONUP:
      return right_passes;
    case WM_RBUTTONDBLCLK:
      return right_passes || right_shows_menu;
    default:
      return false;
  }
}

bool InputFilter::FilterKeyMessage(HWND frame, const InteractionOptions& interaction, UINT message,
                                   WPARAM virtual_key) {
  if (!IsWindow(frame)) frame = GetMainWindowHandle();
  // Keeps the index within the bitset, whose set and test throw beyond 255.
  const size_t key = virtual_key & 0xFF;
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      keys_pressed_here_.set(key);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // Modifiers are tested now, at the release, so they must still be down. The close is posted,
      // so it is handled after this message.
      if (keys_pressed_here_.test(key) && frame && IsExitKey(interaction, virtual_key)) {
        PostMessageA(frame, WM_CLOSE, 0, 0);
      }
      keys_pressed_here_.reset(key);
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      break;
    default:
      return false;
  }
  // Reached after the exit keys were handled, so they work even when the movie gets no keys.
  return !(interaction.keys & kKeysIgnored);
}

}  // namespace tolvex

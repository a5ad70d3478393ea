// Shows only the movie's own pixels on the desktop: through a layered window with an alpha for each
// pixel or, where the system has none, by cutting the main window to the movie's shape.
//
// Rendering leaves the control with a background colour of the renderer's.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <memory>
#include <optional>

#include "objects/host/transparency.h"

namespace tolvex {

class TransparentRenderer {
 public:
  TransparentRenderer(HWND main_window, HWND control_window);
  TransparentRenderer(const TransparentRenderer&) = delete;
  TransparentRenderer& operator=(const TransparentRenderer&) = delete;
  ~TransparentRenderer();

  // Measures the main window again.
  void Resize();

  // Both rectangles are in the control's pixels. A layered window shrinks to the sprite, and grows
  // back when there is none. Scripts hear of such a move, so the caller keeps this object alive.
  void Render(IDispatch* flash, std::optional<PixelRect> update, std::optional<PixelRect> sprite);

 private:
  class Backdrop;

  // The main window, as it is without a sprite.
  struct Metrics {
    PixelSize window;
    PixelRect client;  // from the window's corner
  };

  void RenderLayered(IDispatch* flash, PixelRect area, bool to_sprite);
  void RenderRegion(IDispatch* flash, PixelRect area);
  void Draw(IDispatch* flash, const Backdrop& backdrop, PixelRect area) const;
  Renderings BothRenderings() const;
  void ShrinkTo(PixelRect sprite, POINT place, SIZE size);

  const HWND main_window_;
  const HWND control_window_;
  decltype(&UpdateLayeredWindow) const update_layered_window_;  // null on an older system

  Metrics metrics_;
  std::unique_ptr<Backdrop> black_;
  std::unique_ptr<Backdrop> white_;
  bool holds_whole_movie_ = false;  // until then it is not enough to draw what has changed
  bool shrunk_ = false;
};

// Puts the main window where the renderer last measured it, and has the control fill it.
void RestoreMainWindowRect(HWND main_window, HWND control_window);

}  // namespace tolvex

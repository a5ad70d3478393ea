// A push button that shows a picture. Attach it to a button with the style BS_OWNERDRAW whose
// parent is a CWnd.
#pragma once

#include <windows.h>

#include "framework/handles.h"
#include "framework/window.h"

namespace tolvex {

class CBitmapButton : public CWnd {
 public:
  // The bitmap resource holds images of one size side by side, among which DrawItem chooses. Its
  // greys become the system's button colours.
  bool LoadImages(UINT resource_id, int image_count);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& item) override = 0;

  // Fills the button with the face colour and puts one of the images in its middle.
  void DrawImage(const DRAWITEMSTRUCT& item, int index) const;

 private:
  UniqueBitmap images_;
  SIZE image_size_ = {};
};

}  // namespace tolvex

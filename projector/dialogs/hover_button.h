// A flat picture button that rises when the mouse is over it.
#pragma once

#include "framework/bitmap_button.h"

namespace tolvex {

class CHoverButton : public CBitmapButton {
 public:
  // The bitmap holds three images side by side: at rest, pressed, and under the mouse.
  bool LoadHoverBitmap(UINT resource_id) { return LoadImages(resource_id, kImageCount); }

  bool PreTranslateMessage(MSG& message) override;

 protected:
  const MessageMap* GetMessageMap() const override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  enum Image { kAtRest, kPressed, kUnderMouse, kImageCount };

  LRESULT OnMouseMove(const Message& message);
  void OnMouseHover();
  void OnMouseLeave();

  bool hover_ = false;
  bool tracking_ = false;
  CWnd tool_tip_;
};

}  // namespace tolvex

// The other program of a drag: a small window in the top left corner of the screen. When the left
// button goes down on it, it drags its data until the button is let go, and exits with the effect.
//
// usage: drag_source [FORMAT FILE]...
//
// It prints the effect that a drop would have, each time that it is told.
#include <iostream>

#include "base/file.h"
#include "framework/window_functions.h"
#include "tests/support/dragged_data.h"

namespace tolvex {
namespace {

class Hand final : public ComObject<IDropSource> {
  STDMETHODIMP QueryContinueDrag(BOOL, DWORD keys) override {
    return keys & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
  }
  STDMETHODIMP GiveFeedback(DWORD effect) override {
    std::cout << effect << std::endl;
    return DRAGDROP_S_USEDEFAULTCURSORS;
  }
};

DWORD DragOnFirstClick(const DraggedFormats& formats) {
  OleInitialize(nullptr);
  CreateWindowExA(WS_EX_TOPMOST, RegisterWindowClass().c_str(), "Drag source",
                  WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) && message.message != WM_LBUTTONDOWN) {
    DispatchMessageA(&message);
  }
  DWORD effect = DROPEFFECT_NONE;
  DoDragDrop(MakeDraggedData(formats).get(), MakeComObject<Hand>().get(),
             DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
  return effect;
}

}  // namespace
}  // namespace tolvex

int main(int count, char** arguments) {
  tolvex::DraggedFormats formats;
  for (int i = 1; i + 1 < count; i += 2) {
    formats[std::stoi(arguments[i])] =
        tolvex::AsText(tolvex::ReadWholeFile(arguments[i + 1]).value());
  }
  return tolvex::DragOnFirstClick(formats);
}

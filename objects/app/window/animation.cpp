#include "objects/app/window/animation.h"

#include "framework/handles.h"

namespace tolvex {

bool AnimateWindowDynamic(HWND window, DWORD time_ms, DWORD flags) {
  const auto animate =
      FindExport<decltype(&AnimateWindow)>(GetModuleHandleA("user32.dll"), "AnimateWindow");
  return animate && animate(window, time_ms, flags);
}

void SlideWindow(HWND window, PixelPoint from, PixelPoint to, DWORD step_delay_ms) {
  const std::vector<PixelPoint> path = SlidePath(from, to);
  for (const PixelPoint& place : path) {
    SetWindowPos(window, nullptr, place.x, place.y, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOZORDER);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (&place != &path.back()) Sleep(step_delay_ms);
  }
}

}  // namespace tolvex

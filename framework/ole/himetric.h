// Between the screen's pixels and the hundredths of a millimetre in which OLE measures.
#pragma once

#include <windows.h>

#include "framework/handles.h"

namespace tolvex {

constexpr int kHimetricPerInch = 2540;

inline SIZE ScreenPixelsPerInch() {
  const ClientDC screen;
  return {GetDeviceCaps(screen.get(), LOGPIXELSX), GetDeviceCaps(screen.get(), LOGPIXELSY)};
}

inline SIZE PixelsToHimetric(SIZE pixels) {
  const SIZE per_inch = ScreenPixelsPerInch();
  return {MulDiv(pixels.cx, kHimetricPerInch, per_inch.cx),
          MulDiv(pixels.cy, kHimetricPerInch, per_inch.cy)};
}

inline SIZE HimetricToPixels(SIZE himetric) {
  const SIZE per_inch = ScreenPixelsPerInch();
  return {MulDiv(himetric.cx, per_inch.cx, kHimetricPerInch),
          MulDiv(himetric.cy, per_inch.cy, kHimetricPerInch)};
}

}  // namespace tolvex

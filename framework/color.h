// Colours as scripts and movies write them, 0xRRGGBB, and as Windows does, 0x00BBGGRR.
#pragma once

#include <cstdint>

namespace tolvex {

// Turns either form into the other. The top byte is dropped.
constexpr uint32_t SwapRedAndBlue(uint32_t color) {
  return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

}  // namespace tolvex

// GUIDs as text.
#pragma once

#include "framework/com.h"

namespace tolvex {

// As the registry has it: in capitals, and with braces.
inline std::string GuidText(const GUID& guid) {
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, std::size(text));
  return Utf16ToAnsi(AsUtf16(text));
}

}  // namespace tolvex

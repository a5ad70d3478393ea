// What CWnd's ways of creating an ActiveX control have in common.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <optional>
#include <string>

#include "base/bytes.h"

namespace tolvex {

class CWnd;

class ComServerFiles;

struct ControlOptions {
  CLSID class_id = {};
  std::optional<std::string> window_name;
  DWORD style = WS_CHILD | WS_VISIBLE;
  RECT rect = {};  // in the parent's client area
  CWnd* parent = nullptr;
  UINT id = 0;

  // What the control saved earlier: a stream's bytes, or those of a compound file.
  std::optional<ByteSpan> saved_state;
  bool saved_as_storage = false;

  BSTR license_key = nullptr;  // for a class factory that demands one
  bool use_own_size = false;   // the control's extent in place of the rectangle's size
};

}  // namespace tolvex

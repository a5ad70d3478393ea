// HTML Help, whose library is loaded on first use and freed with its owner.
#pragma once

#include <windows.h>

#include <string>

#include "framework/handles.h"

namespace tolvex {

class HtmlHelpLibrary {
 public:
  // Opens a ".chm" file at its first topic. On a system without HTML Help nothing happens.
  void Show(HWND owner, const std::string& path);

 private:
  UniqueLibrary library_;
};

}  // namespace tolvex

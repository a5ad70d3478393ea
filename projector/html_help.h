// HTML Help, whose library is loaded on first use.
#pragma once

#include <windows.h>

#include <string>

namespace tolvex {

// Opens a ".chm" file at its first topic. On a system without HTML Help nothing happens.
void ShowHtmlHelp(HWND owner, const std::string& path);
void UnloadHtmlHelp();

}  // namespace tolvex

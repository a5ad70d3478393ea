// The system's dialogs for a file to open and for a colour. Each gives nothing when it is
// cancelled.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <array>
#include <optional>
#include <string>

namespace tolvex {

inline constexpr size_t kCustomColorCount = 16;

// The colours that the user keeps in the colour dialog, white until one is chosen.
struct CustomColors {
  CustomColors() { colors.fill(RGB(255, 255, 255)); }
  std::array<COLORREF, kCustomColorCount> colors;
};

// `filter` is descriptions and patterns in turn, with '|' between them and perhaps at the end.
std::string ToFilterList(std::string filter);

// `flags` are OFN_ flags.
std::optional<std::string> AskForFileToOpen(HWND owner, const std::string& filter, DWORD flags,
                                            const char* default_extension = nullptr);

// The dialog shows `custom`, and leaves there what the user changes.
std::optional<COLORREF> AskForColor(HWND owner, COLORREF initial, CustomColors& custom);

}  // namespace tolvex

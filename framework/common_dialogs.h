// The system's dialogs for a file to open and for a colour. Each gives nothing when it is
// cancelled.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <optional>
#include <string>

namespace tolvex {

inline constexpr size_t kCustomColorCount = 16;

// `filter` is descriptions and patterns in turn, with '|' between them and perhaps at the end.
std::string ToFilterList(std::string filter);

// `flags` are OFN_ flags.
std::optional<std::string> AskForFileToOpen(HWND owner, const std::string& filter, DWORD flags,
                                            const char* default_extension = nullptr);

// The custom colours that the user defines are kept for the rest of the run.
std::optional<COLORREF> AskForColor(HWND owner, COLORREF initial);

}  // namespace tolvex

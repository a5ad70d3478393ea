#include "framework/common_dialogs.h"

#include <algorithm>
#include <vector>

namespace tolvex {

std::optional<std::string> AskForFileToOpen(HWND owner, std::string filter, DWORD flags,
                                            const char* default_extension) {
  std::ranges::replace(filter, '|', '\0');
  filter += '\0';
  char path[MAX_PATH] = {};
  // The shorter form of the structure is the one that every version of Windows accepts.
  OPENFILENAMEA dialog = {.lStructSize = OPENFILENAME_SIZE_VERSION_400A,
                          .hwndOwner = owner,
                          .lpstrFilter = filter.c_str(),
                          .lpstrFile = path,
                          .nMaxFile = sizeof path,
                          .Flags = flags | OFN_EXPLORER,
                          .lpstrDefExt = default_extension};
  if (!GetOpenFileNameA(&dialog)) return std::nullopt;
  return path;
}

std::optional<COLORREF> AskForColor(HWND owner, COLORREF initial) {
  constexpr size_t kCustomColorCount = 16;
  static std::vector<COLORREF> custom_colors(kCustomColorCount, RGB(255, 255, 255));
  CHOOSECOLORA dialog = {.lStructSize = sizeof dialog,
                         .hwndOwner = owner,
                         .rgbResult = initial,
                         .lpCustColors = custom_colors.data(),
                         .Flags = CC_RGBINIT};
  if (!ChooseColorA(&dialog)) return std::nullopt;
  return dialog.rgbResult;
}

}  // namespace tolvex

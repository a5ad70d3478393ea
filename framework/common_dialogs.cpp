#include "framework/common_dialogs.h"

#include <algorithm>

namespace tolvex {

std::string ToFilterList(std::string filter) {
  std::ranges::replace(filter, '|', '\0');
  return filter + '\0';  // c_str() has the second one that ends the list
}

std::optional<std::string> AskForFileToOpen(HWND owner, const std::string& filter, DWORD flags,
                                            const char* default_extension) {
  const std::string filter_list = ToFilterList(filter);
  char path[MAX_PATH] = {};
  // The shorter form of the structure is the one that every version of Windows accepts.
  OPENFILENAMEA dialog = {.lStructSize = OPENFILENAME_SIZE_VERSION_400A,
                          .hwndOwner = owner,
                          .lpstrFilter = filter_list.c_str(),
                          .lpstrFile = path,
                          .nMaxFile = sizeof path,
                          .Flags = flags | OFN_EXPLORER,
                          .lpstrDefExt = default_extension};
  if (!GetOpenFileNameA(&dialog)) return std::nullopt;
  return path;
}

std::optional<COLORREF> AskForColor(HWND owner, COLORREF initial, CustomColors& custom) {
  CHOOSECOLORA dialog = {.lStructSize = sizeof dialog,
                         .hwndOwner = owner,
                         .rgbResult = initial,
                         .lpCustColors = custom.colors.data(),
                         .Flags = CC_RGBINIT};
  if (!ChooseColorA(&dialog)) return std::nullopt;
  return dialog.rgbResult;
}

}  // namespace tolvex

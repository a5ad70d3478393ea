/*
 * Loads icon and cursor files into owned system handles, reading each file whole to check it
 * before Windows opens it again by its path. An unreadable file gives null, as a damaged one does.
 */
#include "imaging/codecs/icon_handles.h"

#include "base/file.h"
#include "imaging/codecs/bitmap_file.h"

namespace tolvex {

UniqueIcon LoadSmallIconFile(const std::string& path) {
  const auto file = ReadWholeFile(path);
  if (!file || !IconFileIsWhole(*file)) return nullptr;
  return UniqueIcon(static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, kSmallIconSize,
                                                  kSmallIconSize, LR_LOADFROMFILE)));
}

UniqueCursor LoadCursorFile(const std::string& path) {
  const auto file = ReadWholeFile(path);
  if (!file || !CursorFileIsWhole(*file)) return nullptr;
  return UniqueCursor(LoadCursorFromFileA(path.c_str()));
}

}  // namespace tolvex

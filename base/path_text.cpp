/*
 * Takes Windows paths apart as text, without asking the file system, and judges which names may be
 * joined to a folder. The Path functions cut at FileNameStart or ExtensionStart, so folder part
 * and file name add up to the path again. Separators are sought by whole characters, since the
 * second byte of a two-byte one may equal a backslash.
 */
#include "base/path_text.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/code_page.h"

namespace tolvex {
namespace {

constexpr size_t kNone = std::string_view::npos;

size_t FindSeparator(std::string_view path, size_t from) {
  for (size_t i = from; i < path.size(); i += IsLeadByte(path[i]) ? 2 : 1) {
    if (path[i] == '\\' || path[i] == '/') return i;
  }
  return kNone;
}

size_t FileNameStart(std::string_view path) {
  // A drive prefix ends the folder part even without a separator: the name in C:a.txt starts at 2.
  size_t start = path.size() >= 2 && path[1] == ':' ? 2 : 0;
  for (size_t separator; (separator = FindSeparator(path, start)) != kNone;) start = separator + 1;
  return start;
}

size_t ExtensionStart(std::string_view path) {
  const size_t dot = path.rfind('.');
  // A dot before the name belongs to a folder, so a.b\c has no extension.
  return dot == kNone || dot < FileNameStart(path) ? path.size() : dot;
}

// These name a device in every folder, and with any extension.
bool IsDeviceName(std::string_view name) {
  std::string stem = ToLowerAscii(name.substr(0, name.find('.')));
  // "con .txt" leaves "con " here, which must still match. A stem of blanks alone becomes empty,
  // as npos + 1 is 0.
  stem.erase(stem.find_last_not_of(' ') + 1);
  if (stem.starts_with("com") || stem.starts_with("lpt")) {
    // Only one digit from 1 to 9 makes a device, so "common" and "com10" pass.
    return stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9';
  }
  return stem == "con" || stem == "prn" || stem == "aux" || stem == "nul" || stem == "clock$";
}

// Windows drops the blanks at the end of a name, and Windows 9x climbs further for each dot.
bool MayNameAnAncestor(std::string_view name) {
  // True for "..", "..." and " ", but not for ".", which stays in its folder.
  return name != "." && name.find_first_not_of(". ") == kNone;
}

// Windows drops the dots and blanks at the end of a name, and refuses these characters in one, so a
// name with them would reach another file or none.
bool WindowsKeepsName(std::string_view name) {
  if (name.ends_with('.') || name.ends_with(' ')) return name == ".";
  constexpr std::string_view kRefused = "<>\"|?*";
  for (size_t i = 0; i < name.size(); i += IsLeadByte(name[i]) ? 2 : 1) {
    if (static_cast<unsigned char>(name[i]) < ' ' || kRefused.find(name[i]) != kNone) return false;
  }
  return true;
}

}  // namespace

std::string PathFolderPart(std::string_view path) {
  return std::string(path.substr(0, FileNameStart(path)));
}

std::string PathFileName(std::string_view path) {
  return std::string(path.substr(FileNameStart(path)));
}

std::string PathWithoutExtension(std::string_view path) {
  return std::string(path.substr(0, ExtensionStart(path)));
}

std::string PathBaseName(std::string_view path) {
  return PathFileName(PathWithoutExtension(path));
}

std::string PathExtension(std::string_view path) {
  return std::string(path.substr(ExtensionStart(path)));
}

std::string AddTrailingBackslash(std::string_view path) {
  // An empty file name means a separator at the end, or a bare drive such as C:, whose colon must
  // stay. The separator is replaced, so a/ becomes a\.
  if (!path.empty() && FileNameStart(path) == path.size() && path.back() != ':') {
    path.remove_suffix(1);
  }
  return std::string(path) + '\\';
}

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> names;
  for (size_t start = 0; start < path.size();) {
    const size_t end = std::min(FindSeparator(path, start), path.size());
    // Separators at the start, at the end or in a row yield no empty names.
    if (end > start) names.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::optional<std::string> JoinInside(std::string_view folder, std::string_view name) {
  // A leading separator would start from the root, and a colon could name a drive.
  if (name.empty() || FindSeparator(name, 0) == 0 || name.find(':') != kNone) return std::nullopt;
  for (const std::string& part : SplitPath(name)) {
    if (MayNameAnAncestor(part) || IsDeviceName(part) || !WindowsKeepsName(part)) {
      return std::nullopt;
    }
  }
  // Nothing is put between the two, so the folder must bring its own separator.
  return std::string(folder).append(name);
}

}  // namespace tolvex

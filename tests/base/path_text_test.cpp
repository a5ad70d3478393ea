/*
 * Splits Windows paths into parts and joins untrusted names to a folder. The split cases also
 * check that the parts add up to the path again. The join cases expect either the plain
 * concatenation or an empty result, so a bad name is refused and not repaired.
 */
#include "base/path_text.h"

#include <doctest/doctest.h>

namespace tolvex {

TEST_CASE("a path falls into its folder, base name and extension") {
  const struct {
    std::string path, folder, base, extension;
  } cases[] = {
      {"C:\\movies\\intro.v2.swf", "C:\\movies\\", "intro.v2", ".swf"},
      {"C:intro", "C:", "intro", ""},
      {"a.b/c", "a.b/", "c", ""},
      {"\\\\server\\share\\", "\\\\server\\share\\", "", ""},
      {".hidden", "", "", ".hidden"},
  };
  for (const auto& [path, folder, base, extension] : cases) {
    CHECK(PathFolderPart(path) == folder);
    CHECK(PathBaseName(path) == base);
    CHECK(PathExtension(path) == extension);
    // The extension keeps its dot, so the parts join with nothing between them. For ".hidden" the
    // base is empty and the whole name is the extension.
    CHECK(PathFileName(path) == base + extension);
    CHECK(PathWithoutExtension(path) == folder + base);
  }
}

TEST_CASE("a folder ends in exactly one backslash") {
  for (const char* path : {"C:\\a", "C:\\a\\", "C:\\a/"}) {
    CHECK(AddTrailingBackslash(path) == "C:\\a\\");
  }
  // Without the backslash, "C:" means the current folder of the drive, not its root.
  CHECK(AddTrailingBackslash("C:") == "C:\\");
}

TEST_CASE("a name is joined only when it stays inside the folder") {
  // These only resemble the refused names: dots inside a longer name, or a device name with more
  // letters or digits.
  for (const std::string name : {"a.swf", "sub\\a..b", ".\\a", "..a", "console", "com10"}) {
    CHECK(JoinInside("T\\", name) == "T\\" + name);
  }
  // Windows drops dots and spaces at the end of a component, so ".. \\a" counts as a climb, and
  // "Com1 .txt" still names a device.
  for (const std::string name : {"", "..", "..\\a", "a/../../b", ".. \\a", "...\\a", "\\a", "/a",
                                 "C:a", "a:stream", "NUL", "sub\\Com1 .txt"}) {
    CAPTURE(name);
    CHECK(!JoinInside("T\\", name));
  }
}

TEST_CASE("a name that Windows would change or refuse is not joined") {
  for (const std::string name : {"a.txt.", "a.txt ", "sub.\\a", "sub \\a", "a*.txt", "a?", "a<b",
                                 "a>b", "a\"b", "a|b", "tab\tname", "\x01"}) {
    CAPTURE(name);
    CHECK(!JoinInside("T\\", name));
  }
  for (const std::string name : {"a .txt", "a. b", " a", ".a"}) {
    CAPTURE(name);
    CHECK(JoinInside("T\\", name) == "T\\" + name);
  }
}

}  // namespace tolvex

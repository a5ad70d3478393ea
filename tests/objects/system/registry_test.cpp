#include <doctest/doctest.h>

#include "objects/system/registry/reg_key_path.h"
#include "objects/system/registry/reg_value_data.h"

namespace tolvex {
namespace {

using enum RegistryRoot;

Bytes BytesOf(std::string_view text) {
  const ByteSpan bytes = AsBytes(text);
  return Bytes(bytes.begin(), bytes.end());
}

}  // namespace

TEST_CASE("a key path starts at the root that the text before its first backslash names") {
  const struct {
    const char* path;
    std::optional<RegistryRoot> root;
    const char* subkey;
  } cases[] = {
      {"HKLM\\Software\\Tolvex", kLocalMachine, "Software\\Tolvex"},
      {"hkcu\\", kCurrentUser, ""},
      {"HkCr\\.txt", kClassesRoot, ".txt"},
      {"HKCC\\System", kCurrentConfig, "System"},
      {"HKU\\.DEFAULT", kUsers, ".DEFAULT"},
      {"HKPD\\x", kPerformanceData, "x"},
      {"HKDD\\Config Manager", kDynData, "Config Manager"},
      {"HKLM\\\\double", kLocalMachine, "\\double"},
      {"HKLM", std::nullopt, ""},  // a subkey of that name
      {"HKUS\\x", std::nullopt, ""},
      {"HKEY_LOCAL_MACHINE\\Software", std::nullopt, ""},
      {" HKLM\\x", std::nullopt, ""},
      {"Software\\HKLM\\x", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const auto& test : cases) {
    CAPTURE(test.path);
    const auto rooted = SplitRootPath(test.path);
    REQUIRE(rooted.has_value() == test.root.has_value());
    if (!rooted) continue;
    CHECK(rooted->root == *test.root);
    CHECK(rooted->subkey == test.subkey);
  }
}

TEST_CASE("a registry value's bytes are read by its type") {
  using Texts = std::vector<std::string>;
  const std::string_view binary("a\0b\xFF", 4);
  const struct {
    uint32_t type;
    std::string_view data;
    RegistryData expected;
  } cases[] = {
      {kRegText, std::string_view("abc\0def", 7), "abc"},
      {kRegText, "abc", "abc"},  // without its terminator
      {kRegExpandableText, "%TEMP%", "%TEMP%"},
      {kRegResourceList, std::string_view("x\0", 2), "x"},
      {kRegBinary, binary, std::string(binary)},
      {kRegNone, binary, std::string(binary)},
      {kRegLink, std::string_view("\0\0", 2), std::string(2, '\0')},
      {kRegWord, "\xFE\xFF\xFF\xFF", int64_t{0xFFFFFFFE}},
      {kRegWord, "\x01\x02\x03\x04\x05", int64_t{0x04030201}},
      {kRegWord, "\x01\x02\x03", std::monostate()},
      {kRegBigEndianWord, "\xFE\xFF\xFF\xFF", int64_t{-2}},
      {kRegBigEndianWord, std::string_view("\0\0\0\x01", 4), int64_t{0x01000000}},
      {kRegTextList, std::string_view("one\0two\0\0", 9), Texts{"one", "two"}},
      {kRegTextList, std::string_view("one\0\0three\0\0", 12), Texts{"one"}},
      {kRegTextList, "last", Texts{"last"}},
      {kRegTextList, std::string_view("\0one\0\0", 6), std::monostate()},
      {kRegText, "", std::monostate()},
      {kRegWord, "", std::monostate()},
      {9, "abcd", std::monostate()},
      {0xFFFFFFFF, "abcd", std::monostate()},
  };
  for (const auto& test : cases) {
    CAPTURE(test.type);
    CAPTURE(test.data);
    CHECK(RegistryDataOf(test.type, BytesOf(test.data)) == test.expected);
  }
}

}  // namespace tolvex

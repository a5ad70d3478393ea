#include <doctest/doctest.h>

#include "base/file.h"
#include "framework/file.h"
#include "framework/registry.h"

namespace tolvex {
namespace {

TEST_CASE("a file replaces the one that was there, and its failures name it") {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  const std::string path = std::string(folder) + "framework-test.bin";
  CFile::Create(path).Write(AsBytes("0123456789"));
  CFile::Create(path).Write(AsBytes("abc"));
  CHECK(AsText(ReadWholeFile(path).value()) == "abc");

  const std::string impossible = path + "\\below";
  CHECK_THROWS_WITH_AS(CFile::Create(impossible), doctest::Contains(impossible.c_str()),
                       CFileException);
}

TEST_CASE("a registry string needs no terminator, and a failure leaves its reason") {
  const UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, R"(Software\TolvexTests\Strings)");
  REQUIRE(WriteRegistryValue(key.get(), "bare", REG_SZ, AsBytes("abcdef").first(3)));
  CHECK(ReadRegistryString(key.get(), "bare") == "abc");

  const bool found = ReadRegistryValue(key.get(), "missing").has_value();
  const DWORD reason = GetLastError();
  CHECK_FALSE(found);
  CHECK(reason == ERROR_FILE_NOT_FOUND);
  CHECK_FALSE(ReadRegistryValue(nullptr, "bare"));
}

}  // namespace
}  // namespace tolvex

#include <doctest/doctest.h>

#include "framework/file.h"
#include "framework/registry.h"

namespace tolvex {
namespace {

TEST_CASE("a file reads back what was written, and its failures name it") {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  const std::string path = std::string(folder) + "framework-test.bin";
  CFile::Create(path).Write(AsBytes("0123456789"));

  CFile file = CFile::Open(path);
  CHECK(file.GetLength() == 10);
  file.Seek(7);
  Bytes buffer(8);
  buffer.resize(file.Read(buffer));
  CHECK(AsText(buffer) == "789");

  CHECK_THROWS_AS(file.Write(buffer), CFileException);
  CHECK_THROWS_WITH_AS(CFile::Create(path), doctest::Contains(path.c_str()), CFileException);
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

#include "base/file.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <random>
#include <string>

namespace tolvex {
namespace {

namespace fs = std::filesystem;

std::string Content(const fs::path& path) {
  return std::string(AsText(ReadWholeFile(path.string()).value_or(Bytes())));
}

size_t FilesIn(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

TEST_CASE("a file replaced as a whole changes only once all of its new content is written") {
  // Others may run this at the same time.
  const fs::path folder =
      fs::temp_directory_path() / ("tolvex_file_test_" + std::to_string(std::random_device()()));
  fs::create_directories(folder);
  const fs::path path = folder / "kept.txt";

  CHECK(WriteWholeFile(path.string(), AsBytes("old")));
  CHECK(WriteWholeFile(path.string(), AsBytes("new content")));
  CHECK(Content(path) == "new content");
  {
    ReplacementFile abandoned(path.string());
    REQUIRE(abandoned);
    CHECK(WriteAll(abandoned.get(), AsBytes("half")));
  }
  CHECK(Content(path) == "new content");
  CHECK(FilesIn(folder) == 1);

  CHECK_FALSE(WriteWholeFile((folder / "missing" / "file").string(), AsBytes("x")));
  CHECK(FilesIn(folder) == 1);
  fs::remove_all(folder);
}

TEST_CASE("a path with a NUL inside opens no file, where the text before the NUL names one") {
  const fs::path folder =
      fs::temp_directory_path() / ("tolvex_file_test_" + std::to_string(std::random_device()()));
  fs::create_directories(folder);
  const std::string before = (folder / "before").string();
  const std::string path = before + std::string(1, '\0') + "after";
  CHECK(WriteWholeFile(before, AsBytes("kept")));

  CHECK_FALSE(WriteWholeFile(path, AsBytes("lost")));
  CHECK_FALSE(ReadWholeFile(path));
  CHECK_FALSE(OpenStdioFile(path, "wb"));
  CHECK(Content(before) == "kept");
  CHECK(FilesIn(folder) == 1);
  fs::remove_all(folder);
}

TEST_CASE("a device is written directly, having no place beside it to write into") {
#ifdef _WIN32
  CHECK(WriteWholeFile("NUL", AsBytes("gone")));
#else
  CHECK(WriteWholeFile("/dev/null", AsBytes("gone")));
  CHECK_FALSE(WriteWholeFile("/dev/full", AsBytes("lost")));
#endif
}

}  // namespace
}  // namespace tolvex

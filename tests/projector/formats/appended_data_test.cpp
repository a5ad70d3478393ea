#include "projector/resources/appended_data.h"

#include <doctest/doctest.h>

#include <map>

#include "tests/projector/formats/streams.h"

namespace tolvex {
namespace {

using namespace std::string_literals;
using Files = std::map<std::string, std::string>;

constexpr uint32_t kCheckValue = 0xCBF43926;  // the published CRC-32 of "123456789"

std::string File(const char* name, uint32_t crc = kCheckValue) {
  return Word(0) + Text(name) + Sized(Deflated("123456789") + Word(crc));
}

std::string Folder(const char* name, const std::string& entries) {
  return Word(1) + Text(name) + Sized(entries);
}

std::string Executable(const std::string& entries, const char* root = "APPLICATION") {
  const std::string archive = "KXE\0"s + Word(1) + Text(root) + Sized(entries);
  return "MZ..." + archive + Word(archive.size()) + Word(1);
}

struct Extraction final : ExtractionTarget {
  Extraction(const std::string& entries, const char* path) {
    const std::string exe = Executable(entries);
    result = ExtractFromArchive(FindArchiveRoot(AsBytes(exe)).value(), path, "T\\", *this);
  }

  void createFolder(const std::string&) override {}
  bool extractFile(const std::string& path, ByteSpan content) override {
    return InflateArchiveFile(content, [&](ByteSpan piece) { files[path] += AsText(piece); })
        .intact;
  }

  Files files;
  std::string result;
};

}  // namespace

TEST_CASE("a path names a file or a whole folder of the archive") {
  const std::string tree = File("a") + Folder("Sub", File("b") + Folder("deep", File("c")));
  CHECK(Extraction(tree, "\\sub/DEEP\\\\c").result == "T\\sub\\DEEP\\c");
  CHECK(Extraction(tree, "a\\ignored").result == "T\\a");
  CHECK(Extraction(tree, "b").result == "");

  const Extraction folder(tree, "Sub");
  CHECK(folder.result == "T\\Sub\\");
  CHECK(folder.files == Files{{"T\\Sub\\b", "123456789"}, {"T\\Sub\\deep\\c", "123456789"}});
}

TEST_CASE("a damaged or hostile archive gives what is sound in it") {
  CHECK(Extraction(File("a", kCheckValue + 1), "a").result == "");
  CHECK(Extraction(Word(0) + Text("a") + Sized("ab"), "a").result == "");

  const std::string hostile = File("..\\out") + Folder("..", File("out")) + File("good") + Word(0) +
                              Text("long") + Word(0xFFFFFFFC) + File("beyond");
  CHECK(Extraction(hostile, "").files == Files{{"T\\good", "123456789"}});
  CHECK(Extraction(hostile, "..\\out").result == "");

  std::string deep = File("bottom");
  for (int level = 0; level < 5000; ++level) deep = Folder(".", deep);
  CHECK(Extraction(deep, "").files.empty());
}

TEST_CASE("an archive that is not where the file says is absent") {
  const std::string exe = Executable(File("a"));
  const std::string body = exe.substr(0, exe.size() - 8);
  for (const std::string& file :
       {exe + Word(0), body + Word(3) + Word(1), body + Word(-1) + Word(1),
        Executable(File("a"), "Other"), "\1"s}) {
    CHECK(!FindArchiveRoot(AsBytes(file)));
  }
}

TEST_CASE("a movie at the end of an executable must have its length, unless it is compressed") {
  const auto is_projector = [](const std::string& movie) {
    const std::string file = "MZ" + movie + Word(0xFA123456) + Word(movie.size());
    const auto found = FindAppendedMovie(AsBytes(file));
    return found && MovieLengthAgrees(*found);
  };
  CHECK(is_projector("FWS\7" + Word(12) + "body"));
  CHECK(!is_projector("FWS\7" + Word(13) + "body"));
  CHECK(is_projector("CWS\7" + Word(13) + "body"));
  CHECK(!is_projector("XWS\7" + Word(12) + "body"));
}

}  // namespace tolvex

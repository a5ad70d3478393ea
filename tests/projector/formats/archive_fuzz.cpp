#include "projector/resources/appended_data.h"
#include "tests/projector/formats/stays_inside.h"

using namespace tolvex;

namespace {

class CheckingTarget final : public ExtractionTarget {
  void createFolder(const std::string& path) override { RequireInsideFolder(path); }

  bool extractFile(const std::string& path, ByteSpan content) override {
    RequireInsideFolder(path);
    return InflateArchiveFile(content, [](ByteSpan) {}).intact;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteSpan file(data, size);
  if (const auto movie = FindAppendedMovie(file)) MovieLengthAgrees(*movie);
  // Without an archive the input stands for the entries, which spares the fuzzer the envelope.
  const ByteSpan root = FindArchiveRoot(file).value_or(file);
  CheckingTarget target;
  for (const char* path : {"", "sub\\b.txt"}) ExtractFromArchive(root, path, kFuzzFolder, target);
  return 0;
}

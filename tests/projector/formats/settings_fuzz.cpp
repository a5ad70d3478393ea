#include "projector/settings/options_stream.h"
#include "tests/projector/formats/stays_inside.h"

using namespace tolvex;

namespace {

// Embedded files are dropped on the way, as nothing is written at their paths.
Bytes Rewritten(ByteSpan stream) {
  ProjectorOptions options;
  ReadProjectorSettings(options, stream, kFuzzFolder,
                        [](const std::string& path, ByteSpan) { RequireInsideFolder(path); });
  return WriteProjectorSettings(options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes once = Rewritten({data, size});
  if (Rewritten(once) != once) std::abort();
  return 0;
}

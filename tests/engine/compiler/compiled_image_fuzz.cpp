// Any bytes are offered as a compiled image: read, and loaded twice, as a cached script would be.
// The code is not run, since it is trusted as any program is.
#include "engine/builtins/builtins.h"
#include "engine/runtime/loader.h"

using namespace tolvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<ImageSectionList> module = ReadCompiledImage({data, size});
  if (!module) return 0;

  constexpr Registration kNeededByConstants[] = {RegisterRegExp};
  const UniqueContext ctx = CreateEngineContext(64, kNeededByConstants);
  for (int load = 0; load < 2; ++load) RunProtected(*ctx, [&] { DefineModule(*ctx, *module); });
  return 0;
}

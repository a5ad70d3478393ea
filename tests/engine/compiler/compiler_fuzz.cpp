// Any bytes are a source. Each gives either an error or an image that the loader accepts, with the
// optimiser and without it.
#include <cstdlib>

#include "engine/builtins/builtins.h"
#include "engine/compiler/compiler.h"
#include "engine/runtime/loader.h"

using namespace tolvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr Registration kNeededByConstants[] = {RegisterRegExp};
  constexpr uint32_t kEverything = kCompileUnoptimized | kCompileDebugInfo |
                                   kCompileWarnSemicolons | kCompileWarnLineTerminators;
  const UniqueContext ctx = CreateEngineContext(64, kNeededByConstants);
  const std::string source(AsText({data, size}));

  for (const uint32_t flags : {0u, kEverything}) {
    const std::optional<Bytes> image = CompileScriptText(*ctx, source, flags);
    if (!image) {
      if ((ctx->message + ctx->long_message).find("error: line ") == std::string::npos)
        std::abort();
      break;
    }
    ImageSectionList module = ReadCompiledImage(*image).value();
    if (!RunProtected(*ctx, [&] { DefineModule(*ctx, module); })) std::abort();
  }
  return 0;
}

// The script engine on its own, for tests, benchmarks and tools/pack.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "base/file.h"
#include "engine/compiler/compiler.h"
#include "engine/runtime/context.h"
#include "engine/runtime/trace.h"
#include "engine/script_engine.h"

namespace tolvex {
namespace {

constexpr char kUsage[] = R"(usage: nuvel [OPTION...] FILE...
       nuvel [OPTION...] --compile IMAGE SOURCE

Runs each file in an engine of its own, with the trace on stdout and errors on stderr.

  --debug        compile with line numbers
  --unoptimized  compile without the optimisation passes
  --stress       collect garbage at every chance
  --headings     write "==> FILE" to both outputs before each file
  --gc-stats     after each file, write to stderr how many collections there were and how long
                 they took
)";

struct Request {
  EngineOptions options;
  bool compile = false;
  bool headings = false;
  bool gc_stats = false;
  std::vector<std::string> files;
};

std::optional<Request> ParseArguments(std::span<char*> arguments) {
  Request request;
  for (const std::string argument : arguments) {
    if (argument == "--debug") {
      request.options.flags |= kEngineDebugInformation;
    } else if (argument == "--unoptimized") {
      request.options.flags |= kEngineUnoptimized;
    } else if (argument == "--stress") {
      request.options.collection_threshold = 0;
    } else if (argument == "--headings") {
      request.headings = true;
    } else if (argument == "--gc-stats") {
      request.gc_stats = true;
    } else if (argument == "--compile") {
      request.compile = true;
    } else if (argument.starts_with("--")) {
      return std::nullopt;
    } else {
      request.files.push_back(argument);
    }
  }
  const bool complete = request.compile ? request.files.size() == 2 : !request.files.empty();
  return complete ? std::optional(request) : std::nullopt;
}

bool Fail(const std::string& reason) {
  std::fprintf(stderr, "%s%s", reason.c_str(), reason.ends_with('\n') ? "" : "\n");
  return false;
}

bool FailWithMessageOf(const EngineContext& ctx) {
  return Fail(ctx.message.empty() ? ctx.long_message : ctx.message);
}

bool Compile(const EngineOptions& options, const std::string& image_path,
             const std::string& source_path) {
  const UniqueEngine engine = CreateScriptEngine(options);
  const auto image = CompileScriptFile(*engine->context, source_path, CompilerFlagsOf(*engine));
  if (!image) return FailWithMessageOf(*engine->context);
  return WriteWholeFile(image_path, *image) || Fail("cannot write " + image_path);
}

void WriteCollectorStatistics(const Heap& heap) {
  std::fprintf(stderr,
               "collections %zu, paused %.1f ms in all and %.2f ms at most, at most %.1f MB live\n",
               heap.collections, heap.pause_nanoseconds / 1e6, heap.longest_pause_nanoseconds / 1e6,
               heap.largest_live / 1048576.0);
}

bool Run(const Request& request, TraceOutput& trace, const std::string& path) {
  EngineOptions options = request.options;
  options.trace = &trace;
  const UniqueEngine engine = CreateScriptEngine(options);
  const bool ran =
      RunScriptFile(*engine, path) == RunResult::kDone || FailWithMessageOf(*engine->context);
  if (request.gc_stats) WriteCollectorStatistics(engine->context->heap);
  return ran;
}

bool Serve(const Request& request) {
  if (request.compile) return Compile(request.options, request.files[0], request.files[1]);

  TraceOutput trace;
  trace.open(UniqueFile(stdout));
  bool all_ran = true;
  for (const std::string& path : request.files) {
    if (request.headings) {
      for (std::FILE* output : {stdout, stderr}) std::fprintf(output, "==> %s\n", path.c_str());
      std::fflush(nullptr);
    }
    all_ran = Run(request, trace, path) && all_ran;
  }
  return all_ran;
}

}  // namespace
}  // namespace tolvex

int main(int argc, char** argv) {
  const auto request = tolvex::ParseArguments({argv + 1, argv + argc});
  if (!request) {
    std::fputs(tolvex::kUsage, stderr);
    return 2;
  }
  return tolvex::Serve(*request) ? 0 : 1;
}

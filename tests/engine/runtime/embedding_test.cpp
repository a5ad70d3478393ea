/*
 * Uses the engine as a host program does: creates it with options, runs files and texts in it, and
 * looks at results, messages, trace output and counters. Most cases go through TestEngine, whose
 * run gives a script's result or its error message as text, while ctx shows the state left behind.
 * In the trace cases a TraceOutput owns a temporary file and the engines write to it through a
 * pointer, so it has to be declared before them. The test keeps the raw file pointer to rewind and
 * read what was written.
 */
#include <cstdio>

#include "base/file.h"
#include "base/scope.h"
#include "engine/compiler/compiler.h"
#include "engine/runtime/function.h"
#include "engine/runtime/host_members.h"
#include "engine/runtime/trace.h"
#include "tests/engine/runtime/test_engine.h"

namespace tolvex {
namespace {

TEST_CASE_FIXTURE(TestEngine,
                  "a script file is told by its extension, or else by its first bytes") {
  // The same image serves two cases, once as a whole file and once behind a #! line.
  const std::string image(AsText(CompileScriptText(ctx, "6 * 7;", 0).value()));
  const struct {
    const char* name;
    std::string contents;
    RunResult expected;
  } cases[] = {
      {"kind.NVC", image, RunResult::kDone},
      {"kind.nvc", "42;", RunResult::kFailed},
      {"kind.txt", "#!x\n" + image, RunResult::kDone},
      {"kind.txt", "#!x\n42;", RunResult::kDone},
  };
  // The extension decides first, in either case of letters: text in a .nvc file is taken for an
  // image and fails. Under another name a #! line is skipped, and what follows it decides.
  for (const auto& [name, contents, expected] : cases) {
    const std::string file = name;
    INFO(file);
    REQUIRE(WriteWholeFile(name, AsBytes(contents)));
    const ScopeExit remove([path = name] { std::remove(path); });
    CHECK(RunScriptFile(*engine, name) == expected);
    // The image computes 42 and the texts state it, so one check serves both kinds.
    if (expected == RunResult::kDone) CHECK(ctx.return_cell.integer == 42);
  }
  // A file that isn't there has a result of its own, apart from kFailed.
  CHECK(RunScriptFile(*engine, "missing.txt") == RunResult::kNotCompiled);
}

TEST_CASE_FIXTURE(TestEngine, "names are numbered in the order in which the engine meets them") {
  CHECK(FindAtom(ctx, "__proto__") == 0);
  CHECK(FindAtom(ctx, "valueOf") == 4);
  // The global functions come first, then Date, and Math after both.
  CHECK(FindAtom(ctx, "trace").value() < FindAtom(ctx, "UTC").value());
  CHECK(FindAtom(ctx, "UTC").value() < FindAtom(ctx, "abs").value());

  // Interning a name twice gives the same number. The newest name has the highest number, so the
  // one after it is out of range, as -1 is, and both are answered with a placeholder.
  const AtomIndex fresh = InternAtom(ctx, "neverSeenBefore");
  CHECK(InternAtom(ctx, "neverSeenBefore") == fresh);
  CHECK(AtomName(ctx, fresh) == "neverSeenBefore");
  // A new name has its slot among the globals at once, and the slot is undefined.
  CHECK(ctx.globals.at(fresh).isUndefined());
  CHECK(AtomName(ctx, fresh + 1) == "???");
  CHECK(AtomName(ctx, -1) == "???");
}

TEST_CASE("reading an undefined variable is traced only when the options ask for it") {
  std::FILE* const file = std::tmpfile();
  REQUIRE(file);
  TraceOutput trace;
  trace.open(UniqueFile(file));
  // Reads the file from its start on every call. Reading up to the end also lets the engine write
  // again without a seek in between, which C asks for when a stream changes from reading to
  // writing.
  const auto traced = [file] {
    std::rewind(file);
    return std::string(AsText(ReadToEnd(file).value()));
  };

  TestEngine quiet(
      {.flags = kDefaultEngineFlags & ~kEngineWarnUndefinedVariables, .trace = &trace});
  // The script's result is the same with and without the option, so the trace alone shows the
  // difference.
  CHECK(quiet.run("typeof nowhere;") == "undefined");
  CHECK(traced().empty());
  TestEngine warning({.trace = &trace});
  CHECK(warning.run("typeof nowhere;") == "undefined");
  CHECK(traced() == "Warning: using undefined variable \"nowhere\"\r\n");
}

TEST_CASE("a trace output serves each engine that it is given, and outlives them") {
  std::FILE* const file = std::tmpfile();
  REQUIRE(file);
  TraceOutput trace;
  trace.open(UniqueFile(file));
  // This engine is gone at the end of the statement, and the output must still work for the later
  // one.
  TestEngine({.trace = &trace}).run("trace('first', 1);");
  // An engine that is given no output writes nothing, although another's is open.
  TestEngine untraced;
  untraced.run("trace('nowhere');");
  TestEngine later({.trace = &trace});
  later.run("trace('later');");

  std::rewind(file);
  CHECK(AsText(ReadToEnd(file).value()) == "first1\r\nlater\r\n");
}

TEST_CASE("the hook can stop a script after a collection") {
  // A result other than zero stops the script and appears in the message: the 7 below is the
  // reason 2 plus 5. The loop has no end of its own, so the hook has to stop it.
  TestEngine test({.hook = [](int reason, void*) { return reason + 5; }});
  CHECK(test.run("1;") == "1");
  CHECK(test.run("for (;;) 'a' + 1;") == "Runtime error: hook break 7");
}

TEST_CASE("the embedder's data is there for the registrations and stays with the engine") {
  // Static because the registration below is a plain function pointer, and a lambda that captures
  // can't become one.
  static int embedder;
  static void* seen_at_registration = nullptr;
  const Registration registrations[] = {
      RegisterGlobalFunctions,
      [](EngineContext& ctx) { seen_at_registration = ctx.embedder; },
  };
  const UniqueEngine engine =
      CreateScriptEngine({.registrations = registrations, .embedder = &embedder});
  REQUIRE(engine);
  // The registrations run while the engine is being created, so the pointer must be set before
  // them.
  CHECK(seen_at_registration == &embedder);
  CHECK(engine->context->embedder == &embedder);
  CHECK(CreateScriptEngine()->context->embedder == nullptr);
}

TEST_CASE_FIXTURE(TestEngine, "only the outermost activation ends with a collection") {
  // The sort calls back into the script and eval starts another activation, yet one collection is
  // counted for the whole run.
  run("function Order(a, b) { return a - b; } [3, 1, 2].sort(Order); eval('1;');");
  CHECK(ctx.heap.collections == 1);
}

TEST_CASE_FIXTURE(TestEngine, "a thrown text is cut to the size of the message") {
  // The length doubles from 1 to 2048, the first power of two that ends the loop, and 1023
  // characters of it are left.
  CHECK(run("s = 'x'; while (s.length < 2000) s += s; throw s;") == std::string(1023, 'x'));
}

TEST_CASE("native code learns where the script is from debug information") {
  // Called from a script, it names the function and the line that the script is at, or "none"
  // where no position is known.
  const auto where = [](HostCall& call) {
    const auto position = LineAtPc(call.ctx);
    const std::string place = position ? position->file + std::to_string(position->line) : "none";
    return call.string(FunctionNameAtPc(call.ctx, call.ctx.stack.pc) + " " + place);
  };
  const char* const source = "function Ask() {\n  var n = 1;\n  return where();\n}\nAsk();";

  TestEngine plain, debug({.flags = kEngineDebugInformation});
  DefineFunction(plain.ctx, "where", where);
  DefineFunction(debug.ctx, "where", where);
  CHECK(plain.run(source) == "Ask none");
  CHECK(debug.run(source) == "Ask string2");
  CHECK(plain.run("where();") == ".main none");
}

}  // namespace
}  // namespace tolvex

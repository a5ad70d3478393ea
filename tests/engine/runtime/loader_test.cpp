/*
 * Gives the loader modules put together by hand, byte by byte, and images from the compiler, and
 * checks what they compute or how they are refused. Assemble lays the sections out one after
 * another without a file header, and Outcome loads and runs the module and turns the result or the
 * error into text. A refusal shows as a message in the context, a successful run as a value in its
 * return cell. Modules from the compiler pass through ReadCompiledImage first, which is where a
 * header is read.
 */
#include "engine/runtime/loader.h"

#include "engine/compiler/compiler.h"
#include "engine/runtime/atoms.h"
#include "tests/engine/runtime/test_engine.h"

namespace tolvex {
namespace {

using namespace std::literals;

// A count of one, the name with its closing zero, and the function's start at offset 0. The sv
// suffix keeps the zero bytes, at the first of which a plain literal would end.
constexpr std::string_view kOnlyMain = "\0\0\0\1.main\0\0\0\0\0"sv;

// A module whose only function is, unless the table says otherwise, its top-level code.
// Instructions are their own characters.
ImageSectionList Assemble(std::string_view code, std::string_view constants = {},
                          std::string_view function_table = kOnlyMain,
                          std::string_view debug = {}) {
  ImageSectionList module;
  // Writes the section's entry before its bytes, since the image's size at that moment is the
  // offset where the section will start.
  const auto add = [&module](SectionKind kind, std::string_view bytes) {
    module.sections.push_back(
        {kind, static_cast<uint32_t>(module.image.size()), static_cast<uint32_t>(bytes.size())});
    Append(module.image, AsBytes(bytes));
  };
  // The order is that of the section kinds, so that a section's kind can also serve as its place
  // in the list.
  add(SectionKind::kCode, code);
  add(SectionKind::kConstants, constants);
  add(SectionKind::kFunctionTable, function_table);
  // An empty debug text means no such section at all, which is what an image without debug
  // information looks like.
  if (!debug.empty()) add(SectionKind::kDebug, debug);
  return module;
}

// The module's result as text, or the message of its failure.
std::string Outcome(EngineContext& ctx, ImageSectionList module) {
  // Loading also runs the top-level code. The module is this function's own copy, so whatever
  // loading does to it stays here.
  const bool ran = LoadModule(ctx, module);
  return ran ? ValueToAnsi(ctx, ctx.return_cell) : ctx.message;
}

TEST_CASE_FIXTURE(TestEngine, "an image whose sections do not read to their end is refused") {
  const std::string malformed = "Runtime error: Malformed compiled script";
  const struct {
    const char* what;
    std::string_view function_table, debug;
    std::string expected;
  } cases[] = {
      {"a function that starts beyond the code", "\0\0\0\x01.main\0\0\0\0\x02"sv, {}, malformed},
      {"functions out of order", "\0\0\0\x02f\0\0\0\0\x01g\0\0\0\0\0"sv, {}, malformed},
      {"a function entry cut short", "\0\0\0\x01.main\0\0\0"sv, {}, malformed},
      {"a line record cut short", kOnlyMain, "\x02\0\0\0\x01\0\0"sv, malformed},
      {"a source name longer than its record", kOnlyMain,
       "\x01\0\0\0\x09"
       "ab"sv,
       malformed},
      {"a debug record of no known kind", kOnlyMain, "\x07"sv,
       "Runtime error: Unimplemented Nuvel Script bytecode"},
      {"a sound image, for comparison", kOnlyMain,
       "\x01\0\0\0\x01"
       "a\x02\0\0\0\x01\0\0\0\x01"sv,
       "3"},
  };
  // The code is the single byte Z, which pushes 3, so a start at offset 2 lies beyond its end. The
  // name that is too long claims 9 bytes where 2 follow. A record of unknown kind gets another
  // message than one that is cut short. The last case uses the same code with sound tables and
  // gives 3, which shows that the refusals are not due to the code.
  for (const auto& test : cases) {
    INFO(std::string(test.what));
    CHECK(Outcome(ctx, Assemble("Z", {}, test.function_table, test.debug)) == test.expected);
  }
}

// Each of these would lead the interpreter outside its stack, its frame or its try frames.
TEST_CASE_FIXTURE(TestEngine, "code that would misuse the machine is refused before it runs") {
  const struct {
    const char* what;
    std::string_view code;
  } cases[] = {
      {"a pop from an empty stack", "g"},
      {"an operator short of an operand", "ZD"},
      {"a drop of more than there is", "Zf\x02"},
      {"a drop of a negative count", "f\xFF"},
      {"a collapse deeper than the stack", "Ze\x01"},
      {"a rotation deeper than the stack", "ZZc\x03"},
      {"a rotation up from deeper than the stack", "ZZc\xFD"},
      {"a duplicate of nothing", "h"},
      {"a return of nothing", "3"},
      {"a local that was never reserved", "T\0\0"},
      {"a local beyond those reserved", ".\0\x01T\0\x01"},
      {"a local below the first", ".\0\x01S\xFF\xFF"},
      {"locals reserved twice", ".\0\x01.\0\x01"},
      {"locals reserved above other cells", "Z.\0\x01"},
      {"a negative count of locals", ".\xFF\xFF"},
      {"an argument cell that no caller pushed", "V\x02"},
      {"an argument cell inside the frame", "V\xFF"},
      {"a write to the count of arguments", "ZU\x01"},
      {"a write to this", "ZU\x00"},
      {"padding from a number that is not the count", "Z-\x03"},
      {"padding twice", "V\x01#-\x03V\x01#-\x03"},
      {"padding after the locals", ".\0\x01V\x01#-\x03"},
      {"a call with more arguments counted than pushed", "Z^4"},
      {"a call whose count the code did not push", "^^4"},
      {"a method call with a count from a local", ".\0\x01T\0\0^6\0\0\0\0"},
      {"a construction with its count below the stack", "^1"},
      {"an increment of what may not be an integer", "^$"},
      {"a return with a try frame open", ")\0\0\0\0^3"},
      {"a try frame closed that was never opened", "(\x01"},
      {"a try frame closed a negative number of times", "(\xFF"},
      {"a pop that only one of two paths can make", "^8\0\0\0\x01Zg"},
      {"a loop that pushes on every round", "Z5\xFF\xFF\xFF\xFA"},
      {"a conversion of a cell that the handler keeps", "Z)\0\0\0\x03g\\2"},
      {"a push beyond the room that the try frame made", "Z)\0\0\0\x03gZZ"},
      {"a throw from under the cells that the handler keeps", "ZZ)\0\0\0\x02gg'"},
  };
  for (const auto& test : cases) {
    INFO(std::string(test.what));
    ImageSectionList module = Assemble(test.code, "\x0A\x78\x00");
    CHECK_FALSE(LoadModule(ctx, module));
    CHECK(ctx.message == "Runtime error: Malformed compiled script");
  }
}

// Each element has a join of its own, with all the elements before it under it.
TEST_CASE_FIXTURE(TestEngine, "an expression of thousands of cells is checked and runs") {
  // The last of the 4000 elements joins its two branches with 3999 values under it. A check that
  // went over the whole stack at every join would look at about 8 million cells for this one line.
  std::string source = "var x = 1; [x ? 1 : 2";
  for (int i = 1; i < 4000; ++i) source += ", x ? 1 : 2";
  CHECK(run(source + "].length;") == "4000");
}

TEST_CASE_FIXTURE(TestEngine, "an argument cell named at run time is read only where it exists") {
  // The number of the cell is pushed by the code and becomes known only when it runs, so loading
  // can't refuse it. 100 is far too high and the second is -1. Cells 0 and 1 are this and the
  // count of arguments, so 2 would be the first argument, and top-level code has none.
  for (const std::string_view cell : {"\0\0\0\x64"sv, "\xFF\xFF\xFF\xFF"sv, "\0\0\0\x02"sv}) {
    ImageSectionList module = Assemble("Y" + std::string(cell) + ",");
    // The module must load and run to its end: reading a cell that doesn't exist gives undefined
    // and is no error.
    REQUIRE(LoadModule(ctx, module));
    CHECK(ValueToAnsi(ctx, ctx.return_cell) == "undefined");
  }
}

TEST_CASE_FIXTURE(TestEngine, "no function of an image is defined when any of it is refused") {
  // f returns 3; g pops from an empty stack.
  const std::string table = "\0\0\0\x02f\0\0\0\0\0g\0\0\0\0\x02"s;
  ImageSectionList module = Assemble("Z3g", {}, table);
  CHECK_FALSE(LoadModule(ctx, module));
  CHECK(ctx.message == "Runtime error: Malformed compiled script");
  CHECK(GetGlobal(ctx, "f").isUndefined());
}

TEST_CASE_FIXTURE(TestEngine,
                  "hand-made code runs, and code that leads outside itself is refused") {
  const std::string malformed = "Runtime error: Malformed compiled script";
  // Expects either a value as text or a message, so code that runs and code that is refused share
  // one table. A jump's operand counts from the end of the instruction. In the first case 3 leads
  // over three stray bytes exactly to the end of the code, which is a valid target, while a jump
  // of 1 with nothing behind it goes too far. The operand FF FF FF FE is -2 and leads from 5 back
  // to 3, inside the jump's own operand.
  const struct {
    const char* what;
    std::string_view code, constants;
    std::string expected;
  } cases[] = {
      {"a jump over stray bytes to the end", "Z5\0\0\0\3\x01\xFF["sv, {}, "3"},
      {"a boolean constant", "b\0\0\0\1"sv, "\x0D\x02\x01", "true"},
      {"no code", {}, {}, "undefined"},
      {"a cell padded for a missing argument", "V\x01#-\x04V\x03"sv, {}, "undefined"},
      {"a rotation as deep as the stack", "Z[\\c\x03"sv, {}, "2"},
      // Lt and JumpIfClear run as one, but for this jump to the second, which must run alone.
      {"a jump into a sequence that runs as one", "_5\0\0\0\1K&\0\0\0\1Z["sv, {}, "2"},
      {"a throw that its try frame catches", ")\0\0\0\x02Z'"sv, {}, "3"},
      {"a jump past the end", "5\0\0\0\1"sv, {}, malformed},
      {"a jump into an operand", "5\xFF\xFF\xFF\xFE"sv, {}, malformed},
      {"an operand cut short", "Y\0"sv, {}, malformed},
      {"a constant that is not there", "b\0\0\0\1"sv, "\x01", malformed},
      {"a name that is a null", "X\0\0\0\0"sv, "\x01", malformed},
      {"a string longer than its section", "Z", "\x04\x7F\xFF\xFF\xFF", malformed},
      {"an unknown constant", "Z", "\x07", "Runtime error: Unimplemented Nuvel Script bytecode"},
  };
  // The constants are checked even where the code uses none: a string that claims 0x7FFFFFFF bytes
  // is refused although the code is just Z.
  for (const auto& test : cases) {
    INFO(std::string(test.what));
    CHECK(Outcome(ctx, Assemble(test.code, test.constants)) == test.expected);
  }
}

TEST_CASE_FIXTURE(TestEngine, "a module that runs again keeps its constants and function names") {
  // The function has no name of its own in the source, so the engine has to tell it from the one
  // in the other script by something else.
  const Bytes image = CompileScriptText(ctx, "f = function () { return 'mine'; };", 0).value();
  ImageSectionList module = ReadCompiledImage(image).value();
  REQUIRE(LoadModule(ctx, module));
  // Another script with a nameless function runs between the two loads. If both went by the same
  // name, one of f and g would end up with the other's body.
  run("g = function () { return 'other'; };");

  const size_t constants = ctx.constants.size();
  // The same module object is loaded again, not a fresh reading of the image, so what the first
  // load settled can be used once more.
  REQUIRE(LoadModule(ctx, module));
  // A second set of constants at each run would make the table grow for as long as a module is
  // repeated.
  CHECK(ctx.constants.size() == constants);
  // f was assigned by the second load and g by the script in between, and each must still return
  // its own text.
  CHECK(run("f() + g();") == "mineother");
}

TEST_CASE_FIXTURE(TestEngine, "an image that is cut short anywhere does not read") {
  const Bytes image = CompileScriptText(ctx, "x = 1;", 0).value();
  // Tries every length from nothing to one byte short of the whole, so a cut in the header and one
  // inside any section are both covered. Reading must report the failure by an empty result each
  // time.
  for (size_t size = 0; size < image.size(); ++size) {
    CHECK_FALSE(ReadCompiledImage(ByteSpan(image).first(size)));
  }
}

}  // namespace
}  // namespace tolvex

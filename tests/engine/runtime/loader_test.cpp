#include "engine/runtime/loader.h"

#include "engine/compiler/compiler.h"
#include "tests/engine/runtime/test_engine.h"

namespace tolvex {
namespace {

using namespace std::string_view_literals;

// A module whose only function is its top-level code. Instructions are their own characters.
ImageSectionList Assemble(std::string_view code, std::string_view constants = {}) {
  ImageSectionList module;
  const auto add = [&module](SectionKind kind, std::string_view bytes) {
    module.sections.push_back(
        {kind, static_cast<uint32_t>(module.image.size()), static_cast<uint32_t>(bytes.size())});
    Append(module.image, AsBytes(bytes));
  };
  add(SectionKind::kCode, code);
  add(SectionKind::kConstants, constants);
  add(SectionKind::kFunctionTable, "\0\0\0\1.main\0\0\0\0\0"sv);
  return module;
}

TEST_CASE_FIXTURE(TestEngine,
                  "hand-made code runs, and code that leads outside itself is refused") {
  const std::string malformed = "Runtime error: Malformed compiled script";
  const struct {
    const char* what;
    std::string_view code, constants;
    std::string expected;
  } cases[] = {
      {"a jump over stray bytes to the end", "Z5\0\0\0\3\x01\xFF["sv, {}, "3"},
      {"a boolean constant", "b\0\0\0\1"sv, "\x0D\x02\x01", "true"},
      {"no code", {}, {}, "undefined"},
      {"a jump past the end", "5\0\0\0\1"sv, {}, malformed},
      {"a jump into an operand", "5\xFF\xFF\xFF\xFE"sv, {}, malformed},
      {"an operand cut short", "Y\0"sv, {}, malformed},
      {"a constant that is not there", "b\0\0\0\1"sv, "\x01", malformed},
      {"a name that is a null", "X\0\0\0\0"sv, "\x01", malformed},
      {"a string longer than its section", "Z", "\x04\x7F\xFF\xFF\xFF", malformed},
      {"an unknown constant", "Z", "\x07", "Runtime error: Unimplemented Nuvel Script bytecode"},
  };
  for (const auto& test : cases) {
    INFO(std::string(test.what));
    ImageSectionList module = Assemble(test.code, test.constants);
    const bool ran = LoadModule(ctx, module);
    CHECK((ran ? ValueToAnsi(ctx, ctx.return_cell) : ctx.message) == test.expected);
  }
}

TEST_CASE_FIXTURE(TestEngine, "a module that runs again keeps its constants and function names") {
  const Bytes image = CompileScriptText(ctx, "f = function () { return 'mine'; };", 0).value();
  ImageSectionList module = ReadCompiledImage(image).value();
  REQUIRE(LoadModule(ctx, module));
  run("g = function () { return 'other'; };");

  const size_t constants = ctx.constants.size();
  REQUIRE(LoadModule(ctx, module));
  CHECK(ctx.constants.size() == constants);
  CHECK(run("f() + g();") == "mineother");
}

TEST_CASE_FIXTURE(TestEngine, "an image that is cut short anywhere does not read") {
  const Bytes image = CompileScriptText(ctx, "x = 1;", 0).value();
  for (size_t size = 0; size < image.size(); ++size) {
    CHECK_FALSE(ReadCompiledImage(ByteSpan(image).first(size)));
  }
}

}  // namespace
}  // namespace tolvex

// Any bytes are offered as a compiled image, and loaded twice, as a cached script would be. What
// the loader accepts runs, so that a fault its check lets through shows as a fault of the
// interpreter. Only code that cannot loop runs, since an endless loop is a script's right.
#include "engine/builtins/builtins.h"
#include "engine/runtime/image_check.h"
#include "engine/runtime/instruction_reader.h"
#include "engine/runtime/loader.h"

using namespace tolvex;

namespace {

bool MayLoop(ByteSpan body) {
  for (ByteReader reader(body); !reader.atEnd();) {
    const std::optional<EncodedInstruction> instruction = ReadInstruction(reader);
    if (!instruction) return false;
    if (instruction->isOpcode() && instruction->opcode() == Opcode::kHalt) return true;
    if (instruction->operandKind() == Operand::kJump && instruction->operand < 0) return true;
  }
  return false;
}

bool MayLoop(const ImageSectionList& module) {
  const ModuleSections sections = SectionsOf(module);
  const auto table = ReadFunctionTable(sections.function_table, sections.code.size());
  if (!table) return false;
  for (const FunctionEntry& function : *table) {
    if (MayLoop(sections.code.subspan(function.start, function.end - function.start))) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<ImageSectionList> module = ReadCompiledImage({data, size});
  if (!module) return 0;

  const UniqueContext ctx = CreateEngineContext(64, kBuiltinRegistrations);
  const bool runs = !MayLoop(*module);
  for (int load = 0; load < 2; ++load) {
    if (runs) {
      LoadModule(*ctx, *module);
    } else {
      RunProtected(*ctx, [&] { DefineModule(*ctx, *module); });
    }
  }
  return 0;
}

#include "engine/runtime/warnings.h"

#include "engine/runtime/atoms.h"
#include "engine/runtime/errors.h"
#include "engine/runtime/trace.h"

namespace tolvex {
namespace {

// Scripts' trace files are searched for these texts, so their spelling stays.
std::string Describe(Warning warning, const std::string& name) {
  switch (warning) {
    case Warning::kUndefinedVariable:
      return "using undefined variable \"" + name + "\"";
    case Warning::kUndefinedProperty:
      return "using undefined property \"" + name + "\"";
    case Warning::kWrongPropertyType:
      return "can't set property \"" + name + "\" with a wrong type";
    case Warning::kUnknownMethod:
      return "unknown method \"" + name + "\"";
    case Warning::kStringIndexOutOfRange:
      return "string index out of range";
    case Warning::kInvalidIndex:
      return "invalid index for operator []";
    case Warning::kStaticString:
      return "can't change a static string";
    case Warning::kNotACharacter:
      return "can't store a non-charactor value to string";
    case Warning::kUndefinedFunction:
      return "call a undefined function";
    case Warning::kInvalidConstructor:
      return "invalid constructor";
  }
  return {};
}

}  // namespace

std::string WarningText(const EngineContext& ctx, Warning warning, AtomIndex name) {
  return ("Warning: " + Describe(warning, AtomName(ctx, name))).substr(0, kMaxMessageLength);
}

ScriptValue Warn(EngineContext& ctx, Warning warning, AtomIndex name) {
  if (IsTracing(ctx)) TraceAnsiMessage(ctx, WarningText(ctx, warning, name));
  return Undefined();
}

}  // namespace tolvex

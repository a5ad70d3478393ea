// The language's global values and functions.
#include <cmath>
#include <limits>

#include "engine/builtins/builtins.h"
#include "engine/builtins/support.h"
#include "engine/builtins/text/percent_coding.h"
#include "engine/runtime/number_scan.h"
#include "engine/runtime/trace.h"

namespace tolvex {
namespace {

ScriptValue ParseInt(HostCall& call) {
  if (!call.has(0)) return NaN();
  const int radix = call.toInt32(1);
  // The scan tells whether its result is an integer, and that choice is kept, so the script gets
  // either an integer value or a double.
  const std::optional<ScannedNumber> scanned = NumberScan(ArgumentText(call, 0), radix);
  if (!scanned) return NaN();
  return scanned->is_integer ? Integer(scanned->integer) : Double(scanned->number);
}

// The result is either the NaN value or a double, never an integer value. IsNaN and IsFinite rely
// on this when they read `number` directly.
ScriptValue ParseFloat(HostCall& call) {
  const ScriptValue number = ValueToNumber(call.ctx, call.arg(0));
  return number.isNaN() ? number : Double(number.asDouble());
}

// A missing argument still gives a string here, whereas unescape answers undefined.
ScriptValue EscapeArgument(HostCall& call) {
  return call.string(Escape(call.has(0) ? ArgumentText(call, 0) : u""));
}

ScriptValue UnescapeArgument(HostCall& call) {
  return call.has(0) ? call.string(Unescape(ArgumentText(call, 0))) : Undefined();
}

// Besides the NaN value there are doubles that are not a number, such as Math.sqrt(-1).
ScriptValue IsNaN(HostCall& call) {
  // Without an argument the answer is undefined, not true, although parseFloat's conversion is
  // what decides every other case.
  if (!call.has(0)) return Undefined();
  const ScriptValue number = ParseFloat(call);
  return Boolean(number.isNaN() || std::isnan(number.number));
}

ScriptValue IsFinite(HostCall& call) {
  if (!call.has(0)) return Undefined();
  const ScriptValue number = ParseFloat(call);
  // The NaN value is ruled out first, so `number` is read only from a double. Infinity and a
  // double that is not a number both give false.
  return Boolean(!number.isNaN() && std::isfinite(number.number));
}

ScriptValue Trace(HostCall& call) {
  WriteTraceLine(call.ctx, call.arguments());
  return Undefined();
}

constexpr GlobalFunction kFunctions[] = {
    {"parseInt", ParseInt},     {"parseFloat", ParseFloat},
    {"escape", EscapeArgument}, {"unescape", UnescapeArgument},
    {"isNaN", IsNaN},           {"isFinite", IsFinite},
    {"trace", Trace},
};

}  // namespace

void RegisterGlobalFunctions(EngineContext& ctx) {
  // This is the NaN value itself, not a double holding a NaN, so isNaN() recognises it.
  SetGlobal(ctx, "NaN", NaN());
  SetGlobal(ctx, "Infinity", Double(std::numeric_limits<double>::infinity()));
  DefineFunctions(ctx, kFunctions);
}

}  // namespace tolvex

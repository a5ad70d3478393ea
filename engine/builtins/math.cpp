// Math. It works in doubles, and only pow and round can give an integer.
#include <cmath>
#include <ctime>
#include <functional>
#include <numbers>

#include "engine/builtins/builtins.h"
#include "engine/runtime/host_members.h"

namespace tolvex {
namespace {

namespace numbers = std::numbers;

constexpr double kExactIntegerLimit = 0x1p53;
constexpr double kIntegerLimit = 0x1p63;

#ifdef _WIN32
// The toolchain's static library answers sin and cos with code of its own, over the processor's
// instructions, whose reduction of a large argument is not exact. The C runtime's own functions
// are taken from its import table instead, as tan, acos, asin and atan already are.
extern "C" double (*_imp__sin)(double);
extern "C" double (*_imp__cos)(double);

double Sine(double x) {
  return _imp__sin(x);
}

double Cosine(double x) {
  return _imp__cos(x);
}
#else
double Sine(double x) {
  return std::sin(x);
}

double Cosine(double x) {
  return std::cos(x);
}
#endif

// Nothing for an argument that is missing or converts to NaN.
std::optional<double> Operand(HostCall& call, int index) {
  const ScriptValue number = ValueToNumber(call.ctx, call.arg(index));
  return number.isNaN() ? std::nullopt : std::optional(number.asDouble());
}

template <double (*function)(double)>
ScriptValue Unary(HostCall& call) {
  const auto x = Operand(call, 0);
  return x ? Double(function(*x)) : NaN();
}

ScriptValue Atan2(HostCall& call) {
  const auto y = Operand(call, 0), x = Operand(call, 1);
  return y && x ? Double(std::atan2(*y, *x)) : NaN();
}

template <typename Beats>
ScriptValue Extreme(HostCall& call) {
  std::optional<double> best;
  for (int i = 0; i < call.count(); ++i) {
    const auto x = Operand(call, i);
    if (!x || std::isnan(*x)) return NaN();
    if (!best || Beats()(*x, *best)) best = x;
  }
  return best ? Double(*best) : NaN();
}

ScriptValue Pow(HostCall& call) {
  const auto x = Operand(call, 0), y = Operand(call, 1);
  if (!x || !y) return NaN();
  const double power = std::pow(*x, *y);
  const bool is_whole = std::fabs(power) < kExactIntegerLimit && power == std::floor(power);
  if (call.integer(0) && call.integer(1) && is_whole) return Integer(static_cast<int64_t>(power));
  return Double(power);
}

ScriptValue Random(HostCall& call) {
  return Double(call.ctx.random.next());
}

ScriptValue Round(HostCall& call) {
  const ScriptValue x = ValueToNumber(call.ctx, call.arg(0));
  if (!x.isDouble()) return x;
  if (std::isnan(x.number)) return NaN();
  if (x.number < -kIntegerLimit || x.number >= kIntegerLimit) return x;
  // floor(x + 0.5), without the rounding of that sum, which differs from processor to processor.
  const double whole = std::floor(x.number);
  return Integer(static_cast<int64_t>(whole) + (x.number - whole >= 0.5 ? 1 : 0));
}

template <const double& value>
ScriptValue Constant(HostCall&) {
  return Double(value);
}

constexpr double kSqrtHalf = numbers::sqrt2 / 2;

constexpr Member kMembers[] = {
    StaticMethod("abs", Unary<std::fabs>),
    StaticMethod("acos", Unary<std::acos>),
    StaticMethod("asin", Unary<std::asin>),
    StaticMethod("atan", Unary<std::atan>),
    StaticMethod("atan2", Atan2),
    StaticMethod("ceil", Unary<std::ceil>),
    StaticMethod("cos", Unary<Cosine>),
    StaticMethod("exp", Unary<std::exp>),
    StaticMethod("floor", Unary<std::floor>),
    StaticMethod("log", Unary<std::log>),
    StaticMethod("max", Extreme<std::greater<>>),
    StaticMethod("min", Extreme<std::less<>>),
    StaticMethod("pow", Pow),
    StaticMethod("random", Random),
    StaticMethod("round", Round),
    StaticMethod("sin", Unary<Sine>),
    StaticMethod("sqrt", Unary<std::sqrt>),
    StaticMethod("tan", Unary<std::tan>),
    StaticProperty("E", Constant<numbers::e>),
    StaticProperty("LN10", Constant<numbers::ln10>),
    StaticProperty("LN2", Constant<numbers::ln2>),
    StaticProperty("LOG10E", Constant<numbers::log10e>),
    StaticProperty("LOG2E", Constant<numbers::log2e>),
    StaticProperty("PI", Constant<numbers::pi>),
    StaticProperty("SQRT1_2", Constant<kSqrtHalf>),
    StaticProperty("SQRT2", Constant<numbers::sqrt2>),
};

constexpr ClassDefinition kClass = {"Math", kMembers};

}  // namespace

void RegisterMath(EngineContext& ctx) {
  ctx.random = Random48(static_cast<uint32_t>(std::time(nullptr)));
  DefineClass(ctx, kClass);
}

}  // namespace tolvex

#include "objects/app/flash_player/bindings.h"

#include <cerrno>
#include <cstdlib>
#include <cwctype>

#include "engine/runtime/conversions.h"
#include "projector/flash/flash_calls.h"

namespace tolvex {
namespace {

constexpr uint32_t kHashBuckets = 17;

std::u16string Lowered(std::u16string_view name) {
  std::u16string lowered(name);
  for (char16_t& unit : lowered) unit = std::towlower(unit);
  return lowered;
}

uint32_t BindingHash(std::u16string_view lowered) {
  uint32_t hash = 0;
  for (const char16_t unit : lowered) hash = (hash >> 7) ^ (hash >> 16) ^ unit ^ (hash << 5);
  return hash;
}

std::optional<ScriptValue> DecimalNumber(std::u16string_view text) {
  // strtod would also take "NaN", "Infinity" and "0xFF", which are texts here.
  if (text.find_first_not_of(u"0123456789+-.eE \t\n\v\f\r") != text.npos) return std::nullopt;
  const std::string digits(text.begin(), text.end());
  char* end = nullptr;
  errno = 0;
  const int64_t integer = std::strtoll(digits.c_str(), &end, 10);
  if (*end == '\0' && errno != ERANGE) return Integer(integer);
  const double number = std::strtod(digits.c_str(), &end);
  if (*end == '\0') return Double(number);
  return std::nullopt;
}

}  // namespace

void FlashBindings::bind(std::u16string_view name) {
  bindings_.try_emplace(Lowered(name), Binding{std::u16string(name), ++last_serial_});
}

void FlashBindings::unbind(std::u16string_view name) {
  bindings_.erase(Lowered(name));
}

FlashBindings::Binding* FlashBindings::find(std::u16string_view name) {
  const auto found = bindings_.find(Lowered(name));
  return found == bindings_.end() ? nullptr : &found->second;
}

std::optional<ScriptValue> FlashBindings::value(std::u16string_view name) const {
  const auto found = bindings_.find(Lowered(name));
  if (found == bindings_.end()) return std::nullopt;
  return found->second.value.get();
}

bool FlashBindings::store(EngineContext& ctx, std::u16string_view name, const ScriptValue& value) {
  Binding* const binding = find(name);
  if (!binding) return false;
  binding->value.set(ctx, value);
  binding->pulled.reset();
  return true;
}

bool FlashBindings::isPath(std::u16string_view path) const {
  const std::u16string prefix = Lowered(path) + u'.';
  const auto next = bindings_.lower_bound(prefix);
  return !path.empty() && next != bindings_.end() && next->first.starts_with(prefix);
}

// A movie that watches its variables can tell in which order they are set, so that order is fixed:
// by hash bucket, and in a bucket the newest first. The names are copies because a transfer can run
// scripts, which may unbind them.
std::vector<std::u16string> FlashBindings::namesInTransferOrder() const {
  std::map<std::pair<uint32_t, uint64_t>, std::u16string> ordered;
  for (const auto& [lowered, binding] : bindings_) {
    ordered[{BindingHash(lowered) % kHashBuckets, last_serial_ - binding.serial}] = binding.name;
  }
  std::vector<std::u16string> names;
  names.reserve(ordered.size());
  for (auto& [place, name] : ordered) names.push_back(std::move(name));
  return names;
}

void FlashBindings::pull(EngineContext& ctx, IDispatch* flash) {
  for (const std::u16string& name : namesInTransferOrder()) {
    std::optional<std::u16string> text = FlashGetVariable(flash, name);
    Binding* const binding = find(name);
    if (!text || !binding) continue;
    binding->value.set(ctx, FlashTextToValue(ctx, *text));
    binding->pulled = std::move(text);
  }
}

void FlashBindings::push(EngineContext& ctx, IDispatch* flash) {
  for (const std::u16string& name : namesInTransferOrder()) {
    const Binding* const binding = find(name);
    if (!binding) continue;
    // Converting the value can run a script, which may unbind it: the text is what counts.
    const std::u16string text =
        binding->pulled ? *binding->pulled
                        : std::u16string(StringUnits(ValueToString(ctx, binding->value.get())));
    FlashSetVariable(flash, name, text);
  }
}

ScriptValue FlashTextToValue(EngineContext& ctx, std::u16string_view text) {
  if (text == u"true" || text == u"false") return Boolean(text == u"true");
  if (const std::optional<ScriptValue> number = DecimalNumber(text)) return *number;
  return NewStringValue(ctx, text);
}

}  // namespace tolvex

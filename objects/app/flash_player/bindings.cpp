#include "objects/app/flash_player/bindings.h"

#include <cwctype>

#include "engine/runtime/conversions.h"
#include "objects/app/flash_player/flash_text.h"
#include "objects/host/flash_calls.h"

namespace tolvex {
namespace {

std::u16string Lowered(std::u16string_view name) {
  std::u16string lowered(name);
  for (char16_t& unit : lowered) unit = std::towlower(unit);
  return lowered;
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
    ordered[{BindingBucket(lowered), last_serial_ - binding.serial}] = binding.name;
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
  const FlashTextValue value = ParseFlashText(text);
  if (const auto* boolean = std::get_if<bool>(&value)) return Boolean(*boolean);
  if (const auto* integer = std::get_if<int64_t>(&value)) return Integer(*integer);
  if (const auto* number = std::get_if<double>(&value)) return Double(*number);
  return NewStringValue(ctx, text);
}

}  // namespace tolvex

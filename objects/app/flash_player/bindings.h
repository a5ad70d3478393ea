// The movie's variables that a script has bound, each with a value that stands in for it until the
// script pulls or pushes them all. Names are compared without regard to case.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/host_instance.h"
#include "engine/runtime/rooted_value.h"

namespace tolvex {

class FlashBindings : public ClassState {
 public:
  void bind(std::u16string_view name);
  void unbind(std::u16string_view name);
  void unbindAll() { bindings_.clear(); }

  // The value of a bound name, or nothing.
  std::optional<ScriptValue> value(std::u16string_view name) const;
  // False for a name that is not bound.
  bool store(EngineContext& ctx, std::u16string_view name, const ScriptValue& value);

  // Whether a bound name begins with this path and a dot.
  bool isPath(std::u16string_view path) const;

  // A variable that the movie does not give keeps its value. One that a script has not stored to
  // since it was pulled goes back as the very text that came, which its value may not give again
  // ("007", "1e3").
  void pull(EngineContext& ctx, IDispatch* flash);
  void push(EngineContext& ctx, IDispatch* flash);

 private:
  struct Binding {
    std::u16string name;  // as it was first spelt
    uint64_t serial;
    RootedValue value;
    std::optional<std::u16string> pulled;  // the movie's text of the value, until a store
  };

  Binding* find(std::u16string_view name);

  std::vector<std::u16string> namesInTransferOrder() const;

  std::map<std::u16string, Binding> bindings_;  // by the name in lower case
  uint64_t last_serial_ = 0;
};

// A boolean, an integer or a double where the whole text reads as one, and else a string.
ScriptValue FlashTextToValue(EngineContext& ctx, std::u16string_view text);

}  // namespace tolvex

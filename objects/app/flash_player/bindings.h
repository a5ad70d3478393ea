// The movie's variables that a script has bound, each with a value that stands in for it until the
// script pulls or pushes them all. Names are compared without regard to case.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <map>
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

  // The value of a bound name, or null. The pointer ends when a script runs.
  RootedValue* find(std::u16string_view name);

  // Whether a bound name begins with this path and a dot.
  bool isPath(std::u16string_view path) const;

  // A variable that the movie does not give keeps its value.
  void pull(EngineContext& ctx, IDispatch* flash);
  void push(EngineContext& ctx, IDispatch* flash);

 private:
  struct Binding {
    std::u16string name;  // as it was first spelt
    uint64_t serial;
    RootedValue value;
  };

  std::vector<std::u16string> namesInTransferOrder() const;

  std::map<std::u16string, Binding> bindings_;  // by the name in lower case
  uint64_t last_serial_ = 0;
};

// A boolean, an integer or a double where the whole text reads as one, and else a string.
ScriptValue FlashTextToValue(EngineContext& ctx, std::u16string_view text);

}  // namespace tolvex

// What a member of a script class is given: its object, its arguments and its engine.
//
// The accessors that give an optional convert nothing, and are empty unless the argument is there
// and of that very kind. Those named to... apply the language's conversions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/conversions.h"
#include "engine/runtime/host_class.h"
#include "engine/runtime/host_instance.h"
#include "engine/runtime/strings.h"

namespace tolvex {

// The instance behind a value, or null when it has none or one of another type.
template <typename Instance = HostInstance>
Instance* InstanceOf(const ScriptValue& value) {
  if (!value.isHostObject()) return nullptr;
  return dynamic_cast<Instance*>(static_cast<HostInstance*>(value.host->data));
}

ScriptValue AdoptInstance(EngineContext& ctx, HostClass& host_class,
                          std::unique_ptr<HostInstance> instance);

// Null for a class that was defined without one.
ClassState* StateOfClass(const HostClass& host_class);

class HostCall {
 public:
  HostCall(EngineContext& context, HostClass& host_class, const ScriptValue& receiver,
           ArgumentList arguments, AtomIndex name = 0, int key = 0)
      : ctx(context),
        host_class_(host_class),
        receiver_{.tag = receiver.tag, .integer = receiver.integer},  // as the stack stored it
        instance_(InstanceOf(receiver)),
        arguments_(arguments),
        name_(name),
        key_(key) {}

  EngineContext& ctx;

  // The arguments. A property's setter has one: the new value.
  ArgumentList arguments() const { return arguments_; }
  int count() const { return arguments_.size(); }
  bool has(int index) const { return index < count(); }
  ScriptValue arg(int index) const { return arguments_[index]; }

  std::optional<bool> boolean(int index) const {
    return arg(index).isBoolean() ? std::optional(arg(index).boolean()) : std::nullopt;
  }
  std::optional<int64_t> integer(int index) const {
    return arg(index).isInteger() ? std::optional(arg(index).integer) : std::nullopt;
  }
  // The low 32 bits of an integer.
  std::optional<int32_t> int32(int index) const { return integer(index); }
  // An integer or a double.
  std::optional<double> number(int index) const {
    const ScriptValue value = arg(index);
    return value.isInteger() || value.isDouble() ? std::optional(value.asDouble()) : std::nullopt;
  }
  std::optional<std::string> ansi(int index) const;
  std::optional<std::u16string_view> units(int index) const {
    return arg(index).isString() ? std::optional(StringUnits(arg(index))) : std::nullopt;
  }
  template <typename Instance>
  Instance* instance(int index) const {
    return InstanceOf<Instance>(arg(index));
  }

  bool toBoolean(int index) const { return ValueToBoolean(arg(index)); }
  int32_t toInt32(int index) const { return ValueToInt32(ctx, arg(index)); }
  std::string toAnsi(int index) const { return ValueToAnsi(ctx, arg(index)); }

  // The value on which the member was used. For the class of a tag it is that string or array, and
  // in a constructor it is undefined.
  const ScriptValue& receiver() const { return receiver_; }

  // False on the class itself and on a deleted object, where only static members run.
  bool hasInstance() const { return instance_.get() || ctx.classOf(receiver_.tag); }
  template <typename Instance>
  Instance& self() const {
    return *static_cast<Instance*>(instance_.get());
  }

  HostClass& hostClass() const { return host_class_; }
  template <typename State>
  State& state() const {
    return *static_cast<State*>(StateOfClass(host_class_));
  }

  // The member's name, and the key beside it in the table, by which one function can serve many.
  AtomIndex atom() const { return name_; }
  const std::string& name() const { return AtomName(ctx, name_); }
  template <typename Key = int>
  Key key() const {
    return static_cast<Key>(key_);
  }

  // Results.
  ScriptValue string(std::string_view ansi) const { return AnsiToStringValue(ctx, ansi); }
  ScriptValue string(std::u16string_view units) const { return NewStringValue(ctx, units); }
  template <typename Instance, typename... Arguments>
  ScriptValue newInstance(Arguments&&... arguments) const {
    return AdoptInstance(ctx, host_class_,
                         std::make_unique<Instance>(std::forward<Arguments>(arguments)...));
  }

  // Makes the class answer that the member is not its own after all.
  ScriptValue decline() {
    declined_ = true;
    return Undefined();
  }
  bool declined() const { return declined_; }

 private:
  HostClass& host_class_;
  ScriptValue receiver_;
  InstanceRef instance_;
  ArgumentList arguments_;
  AtomIndex name_;
  int key_;
  bool declined_ = false;
};

}  // namespace tolvex

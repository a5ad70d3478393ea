// The native side of a script object, and the state of a whole class.
#pragma once

#include <utility>

#include "engine/runtime/value.h"

namespace tolvex {

// The base of every class's instance data. Its destructor releases the native resources, when the
// script object is collected or deleted or the engine ends, and never while an InstanceRef holds
// it. Every member of a class runs under one, so a handler that deletes the object which called it
// does no harm.
class HostInstance {
 public:
  HostInstance() = default;
  HostInstance(const HostInstance&) = delete;
  HostInstance& operator=(const HostInstance&) = delete;
  virtual ~HostInstance() = default;

  // The script object, to pass as `this` to a handler; null once it has let go of the instance.
  ScriptValue scriptValue() const {
    return object_ ? ScriptValue{.tag = Tag::kHostObject, .host = object_} : Null();
  }

  // Calls GcMarkValue for the plain values that the instance keeps. A ScriptHandler or a
  // RootedValue needs no marking, but a root that leads back to its own object keeps it for good.
  virtual void mark(EngineContext&) const {}

 private:
  friend class InstanceRef;
  friend struct InstanceBinding;

  void release() {
    if (--references_ == 0) delete this;
  }

  HostObject* object_ = nullptr;
  int references_ = 1;  // the script object's
};

// Keeps an instance alive, for code that is entered from a window message or a COM event and goes
// on after it has run a handler.
class [[nodiscard]] InstanceRef {
 public:
  explicit InstanceRef(HostInstance* instance) : instance_(instance) {
    if (instance_) ++instance_->references_;
  }
  InstanceRef(const InstanceRef&) = delete;
  InstanceRef& operator=(const InstanceRef&) = delete;
  ~InstanceRef() {
    if (instance_) instance_->release();
  }

  HostInstance* get() const { return instance_; }

 private:
  HostInstance* instance_;
};

// The base of what a class keeps for one engine. It is destroyed when that engine ends, after every
// instance, which makes its destructor the place to stop timers and take down windows.
class ClassState {
 public:
  ClassState() = default;
  ClassState(const ClassState&) = delete;
  ClassState& operator=(const ClassState&) = delete;
  virtual ~ClassState() = default;
};

}  // namespace tolvex

// Listening to a COM object's events: which interface they come through, and the subscription.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <optional>

#include "framework/com.h"

namespace tolvex {

// The dispatch interface that the object's class names as its default source. When the object does
// not describe its class, `class_id` is looked up in the type library of its IDispatch.
std::optional<IID> FindDefaultEventInterface(IUnknown* object, REFCLSID class_id);

// A sink's subscription to one of an object's connection points, which ends with this object.
class SinkConnection {
 public:
  SinkConnection() = default;
  SinkConnection(const SinkConnection&) = delete;
  SinkConnection& operator=(const SinkConnection&) = delete;
  ~SinkConnection() { Disconnect(); }

  bool IsConnected() const { return static_cast<bool>(point_); }

  // False when the object has no such connection point, or refuses the sink.
  bool Connect(IUnknown* source, REFIID events, IUnknown* sink);
  // Takes over a subscription that the object made itself. A cookie of 0 stands for none.
  void Adopt(IUnknown* source, REFIID events, DWORD cookie);
  void Disconnect();

 private:
  ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

}  // namespace tolvex

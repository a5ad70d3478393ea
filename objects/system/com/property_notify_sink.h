// Tells a script when a COM object's properties change, and lets it refuse.
#pragma once

#include "engine/runtime/script_handler.h"
#include "framework/ole/com_object.h"
#include "framework/ole/connection.h"

namespace tolvex {

class ScriptPropertyNotifySink final : public ComObject<IPropertyNotifySink> {
 public:
  // Both are given the property's name. The second allows the change with true or an integer
  // other than 0.
  ScriptHandler on_changed;
  ScriptHandler on_request_edit;

  // The object must outlive the call of Unadvise.
  void Advise(IDispatch* object);
  void Unadvise();

  STDMETHODIMP OnChanged(DISPID property) override;
  STDMETHODIMP OnRequestEdit(DISPID property) override;

 private:
  ScriptValue Notify(const ScriptHandler& handler, DISPID property);

  IDispatch* source_ = nullptr;
  SinkConnection connection_;
};

}  // namespace tolvex

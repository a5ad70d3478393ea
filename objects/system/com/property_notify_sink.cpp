#include "objects/system/com/property_notify_sink.h"

#include "engine/runtime/strings.h"
#include "framework/ole/type_info.h"

namespace tolvex {

void ScriptPropertyNotifySink::Advise(IDispatch* object) {
  source_ = object;
  connection_.Connect(object, IID_IPropertyNotifySink, Identity());
}

void ScriptPropertyNotifySink::Unadvise() {
  on_changed.clear();
  on_request_edit.clear();
  connection_.Disconnect();
  source_ = nullptr;
}

STDMETHODIMP ScriptPropertyNotifySink::OnChanged(DISPID property) {
  return GuardComMethod([&] {
    if (on_changed) Notify(on_changed, property);
    return S_OK;
  });
}

STDMETHODIMP ScriptPropertyNotifySink::OnRequestEdit(DISPID property) {
  if (!on_request_edit) return S_OK;
  return GuardComMethod([&] {
    const ScriptValue answer = Notify(on_request_edit, property);
    return (answer.isBoolean() || answer.isInteger()) && answer.integer != 0 ? S_OK : S_FALSE;
  });
}

ScriptValue ScriptPropertyNotifySink::Notify(const ScriptHandler& handler, DISPID property) {
  const ComPtr<IUnknown> alive(Identity());
  const Bstr name = MemberNameOf(TypeInfoOf(source_).get(), property);
  if (!handler) return Undefined();  // asking the object may have run a script
  const ScriptValue text =
      AnsiToStringValue(*handler.context(), name ? name.ansi() : std::to_string(property));
  return handler.call(Null(), {text}).value_or(Undefined());
}

}  // namespace tolvex

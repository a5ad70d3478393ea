// Carries a COM object's events to a script's handlers.
//
// An out-parameter reaches the handler as an object, whose "value" goes back to the caller.
#pragma once

#include <list>
#include <map>

#include "engine/runtime/host_instance.h"
#include "engine/runtime/script_handler.h"
#include "framework/ole/com_object.h"
#include "framework/ole/connection.h"
#include "objects/system/com/event_members.h"

namespace tolvex {

class ScriptEventSink final : public InvokeOnlyObject<> {
 public:
  // The owner is `this` to the handlers. It must call Unadvise before it ends.
  explicit ScriptEventSink(HostInstance& owner) : owner_(&owner) {}

  // An interface that the object turns out not to have is passed over.
  void Advise(IUnknown* object, std::span<const IID> sources);
  void Unadvise();

  void SetHandler(EngineContext& ctx, const EventMember& event, const ScriptValue& function);

  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT* result,
                      EXCEPINFO*, UINT*) override;

 private:
  struct Handler {
    ScriptHandler function;
    std::vector<UINT> out_parameters;
  };

  void* FindInterface(REFIID id) override;
  static void Deliver(const Handler& handler, const ScriptValue& owner,
                      const DISPPARAMS& arguments);

  HostInstance* owner_;
  std::vector<IID> sources_;
  std::list<SinkConnection> connections_;
  std::map<DISPID, Handler> handlers_;
};

}  // namespace tolvex

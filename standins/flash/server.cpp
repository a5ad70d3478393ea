#include "standins/flash/server.h"

#include "framework/ole/com_object.h"
#include "standins/flash/control.h"

namespace tolvex::standin {
namespace {

constexpr char kProgramId[] = "ShockwaveFlash.ShockwaveFlash";

class Factory final : public ComObject<IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** result) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    return GuardComMethod([&] { return MakeControl()->QueryInterface(id, result); });
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

}  // namespace

STDAPI DllGetClassObject(REFCLSID class_id, REFIID id, void** result) {
  if (class_id != kClassId) return CLASS_E_CLASSNOTAVAILABLE;
  return GuardComMethod([&] { return MakeComObject<Factory>()->QueryInterface(id, result); });
}

STDAPI DllRegisterServer() {
  return RegisterComClass(kClassId, kProgramId);
}

STDAPI DllUnregisterServer() {
  return UnregisterComClass(kClassId, kProgramId);
}

}  // namespace tolvex::standin

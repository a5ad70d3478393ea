// Serves the mirror under two names, of which one needs the licence key "open sesame".
#include <olectl.h>

#include "framework/ole/com_object.h"
#include "standins/automation/mirror.h"
#include "standins/com/module.h"

namespace tolvex::standin {
namespace {

constexpr CLSID kLicensedClassId = {
    0x7A1C52F4, 0x3B64, 0x4D0E, {0x9F, 0x27, 0x5C, 0x81, 0xD6, 0xA4, 0xB9, 0x01}};
constexpr char kFreeName[] = "StandIn.Mirror";
constexpr char kLicensedName[] = "StandIn.LicensedMirror";

class Factory final : public ComObject<IClassFactory2> {
 public:
  explicit Factory(std::u16string_view key) : key_(key) {}

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** result) override {
    return CreateInstanceLic(outer, nullptr, id, nullptr, result);
  }
  STDMETHODIMP CreateInstanceLic(IUnknown*, IUnknown*, REFIID id, BSTR key,
                                 void** result) override {
    if (BstrUnits(key) != key_) return CLASS_E_NOTLICENSED;
    return GuardComMethod([&] { return MakeMirror()->QueryInterface(id, result); });
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
  STDMETHODIMP GetLicInfo(LICINFO*) override { return E_NOTIMPL; }
  STDMETHODIMP RequestLicKey(DWORD, BSTR*) override { return E_NOTIMPL; }

 private:
  void* FindInterface(REFIID id) override {
    return ComObject::FindInterface(id == IID_IClassFactory ? IID_IClassFactory2 : id);
  }

  std::u16string_view key_;
};

}  // namespace

STDAPI DllGetClassObject(REFCLSID class_id, REFIID id, void** result) {
  const char16_t* const key = class_id == kLicensedClassId ? u"open sesame" : u"";
  return GuardComMethod([&] { return MakeComObject<Factory>(key)->QueryInterface(id, result); });
}

STDAPI DllRegisterServer() {
  const HRESULT status = RegisterComClass(kMirrorClassId, kFreeName);
  return FAILED(status) ? status : RegisterComClass(kLicensedClassId, kLicensedName);
}

STDAPI DllUnregisterServer() {
  const HRESULT status = UnregisterComClass(kMirrorClassId, kFreeName);
  return FAILED(status) ? status : UnregisterComClass(kLicensedClassId, kLicensedName);
}

}  // namespace tolvex::standin

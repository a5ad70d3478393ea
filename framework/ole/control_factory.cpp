#include "framework/ole/control_factory.h"

#include <ocidl.h>

#include <algorithm>

#include "framework/com.h"

namespace tolvex {
namespace {

// `get_factory(id, result)` supplies the class object.
HRESULT CreateThroughFactory(auto get_factory, IUnknown* outer, REFIID interface_id, void** object,
                             BSTR license_key) {
  *object = nullptr;
  if (license_key) {
    ComPtr<IClassFactory2> factory;
    const HRESULT result = get_factory(IID_IClassFactory2, factory.putVoid());
    if (FAILED(result)) return result;
    return factory->CreateInstanceLic(outer, nullptr, interface_id, license_key, object);
  }
  ComPtr<IClassFactory> factory;
  const HRESULT result = get_factory(IID_IClassFactory, factory.putVoid());
  return FAILED(result) ? result : factory->CreateInstance(outer, interface_id, object);
}

}  // namespace

void ComServerFiles::Keep(UniqueLibrary library) {
  const auto same = [&](const UniqueLibrary& kept) { return kept.get() == library.get(); };
  if (std::ranges::none_of(kept_, same)) kept_.push_back(std::move(library));
}

void ComServerFiles::Release() {
  while (!kept_.empty()) kept_.pop_back();
}

void ComServerFiles::LeaveLoaded() {
  for (UniqueLibrary& library : kept_) static_cast<void>(library.release());
  kept_.clear();
}

HRESULT CreateComObject(REFCLSID class_id, IUnknown* outer, REFIID interface_id, void** object,
                        BSTR license_key) {
  const auto get_factory = [&](REFIID id, void** factory) {
    return CoGetClassObject(class_id, CLSCTX_INPROC, nullptr, id, factory);
  };
  return CreateThroughFactory(get_factory, outer, interface_id, object, license_key);
}

HRESULT CreateComObjectFromDll(REFCLSID class_id, IUnknown* outer, const std::string& path,
                               ComServerFiles& files, REFIID interface_id, void** object,
                               BSTR license_key) {
  *object = nullptr;
  UniqueLibrary library(LoadLibraryA(path.c_str()));
  if (!library) return REGDB_E_CLASSNOTREG;
  const auto get_class_object = FindExport<LPFNGETCLASSOBJECT>(library.get(), "DllGetClassObject");
  if (!get_class_object) return CO_E_ERRORINDLL;

  const auto get_factory = [&](REFIID id, void** factory) {
    return get_class_object(class_id, id, factory);
  };
  const HRESULT result =
      CreateThroughFactory(get_factory, outer, interface_id, object, license_key);
  if (SUCCEEDED(result)) files.Keep(std::move(library));
  return result;
}

}  // namespace tolvex

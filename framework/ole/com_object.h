// The base of our own COM objects: reference counting and QueryInterface for a list of interfaces.
//
//   class Bag final : public ComObject<IPropertyBag> { ... };
//   const ComPtr<Bag> bag = MakeComObject<Bag>(text);
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <ole2.h>

#include <new>
#include <type_traits>
#include <utility>

#include "framework/com.h"

namespace tolvex {

// Starts with one reference, its creator's, and is deleted with the last. For one thread only.
template <typename First, typename... Others>
class ComObject : public First, public Others... {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  STDMETHODIMP QueryInterface(REFIID id, void** result) override {
    if (!result) return E_POINTER;
    *result = id == IID_IUnknown ? Identity() : FindInterface(id);
    if (!*result) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }

  // Out of line, because GCC takes an inlined `delete` for a use after free by every other owner.
  [[gnu::noinline]] STDMETHODIMP_(ULONG) Release() override {
    if (--references_ > 0) return references_;
    references_ = 1;  // the destructor may hand the object to someone who counts it again
    delete this;
    return 0;
  }

  IUnknown* Identity() { return static_cast<First*>(this); }

 protected:
  virtual ~ComObject() = default;

  // Knows the listed interfaces. Override it to answer for their bases, or for an event interface.
  virtual void* FindInterface(REFIID id) {
    void* found = nullptr;
    ((found = As<First>(id)) || ... || (found = As<Others>(id)));
    return found;
  }

  template <typename Interface>
  void* As(REFIID id) {
    return id == __uuidof(Interface) ? static_cast<Interface*>(this) : nullptr;
  }

 private:
  ULONG references_ = 1;
};

template <typename Object, typename... Arguments>
ComPtr<Object> MakeComObject(Arguments&&... arguments) {
  return ComPtr<Object>::adopt(new Object(std::forward<Arguments>(arguments)...));
}

// Answers through a method's output parameter.
template <typename Value>
HRESULT ReturnValue(std::type_identity_t<Value> value, Value* result) {
  if (!result) return E_POINTER;
  *result = value;
  return S_OK;
}

// An IDispatch that is only ever called by DISPID, as an event sink is: Invoke is all it lacks.
template <typename... Others>
class InvokeOnlyObject : public ComObject<IDispatch, Others...> {
 public:
  STDMETHODIMP GetTypeInfoCount(UINT* count) override { return ReturnValue(0, count); }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
};

// Runs the body of a COM method, and turns an exception, which must not leave it, into a result.
template <typename Body>
HRESULT GuardComMethod(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace tolvex

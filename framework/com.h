// Owning types for COM: interface pointers, BSTRs and VARIANTs.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <string>
#include <string_view>
#include <utility>

#include "base/code_page.h"

namespace tolvex {

// Our UTF-16 is char16_t, and Windows' is wchar_t.
inline const wchar_t* AsWide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline std::u16string_view AsUtf16(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

// The text of a BSTR that someone else owns. A null BSTR is the empty text.
inline std::u16string_view BstrUnits(BSTR text) {
  return AsUtf16({text, SysStringLen(text)});
}

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Adds a reference of its own.
  explicit ComPtr(Interface* pointer) : pointer_(pointer) {
    if (pointer_) pointer_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.pointer_) {}
  ComPtr(ComPtr&& other) noexcept : pointer_(other.detach()) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComPtr() { reset(); }

  // Takes over a reference that the caller holds.
  static ComPtr adopt(Interface* pointer) {
    ComPtr owner;
    owner.pointer_ = pointer;
    return owner;
  }

  explicit operator bool() const { return pointer_ != nullptr; }
  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }

  // Empties the pointer and gives its address, for a call that returns an interface.
  Interface** put() {
    reset();
    return &pointer_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  Interface* detach() { return std::exchange(pointer_, nullptr); }

  void reset() {
    if (Interface* const pointer = detach()) pointer->Release();
  }

 private:
  Interface* pointer_ = nullptr;
};

// Another interface of an object, or an empty pointer when there is no object or it has none.
template <typename Interface>
ComPtr<Interface> ComQuery(IUnknown* object) {
  ComPtr<Interface> result;
  if (object && FAILED(object->QueryInterface(__uuidof(Interface), result.putVoid()))) {
    result.detach();
  }
  return result;
}

class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::u16string_view units)
      : text_(SysAllocStringLen(reinterpret_cast<const wchar_t*>(units.data()), units.size())) {}
  explicit Bstr(std::string_view ansi) : Bstr(AnsiToUtf16(ansi)) {}
  Bstr(Bstr&& other) noexcept : text_(other.detach()) {}
  Bstr& operator=(Bstr other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }
  ~Bstr() { SysFreeString(text_); }

  explicit operator bool() const { return text_ != nullptr; }
  BSTR get() const { return text_; }
  std::u16string_view units() const { return BstrUnits(text_); }
  std::string ansi() const { return Utf16ToAnsi(units()); }

  BSTR* put() {
    SysFreeString(detach());
    return &text_;
  }
  BSTR detach() { return std::exchange(text_, nullptr); }

 private:
  BSTR text_ = nullptr;
};

// A VARIANT that owns its contents. It adds no field, so an array of them is an array of VARIANTs.
struct Variant : VARIANT {
  Variant() : VARIANT{} {}
  explicit Variant(bool value) : Variant() {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  }
  explicit Variant(int value) : Variant(long{value}) {}
  explicit Variant(long value) : Variant() {
    vt = VT_I4;
    lVal = value;
  }
  explicit Variant(double value) : Variant() {
    vt = VT_R8;
    dblVal = value;
  }
  explicit Variant(Bstr value) : Variant() {
    vt = VT_BSTR;
    bstrVal = value.detach();
  }
  explicit Variant(const void*) = delete;  // would quietly become a boolean
  Variant(Variant&& other) noexcept : VARIANT(other.detach()) {}
  Variant& operator=(Variant other) noexcept {
    std::swap<VARIANT>(*this, other);
    return *this;
  }
  ~Variant() { VariantClear(this); }

  VARIANT* put() {
    VariantClear(this);
    return this;
  }
  VARIANT detach() { return std::exchange<VARIANT>(*this, VARIANT{}); }
};
static_assert(sizeof(Variant) == sizeof(VARIANT));

// VT_DISPATCH or VT_UNKNOWN, with a reference of its own.
inline Variant HoldInterface(VARTYPE type, IUnknown* object) {
  Variant value;
  value.vt = type;
  value.punkVal = ComPtr(object).detach();
  return value;
}

// A by-reference VARIANT, which owns nothing.
inline Variant ReferTo(VARTYPE type, void* cell) {
  Variant reference;
  reference.vt = VT_BYREF | type;
  reference.byref = cell;
  return reference;
}

}  // namespace tolvex

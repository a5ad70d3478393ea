// A data object for the tests of drag and drop, which offers given bytes in given formats.
#pragma once

#include <map>
#include <string>

#include "framework/global_memory.h"
#include "framework/ole/com_object.h"

namespace tolvex {

using DraggedFormats = std::map<CLIPFORMAT, std::string>;

class DraggedData final : public ComObject<IDataObject> {
 public:
  explicit DraggedData(DraggedFormats formats) : formats_(std::move(formats)) {}

 private:
  STDMETHODIMP QueryGetData(FORMATETC* request) override {
    return formats_.contains(request->cfFormat) ? S_OK : DV_E_FORMATETC;
  }
  STDMETHODIMP GetData(FORMATETC* request, STGMEDIUM* medium) override {
    if (!formats_.contains(request->cfFormat)) return DV_E_FORMATETC;
    *medium = {.tymed = TYMED_HGLOBAL,
               .hGlobal = NewGlobalBlock({AsBytes(formats_[request->cfFormat])}).release()};
    return S_OK;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

  DraggedFormats formats_;
};

inline ComPtr<DraggedData> MakeDraggedData(DraggedFormats formats) {
  return MakeComObject<DraggedData>(std::move(formats));
}

}  // namespace tolvex

// The frame that an active control negotiates with. It grants no room for tools and merges no
// menus: a control has its rectangle and nothing else.
#pragma once

#include <windows.h>

#include <ole2.h>

#include "framework/ole/com_object.h"

namespace tolvex {

class InPlaceFrame final : public ComObject<IOleInPlaceFrame> {
 public:
  explicit InPlaceFrame(HWND window) : window_(window) {}

  STDMETHODIMP GetWindow(HWND* window) override { return ReturnValue(window_, window); }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  STDMETHODIMP GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override {
    return widths ? OLE_E_INVALIDRECT : S_OK;
  }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }

  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

 private:
  void* FindInterface(REFIID id) override {
    const bool is_base = id == IID_IOleWindow || id == IID_IOleInPlaceUIWindow;
    return As<IOleInPlaceFrame>(is_base ? IID_IOleInPlaceFrame : id);
  }

  HWND window_;
};

}  // namespace tolvex

// Owning types for the system's handles. Each converts to false while it holds nothing.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace tolvex {

template <typename Handle, auto kClose>
struct HandleCloser {
  void operator()(Handle handle) const { kClose(handle); }
};

// For a handle that is null when there is none and that one call closes.
template <typename Handle, auto kClose>
using UniqueHandleOf = std::unique_ptr<std::remove_pointer_t<Handle>, HandleCloser<Handle, kClose>>;

using UniqueHandle = UniqueHandleOf<HANDLE, CloseHandle>;
using UniqueFindHandle = UniqueHandleOf<HANDLE, FindClose>;
using UniqueGlobal = UniqueHandleOf<HGLOBAL, GlobalFree>;
using UniqueLibrary = UniqueHandleOf<HMODULE, FreeLibrary>;
using UniqueRegKey = UniqueHandleOf<HKEY, RegCloseKey>;

using UniqueAccelerators = UniqueHandleOf<HACCEL, DestroyAcceleratorTable>;
using UniqueCursor = UniqueHandleOf<HCURSOR, DestroyCursor>;
using UniqueHook = UniqueHandleOf<HHOOK, UnhookWindowsHookEx>;
using UniqueIcon = UniqueHandleOf<HICON, DestroyIcon>;
using UniqueMenu = UniqueHandleOf<HMENU, DestroyMenu>;
using UniqueWindow = UniqueHandleOf<HWND, DestroyWindow>;

// The side of the icons that captions, menus and the notification area show.
inline constexpr int kSmallIconSize = 16;

using UniqueBitmap = UniqueHandleOf<HBITMAP, DeleteObject>;
using UniqueBrush = UniqueHandleOf<HBRUSH, DeleteObject>;
using UniqueDC = UniqueHandleOf<HDC, DeleteDC>;
using UniqueFont = UniqueHandleOf<HFONT, DeleteObject>;
using UniquePen = UniqueHandleOf<HPEN, DeleteObject>;
using UniqueRegion = UniqueHandleOf<HRGN, DeleteObject>;

// CreateFile and FindFirstFile fail with a value that is not null.
inline HANDLE NullIfInvalid(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// An exported function, by name or ordinal, or null when the library or the export is missing.
template <typename FunctionPointer>
FunctionPointer FindExport(HMODULE library, const char* name) {
  if (!library) return nullptr;
  return reinterpret_cast<FunctionPointer>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// The device context of a window's client area, or with no window that of the screen.
class ClientDC {
 public:
  explicit ClientDC(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
  ClientDC(const ClientDC&) = delete;
  ClientDC& operator=(const ClientDC&) = delete;
  ~ClientDC() { ReleaseDC(window_, dc_); }

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The device context of a whole window, its frame and caption too.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() { ReleaseDC(window_, dc_); }

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Keeps a pen, brush, font or bitmap selected until the scope ends.
class [[nodiscard]] ScopedSelection {
 public:
  ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;
  ~ScopedSelection() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Keeps a block of global memory locked. get() is null when it cannot be locked.
template <typename T>
class LockedGlobal {
 public:
  explicit LockedGlobal(HGLOBAL block)
      : block_(block), data_(block ? static_cast<T*>(GlobalLock(block)) : nullptr) {}
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;
  ~LockedGlobal() {
    if (data_) GlobalUnlock(block_);
  }

  explicit operator bool() const { return data_ != nullptr; }
  T* get() const { return data_; }
  T* operator->() const { return data_; }
  size_t byteCount() const { return data_ ? GlobalSize(block_) : 0; }

 private:
  HGLOBAL block_;
  T* data_;
};

}  // namespace tolvex

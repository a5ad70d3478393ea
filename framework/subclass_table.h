// The windows that one procedure has subclassed, and the object that stands behind each.
//
// An owner can let go at any time. Where someone has subclassed the window since, their procedure
// goes on calling ours, so the entry stays, without an owner, until the window is gone.
#pragma once

#include <windows.h>

#include <unordered_map>

namespace tolvex {

template <typename Owner>
class SubclassTable {
 public:
  explicit SubclassTable(WNDPROC procedure) : procedure_(procedure) {}

  // False for another process's window.
  bool Attach(HWND window, Owner& owner) {
    Link& link = links_[window];
    if (!link.previous) link.previous = ReplaceProcedure(window, procedure_);
    if (!link.previous) {
      Forget(window);
      return false;
    }
    link.owner = &owner;
    return true;
  }

  void Detach(HWND window) {
    const auto found = links_.find(window);
    if (found == links_.end()) return;
    found->second.owner = nullptr;
    const auto outermost = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (outermost == procedure_) ReplaceProcedure(window, found->second.previous);
    if (outermost == procedure_ || !outermost) Forget(window);
  }

  // The procedure must call this for WM_NCDESTROY.
  void Forget(HWND window) { links_.erase(window); }

  Owner* OwnerOf(HWND window) const { return LinkOf(window).owner; }

  // Where the window's messages go on to.
  WNDPROC PreviousOf(HWND window) const { return LinkOf(window).previous; }

 private:
  struct Link {
    Owner* owner = nullptr;
    WNDPROC previous = nullptr;
  };

  Link LinkOf(HWND window) const {
    const auto found = links_.find(window);
    return found == links_.end() ? Link{.previous = DefWindowProcA} : found->second;
  }

  static WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
  }

  WNDPROC procedure_;
  std::unordered_map<HWND, Link> links_;
};

}  // namespace tolvex

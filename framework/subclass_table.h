// The windows that one procedure has subclassed, and the object that stands behind each.
//
// Each window carries its own link, in a window property of the table's name: the procedure that
// its messages go on to, and the object behind it. So the table itself holds nothing but its two
// names, and can be a constant. An owner can let go at any time. Where someone has subclassed the
// window since, their procedure goes on calling ours, so the link stays, without an owner, until
// the window is gone.
#pragma once

#include <windows.h>

#include <memory>

namespace tolvex {

template <typename Owner>
class SubclassTable {
 public:
  constexpr SubclassTable(WNDPROC procedure, const char* property)
      : procedure_(procedure), property_(property) {}

  // False for another process's window.
  bool Attach(HWND window, Owner& owner) const {
    Link* link = LinkOf(window);
    if (!link) {
      auto made = std::make_unique<Link>();
      made->previous = ReplaceProcedure(window, procedure_);
      if (!made->previous) return false;
      if (!SetPropA(window, property_, made.get())) {
        ReplaceProcedure(window, made->previous);
        return false;
      }
      link = made.release();  // the window's now, until Forget
    }
    link->owner = &owner;
    return true;
  }

  void Detach(HWND window) const {
    Link* const link = LinkOf(window);
    if (!link) return;
    link->owner = nullptr;
    const auto outermost = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (outermost == procedure_) ReplaceProcedure(window, link->previous);
    if (outermost == procedure_ || !outermost) Forget(window);
  }

  // The procedure must call this for WM_NCDESTROY.
  void Forget(HWND window) const {
    if (LinkOf(window)) delete static_cast<Link*>(RemovePropA(window, property_));
  }

  Owner* OwnerOf(HWND window) const {
    const Link* const link = LinkOf(window);
    return link ? link->owner : nullptr;
  }

  // Where the window's messages go on to.
  WNDPROC PreviousOf(HWND window) const {
    const Link* const link = LinkOf(window);
    return link ? link->previous : DefWindowProcA;
  }

 private:
  struct Link {
    Owner* owner = nullptr;
    WNDPROC previous = nullptr;
  };

  // Another process that uses the same name would have put an address of its own there.
  Link* LinkOf(HWND window) const {
    DWORD process = 0;
    if (!window || !GetWindowThreadProcessId(window, &process)) return nullptr;
    if (process != GetCurrentProcessId()) return nullptr;
    return static_cast<Link*>(GetPropA(window, property_));
  }

  static WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
  }

  WNDPROC procedure_;
  const char* property_;
};

}  // namespace tolvex

// Message maps: tables that say which method handles which message, command or menu update.
//
//   const MessageMap* CClockFrame::GetMessageMap() const {
//     static constexpr MessageEntry kEntries[] = {
//         MapMessage<&CClockFrame::OnSize>(WM_SIZE),
//         MapCommand<&CClockFrame::OnReset>(kResetCommand),
//         MapUpdateUI<&CClockFrame::OnUpdateAlarm>(kFirstAlarm, kLastAlarm),
//     };
//     static const MessageMap map{kEntries, CFrameWnd::GetMessageMap()};
//     return &map;
//   }
//
// The first entry that fits wins, and a class's own entries come before those of its base. A
// handler goes on to the stock behaviour by calling its base's handler, or Default().
#pragma once

#include <windows.h>

#include <span>
#include <type_traits>

namespace tolvex {

class CCmdTarget;
class CCmdUI;

// Commands that every application numbers alike.
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;

struct Message {
  UINT id = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;

  // The position in a mouse message.
  POINT point() const {
    return {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  }
  // What lParam points to.
  template <typename T>
  T& data() const {
    return *reinterpret_cast<T*>(lparam);
  }
};

struct MessageEntry {
  enum class Kind { kMessage, kCommand, kUpdateUI };

  Kind kind;
  UINT first;  // of the range of message numbers or command ids
  UINT last;
  UINT code;  // the notification code of a command from a control
  LRESULT (*call)(CCmdTarget& target, void* argument);
};

struct MessageMap {
  std::span<const MessageEntry> entries;
  const MessageMap* base = nullptr;
};

namespace detail {

template <typename Member, typename Class>
Class* ClassOf(Member Class::*);

// The target as the class that declares the method.
template <auto kMethod>
auto& OwnerOf(CCmdTarget& target) {
  return *static_cast<decltype(ClassOf(kMethod))>(&target);
}

template <auto kMethod, typename Argument>
LRESULT CallHandler(CCmdTarget& target, void* argument) {
  auto& owner = OwnerOf<kMethod>(target);
  const auto call = [&] {
    if constexpr (std::is_invocable_v<decltype(kMethod), decltype(owner)>) {
      return (owner.*kMethod)();
    } else {
      return (owner.*kMethod)(*static_cast<Argument*>(argument));
    }
  };
  if constexpr (std::is_void_v<decltype(call())>) {
    call();
    return 0;
  } else {
    return call();
  }
}

}  // namespace detail

// The handler takes a `const Message&` or nothing. It returns the result, or nothing for 0.
template <auto kMethod>
constexpr MessageEntry MapMessage(UINT first, UINT last = 0) {
  return {MessageEntry::Kind::kMessage, first, last ? last : first, 0,
          detail::CallHandler<kMethod, const Message>};
}

// A menu item, an accelerator or a clicked button. The handler takes the id or nothing.
template <auto kMethod>
constexpr MessageEntry MapCommand(UINT first, UINT last = 0) {
  return {MessageEntry::Kind::kCommand, first, last ? last : first, BN_CLICKED,
          detail::CallHandler<kMethod, const UINT>};
}

// A notification that a control sends as WM_COMMAND. The handler takes the id or nothing.
template <auto kMethod>
constexpr MessageEntry MapControl(UINT code, UINT id) {
  return {MessageEntry::Kind::kCommand, id, id, code, detail::CallHandler<kMethod, const UINT>};
}

// The handler takes a `CCmdUI&` and sets the state of the item that is about to be shown.
template <auto kMethod>
constexpr MessageEntry MapUpdateUI(UINT first, UINT last = 0) {
  return {MessageEntry::Kind::kUpdateUI, first, last ? last : first, 0,
          detail::CallHandler<kMethod, CCmdUI>};
}

}  // namespace tolvex

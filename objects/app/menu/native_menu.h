// A Windows menu whose items carry command strings.
//
// It is shared by the script objects that stand for it and by the menus that show it as a popup,
// and ends with the last of them. So no menu is ever left with a popup that has been destroyed.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/handles.h"

namespace tolvex {

class NativeMenu {
 public:
  static constexpr UINT kAtEnd = static_cast<UINT>(-1);

  // Takes over a new, empty menu. Null when the system has made none.
  static std::shared_ptr<NativeMenu> adopt(HMENU handle);

  explicit NativeMenu(UniqueMenu handle) : handle_(std::move(handle)) {}
  // Frees the ids of its commands, and takes the menu off the main window if it is there.
  ~NativeMenu();

  HMENU handle() const { return handle_.get(); }
  bool isMenuBar() const;

  // `state` is MF_ flags. False when no id is left.
  bool insertCommand(UINT position, const std::string& command, const std::string& caption,
                     const std::string& icon_file, UINT state = 0);
  // False when that would put a menu inside itself.
  bool insertPopup(UINT position, std::shared_ptr<NativeMenu> popup, const std::string& caption);
  bool insertSeparator(UINT position);
  bool remove(UINT position);

  // Null when the item opens no popup.
  std::shared_ptr<NativeMenu> popupAt(UINT position) const;

 private:
  bool contains(const NativeMenu& menu) const;

  UniqueMenu handle_;
  std::vector<UINT> command_ids_;                    // those of removed items too
  std::vector<std::shared_ptr<NativeMenu>> popups_;  // once for each item that opens one
};

// A new menu bar from a "MENUS" resource. Null when that is missing or damaged.
std::shared_ptr<NativeMenu> LoadMenuResource(const std::string& name);

std::optional<std::string> MenuCommandString(UINT id);

// The icon of the item with that command id, or null for none.
HICON MenuCommandIcon(UINT id);

}  // namespace tolvex

// A Windows menu whose items carry command strings.
//
// It is shared by the script objects that stand for it and by the menus that show it as a popup,
// and ends with the last of them. So no menu is ever left with a popup that has been destroyed.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "objects/host/class_host.h"

namespace tolvex {

// The commands of one engine's menus, by id, with their icons. Every entry belongs to a menu, so
// the table is empty again once the menus have ended.
class MenuCommandTable {
 public:
  // Nothing when no id is left.
  std::optional<UINT> add(const std::string& command, UniqueIcon icon);
  void remove(UINT id) { commands_.erase(id); }

  std::optional<std::string> text(UINT id) const;
  // Null for none.
  HICON icon(UINT id) const;

 private:
  struct Command {
    std::string text;
    UniqueIcon icon;
  };
  std::map<UINT, Command> commands_;
};

// Where the menus of one engine stand: the projector that shows them, and their commands' table,
// which both outlive every menu.
struct MenuOwner {
  ScriptClassHost& host;
  MenuCommandTable& commands;
};

class NativeMenu {
 public:
  static constexpr UINT kAtEnd = static_cast<UINT>(-1);

  // Takes over a new, empty menu. Null when the system has made none.
  static std::shared_ptr<NativeMenu> adopt(const MenuOwner& owner, HMENU handle);

  NativeMenu(const MenuOwner& owner, UniqueMenu handle)
      : owner_(owner), handle_(std::move(handle)) {}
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

  MenuOwner owner_;
  UniqueMenu handle_;
  std::vector<UINT> command_ids_;                    // those of removed items too
  std::vector<std::shared_ptr<NativeMenu>> popups_;  // once for each item that opens one
};

// A new menu bar from a "MENUS" resource. Null when that is missing or damaged.
std::shared_ptr<NativeMenu> LoadMenuResource(const MenuOwner& owner, const std::string& name);

}  // namespace tolvex

#include "objects/app/menu/native_menu.h"

#include <algorithm>
#include <map>

#include "framework/exception.h"
#include "imaging/codecs/icon_handles.h"
#include "objects/app/menu/command_ids.h"
#include "objects/app/menu/menu_resource.h"

namespace tolvex {

std::optional<UINT> MenuCommandTable::add(const std::string& command, UniqueIcon icon) {
  const auto id =
      ChooseCommandId(command, [this](UINT wanted) { return commands_.contains(wanted); });
  if (id) commands_[*id] = {command, std::move(icon)};
  return id;
}

std::optional<std::string> MenuCommandTable::text(UINT id) const {
  const auto found = commands_.find(id);
  return found == commands_.end() ? std::nullopt : std::optional(found->second.text);
}

HICON MenuCommandTable::icon(UINT id) const {
  const auto found = commands_.find(id);
  return found == commands_.end() ? nullptr : found->second.icon.get();
}

namespace {

UINT StateOf(const StoredMenuItem& item) {
  return (item.flags & StoredMenuItem::kDisabled ? MF_DISABLED : 0) |
         (item.flags & StoredMenuItem::kChecked ? MF_CHECKED : 0) |
         (item.flags & StoredMenuItem::kGrayed ? MF_GRAYED : 0);
}

std::shared_ptr<NativeMenu> BuildMenu(const MenuOwner& owner, HMENU handle,
                                      const std::vector<StoredMenuItem>& items) {
  std::shared_ptr<NativeMenu> menu = NativeMenu::adopt(owner, handle);
  if (!menu) return nullptr;
  for (const StoredMenuItem& item : items) {
    const UINT position = GetMenuItemCount(handle);
    if (item.flags & StoredMenuItem::kPopup) {
      const auto popup = BuildMenu(owner, CreatePopupMenu(), item.items);
      if (!popup || !menu->insertPopup(position, popup, item.caption)) return nullptr;
    } else if (item.flags & StoredMenuItem::kSeparator) {
      menu->insertSeparator(position);
    } else if (menu->insertCommand(position, item.command, item.caption, item.icon_file,
                                   StateOf(item))) {
      if (item.flags & StoredMenuItem::kDefault) SetMenuDefaultItem(handle, position, TRUE);
    }
  }
  return menu;
}

}  // namespace

std::shared_ptr<NativeMenu> NativeMenu::adopt(const MenuOwner& owner, HMENU handle) {
  return handle ? std::make_shared<NativeMenu>(owner, UniqueMenu(handle)) : nullptr;
}

NativeMenu::~NativeMenu() {
  for (const UINT id : command_ids_) owner_.commands.remove(id);
  if (isMenuBar()) SetMenu(owner_.host.MainWindow(), nullptr);
  // DestroyMenu would take the popups with it.
  for (int position = GetMenuItemCount(handle()); position-- > 0;) {
    RemoveMenu(handle(), position, MF_BYPOSITION);
  }
}

bool NativeMenu::isMenuBar() const {
  return GetMenu(owner_.host.MainWindow()) == handle();
}

bool NativeMenu::insertCommand(UINT position, const std::string& command,
                               const std::string& caption, const std::string& icon_file,
                               UINT state) {
  UniqueIcon icon =
      icon_file.empty() ? nullptr : LoadSmallIconFile(owner_.host.ExtractPackedFile(icon_file));
  const std::optional<UINT> id = owner_.commands.add(command, std::move(icon));
  if (!id) return false;
  command_ids_.push_back(*id);
  return InsertMenuA(handle(), position, MF_BYPOSITION | MF_STRING | state, *id, caption.c_str());
}

bool NativeMenu::insertPopup(UINT position, std::shared_ptr<NativeMenu> popup,
                             const std::string& caption) {
  if (popup->contains(*this)) return false;
  const auto id = reinterpret_cast<UINT_PTR>(popup->handle());
  if (!InsertMenuA(handle(), position, MF_BYPOSITION | MF_POPUP, id, caption.c_str())) return false;
  popups_.push_back(std::move(popup));
  return true;
}

bool NativeMenu::insertSeparator(UINT position) {
  return InsertMenuA(handle(), position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

bool NativeMenu::remove(UINT position) {
  const std::shared_ptr<NativeMenu> popup = popupAt(position);
  if (!RemoveMenu(handle(), position, MF_BYPOSITION)) return false;
  if (popup) popups_.erase(std::ranges::find(popups_, popup));
  return true;
}

std::shared_ptr<NativeMenu> NativeMenu::popupAt(UINT position) const {
  const auto found =
      std::ranges::find(popups_, GetSubMenu(handle(), position), &NativeMenu::handle);
  return found == popups_.end() ? nullptr : *found;
}

bool NativeMenu::contains(const NativeMenu& menu) const {
  return this == &menu ||
         std::ranges::any_of(popups_, [&](const auto& popup) { return popup->contains(menu); });
}

std::shared_ptr<NativeMenu> LoadMenuResource(const MenuOwner& owner, const std::string& name) try {
  const std::optional<Bytes> data = owner.host.LoadPackedResource(name.c_str(), kMenuResourceType);
  const auto items = data ? ParseMenuResource(*data) : std::nullopt;
  return items ? BuildMenu(owner, CreateMenu(), *items) : nullptr;
} catch (const CException&) {
  return nullptr;
}

}  // namespace tolvex

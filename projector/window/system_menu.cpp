/*
 * Adds the projector's items to a menu, shows it and delivers the chosen command. The texts and
 * the Flash Player's submenu are copied from the menu resource by AppendProjectorItems, for the
 * frame's system menu as well as for menus built elsewhere. TrackProjectorMenu only returns the
 * choice, and RouteMenuCommand then sends it to the control or the frame.
 */
#include "projector/window/system_menu.h"

#include "framework/handles.h"
#include "objects/host/messages.h"
#include "objects/host/options.h"
#include "projector/res/resource_ids.h"

namespace tolvex {
namespace {

// Positions in the popup of IDR_CONTEXT_MENU.
constexpr int kFlashPlayerPosition = 0;
constexpr int kConfigPosition = 1;
constexpr int kHelpPosition = 4;
constexpr int kAboutPosition = 6;

// The popup is copied because a menu destroys its submenus along with itself, and the source may
// go first. Once appended, the copy belongs to `menu` in the same way, so nothing here frees it.
// This and CopyMenuRecursive call each other for deeper levels.
void AppendCopyOfPopup(HMENU menu, HMENU source, int position) {
  const HMENU popup = CreatePopupMenu();
  CopyMenuRecursive(popup, GetSubMenu(source, position));
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
              MenuItemText(source, position).c_str());
}

}  // namespace

void BuildSystemMenuItems(HWND frame, uint32_t menu_items, int original_count) {
  const HMENU menu = GetSystemMenu(frame, FALSE);
  if (!menu) return;
  for (int count = GetMenuItemCount(menu); count > original_count; --count) {
    // The items behind a deleted one move up, so the position stays the same. With 7 original
    // items out of 10, position 7 is deleted three times.
    DeleteMenu(menu, original_count, MF_BYPOSITION);
  }
  if (menu_items == 0 || (menu_items & kMenuItemsNotInSystemMenu)) return;
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendProjectorItems(menu, menu_items);
}

bool AppendProjectorItems(HMENU menu, uint32_t menu_items) {
  const UniqueMenu bar(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_CONTEXT_MENU)));
  const HMENU model = GetSubMenu(bar.get(), 0);
  const auto append = [&](UINT command, int position) {
    AppendMenuA(menu, MF_STRING, command, MenuItemText(model, position).c_str());
  };
  // Only what is appended from here on counts, so items already in `menu` neither bring a
  // separator before About nor make the result true.
  const int count_before = GetMenuItemCount(menu);
  const auto added_any = [&] { return GetMenuItemCount(menu) > count_before; };

  if (menu_items & kMenuItemFlashPlayer) AppendCopyOfPopup(menu, model, kFlashPlayerPosition);
  if (menu_items & kMenuItemConfigure) append(ID_CONFIG, kConfigPosition);
  if (menu_items & kMenuItemHelp) append(ID_PROJECTOR_HELP, kHelpPosition);
  if (menu_items & kMenuItemAbout) {
    if (added_any()) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    append(ID_ABOUT, kAboutPosition);
  }
  return added_any();
}

void CopyMenuRecursive(HMENU destination, HMENU source) {
  for (int position = 0; position < GetMenuItemCount(source); ++position) {
    MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_TYPE | MIIM_SUBMENU | MIIM_ID};
    if (!GetMenuItemInfoA(source, position, TRUE, &item)) continue;
    // Tested first, because an item that opens a submenu can have the string type as well and
    // would be copied without it.
    if (item.hSubMenu) {
      AppendCopyOfPopup(destination, source, position);
    } else if (item.fType & MFT_SEPARATOR) {
      AppendMenuA(destination, MF_SEPARATOR, 0, nullptr);
    } else if (item.fType == MFT_STRING) {
      // MFT_STRING is 0, so it is compared and not tested as a bit. Other types, such as bitmaps,
      // are left out, and checked or greyed states are not carried over.
      AppendMenuA(destination, MF_STRING, item.wID, MenuItemText(source, position).c_str());
    }
  }
}

std::string MenuItemText(HMENU menu, int position) {
  // Longer texts are cut to 260 characters, and a missing item gives an empty string.
  char text[MAX_PATH + 1] = "";
  GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

std::string PlainMenuText(std::string_view text) {
  std::string plain;
  for (const char c : text) {
    // "Q&A" becomes "Q&&A", which a menu draws as "Q&A".
    if (c == '&') plain += '&';
    plain += c == '\t' ? ' ' : c;
  }
  return plain;
}

// The ranges rest on the order of the numbers in resource_ids.h. A new command numbered inside one
// of them would go to the control.
bool IsFlashPlayerCommand(UINT command) {
  return command == ID_FLASH_REWIND || command == ID_FLASH_ZOOM_OUT ||
         (command >= ID_FLASH_SHOW_ALL && command <= ID_FLASH_QUALITY_HIGH) ||
         (command >= ID_FLASH_PLAY && command <= ID_FLASH_ABOUT) || command == ID_FLASH_ACTUAL_SIZE;
}

UINT TrackProjectorMenu(HMENU menu, HWND frame, HWND control, POINT point) {
  SendMessageA(control, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), kContextMenuIndex);
  return TrackPopupMenu(menu, TPM_RETURNCMD, point.x, point.y, 0, frame, nullptr);
}

void RouteMenuCommand(UINT command, HWND frame, HWND control) {
  if (IsFlashPlayerCommand(command)) {
    SendMessageA(control, WM_COMMAND, command, 0);
  } else {
    // WM_SYSCOMMAND suits the system menu's standard commands, such as Close, as well as the
    // projector's own.
    SendMessageA(frame, WM_SYSCOMMAND, command, 0);
  }
}

}  // namespace tolvex

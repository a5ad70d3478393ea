#include "projector/menus/owner_draw.h"

#include <algorithm>
#include <bit>

#include "framework/menu_items.h"
#include "imaging/codecs/icon_handles.h"
#include "projector/menus/drawing.h"

namespace tolvex {
namespace {

constexpr char kOwnerDrawProperty[] = "XPWndProp_MenuXP";

constexpr int kPopupItemMargins = 42;
constexpr int kBarItemMargins = 4;

int TextWidth(HDC dc, std::string_view text) {
  RECT rect{};
  if (!text.empty()) DrawTextA(dc, text.data(), text.size(), &rect, DT_CALCRECT | DT_SINGLELINE);
  return rect.right;
}

int MenuTextHeight(HDC dc) {
  const ScopedMenuFont font(dc, false);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return metrics.tmHeight;
}

uint8_t FitInByte(int value) {
  return std::min(value, 0xFF);
}

// Setting the type, even to what it was, also makes the system measure the item again.
void Convert(HMENU menu, const MenuItem& item, ItemMetrics metrics) {
  const MENUITEMINFOA info = {.cbSize = sizeof info,
                              .fMask = MIIM_FTYPE | MIIM_DATA,
                              .fType = item.type | MFT_OWNERDRAW,
                              .dwItemData = std::bit_cast<ULONG_PTR>(metrics)};
  SetMenuItemInfoA(menu, item.position, TRUE, &info);
}

void PrepareBar(HDC dc, HMENU menu) {
  const ScopedMenuFont font(dc, false);
  for (const MenuItem& item : ReadMenuItems(menu)) {
    if (item.type & (MFT_OWNERDRAW | MFT_BITMAP)) continue;
    Convert(menu, item, {.text_width = static_cast<uint16_t>(TextWidth(dc, item.text))});
  }
}

void PreparePopup(HDC dc, HMENU menu) {
  const int text_height = MenuTextHeight(dc);
  const ItemMetrics separator = {.height = FitInByte(text_height / 2 + 2)};
  ItemMetrics metrics = {.height = FitInByte(std::max(text_height + 2, kSmallIconSize) + 4)};

  const std::vector<MenuItem> items = ReadMenuItems(menu);
  for (const MenuItem& item : items) {
    const ScopedMenuFont font(dc, item.state & MFS_DEFAULT);
    metrics.text_width = std::max<int>(metrics.text_width, TextWidth(dc, item.label()));
    metrics.accelerator_width =
        std::max(metrics.accelerator_width, FitInByte(TextWidth(dc, item.acceleratorText())));
  }
  for (const MenuItem& item : items) Convert(menu, item, item.isSeparator() ? separator : metrics);
}

char ToUpper(char character) {
  CharUpperBuffA(&character, 1);
  return character;
}

bool HasMnemonic(std::string_view label, char character) {
  // Going on two characters later steps over the second half of "&&".
  for (size_t at = label.find('&'); at != label.npos; at = label.find('&', at + 2)) {
    const char marked = at + 1 < label.size() ? label[at + 1] : '&';
    if (marked != '&' && ToUpper(marked) == ToUpper(character)) return true;
  }
  return false;
}

}  // namespace

void SetOwnerDrawMenusFlag(HWND window, bool on) {
  if (on) {
    SetPropA(window, kOwnerDrawProperty, reinterpret_cast<HANDLE>(TRUE));
  } else {
    RemovePropA(window, kOwnerDrawProperty);
  }
}

bool HasOwnerDrawMenus(HWND window) {
  return GetPropA(window, kOwnerDrawProperty) != nullptr;
}

void PrepareMenuForOwnerDraw(HWND frame, HMENU menu, bool is_menu_bar) {
  (is_menu_bar ? PrepareBar : PreparePopup)(ClientDC(frame).get(), menu);
}

void PrepareFrameMenuBar(HWND frame) {
  if (!HasOwnerDrawMenus(frame) || !GetMenu(frame)) return;
  PrepareMenuForOwnerDraw(frame, GetMenu(frame), true);
  DrawMenuBar(frame);
}

bool IsOwnerDrawnMenu(HMENU menu) {
  MENUITEMINFOA first = {.cbSize = sizeof first, .fMask = MIIM_FTYPE};
  return GetMenuItemInfoA(menu, 0, TRUE, &first) && (first.fType & MFT_OWNERDRAW);
}

void MeasureMenuItem(MEASUREITEMSTRUCT& item) {
  const auto metrics = std::bit_cast<ItemMetrics>(item.itemData);
  item.itemHeight = metrics.height;
  item.itemWidth = metrics.text_width + metrics.accelerator_width +
                   (metrics.isInMenuBar() ? kBarItemMargins : kPopupItemMargins);
}

LRESULT MatchMenuMnemonic(HMENU menu, char character, UINT menu_flags) {
  if (menu_flags != 0 && (menu_flags & (MF_POPUP | MF_SYSMENU)) != MF_POPUP) return MNC_IGNORE;
  for (const MenuItem& item : ReadMenuItems(menu)) {
    if (HasMnemonic(item.label(), character)) return MAKELRESULT(item.position, MNC_EXECUTE);
  }
  return MNC_IGNORE;
}

}  // namespace tolvex

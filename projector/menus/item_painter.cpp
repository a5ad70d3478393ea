#include "projector/menus/item_painter.h"

#include <algorithm>
#include <bit>

#include "framework/menu_items.h"
#include "framework/window_functions.h"
#include "imaging/codecs/icon_handles.h"
#include "projector/menus/drawing.h"
#include "projector/menus/owner_draw.h"
#include "projector/menus/shadow.h"
#include "projector/projector_app.h"

namespace tolvex {
namespace {

// From the left edge of a popup's item.
constexpr int kIconInset = 3;
constexpr int kCheckMarkLeft = 5;
constexpr int kCheckBoxRight = 20;
constexpr int kIconColumnWidth = 22;
constexpr int kTextLeft = 30;

constexpr int kAcceleratorMargin = 12;
constexpr int kArrowMargin = 6;
constexpr int kArrowLength = 4;
constexpr WORD kCheckMarkBitmap = 32760;  // OBM_CHECK

bool ShowsKeyboardCues() {
  BOOL shown = TRUE;  // as on a system too old to know the setting
  SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &shown, 0);
  return shown;
}

class ItemPainter {
 public:
  ItemPainter(const DRAWITEMSTRUCT& request, const MenuItem& item)
      : buffer_(request.hDC, request.rcItem),
        dc_(buffer_.get()),
        rect_(request.rcItem),
        state_(request.itemState),
        item_(item) {}

  void PaintInBar() const {
    RECT face = rect_;
    face.right -= kShadowSize;
    FillSolidRect(dc_, rect_, colors_.face);
    if (IsSelected()) {
      PaintBox(face, colors_.border, colors_.icon_column);
      // The shadow runs on into that of the popup, so its lower end is put out of sight.
      DrawMenuShadow(dc_, dc_, {rect_.left, rect_.top, rect_.right, rect_.bottom + kShadowSize});
    } else if ((state_ & ODS_HOTLIGHT) && !(state_ & ODS_INACTIVE)) {
      PaintSelection(face);
    }
    const ScopedMenuFont font(dc_, false);
    PaintText(item_.text, face, DT_CENTER);
  }

  void PaintInPopup() const {
    FillSolidRect(dc_, rect_, colors_.text_area);
    FillSolidRect(dc_, {rect_.left, rect_.top, rect_.left + kIconColumnWidth, rect_.bottom},
                  colors_.icon_column);
    if (item_.isSeparator()) return PaintSeparator();
    if (IsSelected()) PaintSelection(rect_);

    const ScopedMenuFont font(dc_, item_.state & MFS_DEFAULT);
    RECT text_area = {rect_.left + kTextLeft, rect_.top, rect_.right, rect_.bottom};
    PaintText(item_.label(), text_area, DT_LEFT);
    text_area.right -= kAcceleratorMargin;
    PaintText(item_.acceleratorText(), text_area, DT_RIGHT);

    if (item_.submenu) PaintArrow();
    EngineContext* const engine = CurrentScriptContext();
    const HICON icon =
        item_.submenu || !engine ? nullptr : ClassHooks().menu_command_icon(*engine, item_.id);
    if (IsChecked()) PaintCheck(!icon);
    if (icon) PaintIcon(icon);
  }

 private:
  bool IsSelected() const { return state_ & ODS_SELECTED; }
  bool IsChecked() const { return item_.state & MFS_CHECKED; }
  bool IsDisabled() const { return item_.state & MFS_DISABLED; }

  COLORREF TextColor() const {
    if (IsDisabled()) return colors_.faint;
    return GetSysColor(state_ & ODS_INACTIVE ? COLOR_BTNSHADOW : COLOR_MENUTEXT);
  }

  void PaintBox(const RECT& box, COLORREF outline, COLORREF fill) const {
    FillSolidRect(dc_, box, fill);
    OutlineRect(dc_, box, outline);
  }

  void PaintSelection(const RECT& box) const {
    PaintBox(box, colors_.highlight, IsDisabled() ? colors_.disabled_selection : colors_.selection);
  }

  void PaintSeparator() const {
    const int middle = (rect_.top + rect_.bottom) / 2;
    FillSolidRect(dc_, {rect_.left + kTextLeft, middle, rect_.right - 1, middle + 1},
                  colors_.faint);
  }

  void PaintArrow() const {
    const int tip = rect_.right - kArrowMargin, middle = (rect_.top + rect_.bottom) / 2;
    for (int i = 0; i < kArrowLength; ++i) {
      FillSolidRect(dc_, {tip - i - 1, middle - i, tip - i, middle + i + 1}, TextColor());
    }
  }

  void PaintText(std::string_view text, RECT area, UINT format) const {
    if (text.empty()) return;
    if ((state_ & ODS_NOACCEL) && !ShowsKeyboardCues()) format |= DT_HIDEPREFIX;
    SetTextColor(dc_, TextColor());
    SetBkMode(dc_, TRANSPARENT);
    DrawTextA(dc_, text.data(), text.size(), &area, format | DT_SINGLELINE | DT_VCENTER);
  }

  void PaintCheck(bool with_mark) const {
    const COLORREF fill = IsDisabled()   ? colors_.disabled_selection
                          : IsSelected() ? colors_.selected_check
                                         : colors_.selection;
    const RECT box = {rect_.left + 1, rect_.top + 1, rect_.left + kCheckBoxRight, rect_.bottom - 1};
    FillSolidRect(dc_, box, fill);
    if (with_mark) {
      const UniqueDC source(CreateCompatibleDC(dc_));
      const UniqueBitmap mark(LoadBitmapA(nullptr, MAKEINTRESOURCEA(kCheckMarkBitmap)));
      const ScopedSelection selection(source.get(), mark.get());
      SetBkColor(dc_, fill);  // what the white of a monochrome bitmap becomes
      BitBlt(dc_, rect_.left + kCheckMarkLeft, rect_.top + kIconInset,
             kCheckBoxRight - kCheckMarkLeft, box.bottom - rect_.top - kIconInset, source.get(), 0,
             0, SRCCOPY);
    }
    OutlineRect(dc_, box, colors_.highlight);
  }

  void PaintIcon(HICON icon) const {
    if (IsDisabled()) return PaintSilhouette(icon, kIconInset, colors_.disabled_icon);
    const bool lifted = IsSelected() && !IsChecked();
    if (lifted) PaintSilhouette(icon, kIconInset + 1, colors_.icon_shadow);
    const int inset = lifted ? kIconInset - 1 : kIconInset;
    DrawIconEx(dc_, rect_.left + inset, rect_.top + inset, icon, kSmallIconSize, kSmallIconSize, 0,
               nullptr, DI_NORMAL);
  }

  void PaintSilhouette(HICON icon, int inset, COLORREF color) const {
    const UniqueBrush brush(CreateSolidBrush(color));
    DrawStateA(dc_, brush.get(), nullptr, reinterpret_cast<LPARAM>(icon), 0, rect_.left + inset,
               rect_.top + inset, kSmallIconSize, kSmallIconSize, DST_ICON | DSS_MONO);
  }

  CBufferDC buffer_;
  HDC dc_;
  RECT rect_;
  UINT state_;  // ODS_ flags
  const MenuItem& item_;
  MenuColors colors_;
};

void TrackOpenBarItem(HWND frame, HMENU bar, UINT position, bool open) {
  RECT face{};
  GetMenuItemRect(frame, bar, position, &face);
  face.right -= kShadowSize;
  PaintedItems& painted = ProjectorApp().PaintedMenuItems();
  if (open) {
    painted.open_bar_item = face;
  } else if (EqualRect(&face, &painted.open_bar_item)) {
    painted.open_bar_item = {};
  }
}

}  // namespace

void DrawMenuItem(const DRAWITEMSTRUCT& request, HWND frame) {
  const auto menu = reinterpret_cast<HMENU>(request.hwndItem);
  const std::vector<MenuItem> items = ReadMenuItems(menu);
  const auto item = std::ranges::find(items, request.itemID, &MenuItem::id);
  if (item == items.end()) return;

  if (std::bit_cast<ItemMetrics>(request.itemData).isInMenuBar()) {
    ItemPainter(request, *item).PaintInBar();
    TrackOpenBarItem(frame, menu, item->position, request.itemState & ODS_SELECTED);
  } else {
    ItemPainter(request, *item).PaintInPopup();
    // The system would add an arrow of its own, in the colours of its own selection.
    const auto [left, top, right, bottom] = request.rcItem;
    if (item->submenu) ExcludeClipRect(request.hDC, left, top, right, bottom);
  }
  ++ProjectorApp().PaintedMenuItems().count;
}

const PaintedItems& GetPaintedItems() {
  return ProjectorApp().PaintedMenuItems();
}

}  // namespace tolvex

// The main frame's share in menus: the state of their items, scripts' commands, and owner drawing.
#include "objects/host/options.h"
#include "objects/host/script_menu_ids.h"
#include "projector/main_frame.h"
#include "projector/menus/item_painter.h"
#include "projector/menus/owner_draw.h"
#include "projector/projector_app.h"
#include "projector/res/resource_ids.h"
#include "projector/scripting/script_host.h"

namespace tolvex {
namespace {

void EnableSystemCommands(HWND frame, HMENU menu, const AppearanceOptions& appearance) {
  const auto enable = [menu](UINT command, bool enabled) {
    EnableMenuItem(menu, command, enabled ? MF_ENABLED : MF_GRAYED);
  };
  enable(SC_RESTORE, IsZoomed(frame));
  enable(SC_SIZE, appearance.border & kBorderResizable);
  enable(SC_MAXIMIZE,
         (appearance.border_icons & kIconMaximize) && !(appearance.border & kBorderNone));
  enable(SC_MINIMIZE, appearance.border_icons & kIconMinimize);
}

}  // namespace

void CMainFrame::OnInitMenuPopup(const Message& message) {
  // An engine that one item's handler ends must not take the menu with it before the next item.
  const ScriptNesting nesting(ProjectorApp().ClassHost());
  const auto menu = reinterpret_cast<HMENU>(message.wparam);
  // The system looks after its commands only when it shows the system menu itself.
  const bool shown_by_system = HIWORD(message.lparam) != 0;
  if (!shown_by_system) EnableSystemCommands(GetSafeHwnd(), menu, Options().appearance);
  CFrameWnd::OnInitMenuPopup(message);

  // Once it has served as the context menu the system menu is owner-drawn, and items that were
  // added since must not look different.
  if (HasOwnerDrawMenus(GetSafeHwnd()) && (!shown_by_system || IsOwnerDrawnMenu(menu))) {
    PrepareMenuForOwnerDraw(GetSafeHwnd(), menu, false);
  }
}

bool CMainFrame::OnCommand(WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam);
  if (id >= kFirstScriptMenuId && id <= kLastScriptMenuId) {
    const ScriptNesting nesting(ProjectorApp().ClassHost());
    if (EngineContext* const ctx = CurrentScriptContext()) ClassHooks().menu_command(*ctx, id);
  }
  return CFrameWnd::OnCommand(wparam, lparam);
}

void CMainFrame::OnUpdateScriptMenuItem(CCmdUI& item) {
  const ScriptNesting nesting(ProjectorApp().ClassHost());
  if (EngineContext* const ctx = CurrentScriptContext()) ClassHooks().menu_update_item(*ctx, item);
}

LRESULT CMainFrame::OnMeasureItem(const Message& message) {
  auto& item = message.data<MEASUREITEMSTRUCT>();
  if (item.CtlType != ODT_MENU) return Default(message);
  MeasureMenuItem(item);
  return TRUE;
}

LRESULT CMainFrame::OnDrawItem(const Message& message) {
  // A status bar sends its id, but leaves the type unset.
  const auto& item = message.data<DRAWITEMSTRUCT>();
  if (message.wparam != 0 || item.CtlType != ODT_MENU) return CFrameWnd::OnDrawItem(message);
  DrawMenuItem(item, GetSafeHwnd());
  return TRUE;
}

LRESULT CMainFrame::OnMenuChar(const Message& message) {
  const auto menu = reinterpret_cast<HMENU>(message.lparam);
  if (!IsOwnerDrawnMenu(menu)) return Default(message);
  return MatchMenuMnemonic(menu, static_cast<char>(message.wparam), HIWORD(message.wparam));
}

}  // namespace tolvex

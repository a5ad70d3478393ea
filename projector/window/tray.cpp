/*
 * Keeps the notification area's icon in step with the state in Tray() and answers the mouse on it.
 * NotifyShell builds each request from that state, so callers change Tray() first and then ask for
 * an add, an update or a balloon. Mouse messages go either to the script's handler or to the
 * built-in double click and menu. ToggleWindowVisibility serves both of the latter.
 */
#include "projector/window/tray.h"

#include <shellapi.h>

#include "base/ascii.h"
#include "framework/application.h"
#include "framework/window_functions.h"
#include "imaging/codecs/icon_handles.h"
#include "objects/host/messages.h"
#include "objects/host/options.h"
#include "projector/accessors.h"
#include "projector/projector_app.h"
#include "projector/res/resource_ids.h"
#include "projector/scripting/script_host.h"
#include "projector/window/system_menu.h"

namespace tolvex {
namespace {

constexpr int kClosePosition = 2;  // in the popup of IDR_TRAY_MENU

// The field must be zeroed.
template <size_t kSize>
void CopyCut(char (&field)[kSize], const std::string& text) {
  // string::copy writes no terminator. The last byte is left alone and its zero ends the text, so
  // a field of 128 takes up to 127 characters.
  text.copy(field, kSize - 1);
}

// `parts` says which fields the shell is to look at.
bool NotifyShell(DWORD action, UINT parts) {
  const TrayIcon& tray = Tray();
  // Members not named here start as zero, which CopyCut relies on. The V2 size takes in the
  // balloon fields but not the ones that later shells added.
  NOTIFYICONDATAA data{.cbSize = NOTIFYICONDATAA_V2_SIZE,
                       .hWnd = GetMainWindowHandle(),
                       .uID = kTrayIconId,
                       .uFlags = parts,
                       .uCallbackMessage = WM_TRAY_NOTIFY,
                       .hIcon = tray.icon.get()};
  CopyCut(data.szTip, tray.tip);
  CopyCut(data.szInfo, tray.balloon_text);
  CopyCut(data.szInfoTitle, tray.balloon_title);
  data.uTimeout = tray.balloon_timeout_ms;
  data.dwInfoFlags = tray.balloon_icon;
  return data.hWnd && Shell_NotifyIconA(action, &data);
}

// The three words match what ToggleWindowVisibility will do: a hidden window is shown, a minimized
// one restored and any other hidden.
const char* ToggleVerb(HWND frame) {
  if (!IsWindowVisible(frame)) return "Show ";
  return IsIconic(frame) ? "Restore " : "Hide ";
}

UniqueMenu BuildTrayMenu(HWND frame, uint32_t menu_items) {
  // Loaded only for the text of its Close item, so that the wording stays in the resource.
  const UniqueMenu model(LoadMenuA(GetAppInstance(), MAKEINTRESOURCEA(IDR_TRAY_MENU)));
  UniqueMenu menu(CreatePopupMenu());
  const auto append = [&](UINT command, const std::string& text) {
    AppendMenuA(menu.get(), MF_STRING, command, text.c_str());
  };
  append(ID_TRAY_TOGGLE, ToggleVerb(frame) + PlainMenuText(WindowTextOf(frame)));
  AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
  if (AppendProjectorItems(menu.get(), menu_items)) {
    AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
  }
  append(ID_TRAY_CLOSE, MenuItemText(GetSubMenu(model.get(), 0), kClosePosition));
  // The toggle at position 0 is drawn as the default, in agreement with the double click in
  // TrayNotify.
  SetMenuDefaultItem(menu.get(), 0, TRUE);
  return menu;
}

void ShowTrayMenu(HWND frame, HWND control, uint32_t menu_items) {
  POINT cursor{};
  GetCursorPos(&cursor);
  SetForegroundWindow(frame);  // or a click elsewhere would not dismiss the menu
  // The temporary menu lives until the end of this statement, and so for as long as it is tracked.
  const UINT command =
      TrackProjectorMenu(BuildTrayMenu(frame, menu_items).get(), frame, control, cursor);
  if (command == ID_TRAY_CLOSE) {
    SendMessageA(frame, WM_CLOSE, 0, 0);
  } else if (command == ID_TRAY_TOGGLE) {
    ToggleWindowVisibility(frame);
  } else {
    RouteMenuCommand(command, frame, control);
  }
}

void RunScriptHandler(UINT mouse_message) {
  const ScriptNesting nesting(ProjectorApp().ClassHost());
  if (EngineContext* const engine = CurrentScriptContext()) {
    ClassHooks().tray_mouse(*engine, mouse_message);
  }
}

// Refuses a second add and an add without an icon. If the shell fails, `shown` stays false and a
// later call can try again.
bool TrayAddIcon() {
  if (Tray().shown || !Tray().icon) return false;
  Tray().shown = NotifyShell(NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP);
  return Tray().shown;
}

bool TrayRemoveIcon() {
  // If the shell refuses, `shown` stays true, so the removal can be repeated.
  if (!Tray().shown || !NotifyShell(NIM_DELETE, 0)) return false;
  Tray().shown = false;
  return true;
}

}  // namespace

bool ChangeTrayIcon(TrayChange change) {
  switch (change) {
    case TrayChange::kAdd:
      return TrayAddIcon();
    case TrayChange::kRemove:
      return TrayRemoveIcon();
    case TrayChange::kUpdate:
      // Leaves NIF_INFO out, so a new tip or icon does not bring up the last balloon again.
      return Tray().shown && NotifyShell(NIM_MODIFY, NIF_ICON | NIF_TIP);
    case TrayChange::kShowBalloon:
      return Tray().shown && NotifyShell(NIM_MODIFY, NIF_INFO);
  }
  return false;
}

void ApplyTrayOptions(HWND frame, uint32_t behaviour_flags) {
  if (!(behaviour_flags & kBehaviourShowInTray)) {
    TrayRemoveIcon();
    return;
  }
  UniqueIcon icon =
      LoadSmallIcon(behaviour_flags & kBehaviourAppIconInTray ? IDR_MAINFRAME : IDI_TRAY);
  // Without a new icon, whatever is shown now stays as it was.
  if (!icon) return;
  // At the start the window has not been given its caption yet.
  const std::string window_text = WindowTextOf(frame);
  Tray().tip = window_text.empty() ? Options().appearance.caption : window_text;
  Tray().icon = std::move(icon);
  // The add is refused when the icon is already there, and then the update passes on the new
  // picture and tip. If the shell refused the add, `shown` is false and the update does nothing
  // either.
  if (!TrayAddIcon()) ChangeTrayIcon(TrayChange::kUpdate);
}

void TrayNotify(HWND frame, HWND control, UINT mouse_message, uint32_t menu_items) {
  // With the default handling off, the script gets every message, and neither the toggle nor the
  // menu happens by itself.
  if (!Tray().use_default_handler) return RunScriptHandler(mouse_message);
  if (mouse_message == WM_LBUTTONDBLCLK) ToggleWindowVisibility(frame);
  if (mouse_message == WM_RBUTTONUP) ShowTrayMenu(frame, control, menu_items);
}

void ToggleWindowVisibility(HWND frame) {
  if (IsWindowVisible(frame) && !IsIconic(frame)) {
    // Minimized before it is hidden, so showing it again brings back a minimized window, which
    // OpenIcon then restores. A window that was merely minimized takes that second branch too.
    ShowWindow(frame, SW_MINIMIZE);
    ShowWindow(frame, SW_HIDE);
  } else {
    ShowWindow(frame, SW_SHOW);
    OpenIcon(frame);
  }
}

}  // namespace tolvex

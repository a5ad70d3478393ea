#include <windows.h>

#include <commctrl.h>

#include "projector/dialogs/option_pages.h"

namespace tolvex {

void CPrjInteractionDlg::DoDataExchange(CDataExchange& exchange) {
  exchange.Choice(IDC_LEFT_TO_PLAYER, block_.left_button,
                  {kLeftButtonToPlayer, kLeftButtonDrags, kLeftButtonIgnored});
  exchange.Choice(IDC_RIGHT_TO_PLAYER, block_.right_button,
                  {kRightButtonToPlayer, kRightButtonContextMenu, kRightButtonIgnored});
  exchange.FlagChoice(IDC_KEYS_TO_PLAYER, block_.keys, {kKeysToPlayer, kKeysIgnored});
  exchange.Flag(IDC_DISABLE_WINDOWS_KEYS, block_.keys, kKeysDisableWindowsKeys);

  exchange.Flag(IDC_EXIT_ON_ESCAPE, block_.exit_keys, kExitOnEscape);
  exchange.Flag(IDC_EXIT_ON_HOT_KEY, block_.exit_keys, kExitOnHotKey);
  // The options number the modifiers as the control does. A key that the control cannot hold stays
  // as it is until the user sets another.
  const HWND hot_key = Item(IDC_HOT_KEY);
  if (exchange.saving()) {
    const WORD chosen = LOWORD(SendMessageA(hot_key, HKM_GETHOTKEY, 0, 0));
    if (chosen != shown_hot_key_) {
      block_.hot_key = LOBYTE(chosen);
      block_.hot_key_modifiers = HIBYTE(chosen);
    }
  } else {
    SendMessageA(hot_key, HKM_SETHOTKEY, MAKEWORD(block_.hot_key, block_.hot_key_modifiers), 0);
    shown_hot_key_ = LOWORD(SendMessageA(hot_key, HKM_GETHOTKEY, 0, 0));
  }

  exchange.Flag(IDC_DISABLE_TASK_SWITCHING, block_.disable_flags, kDisableTaskSwitching);
  exchange.Flag(IDC_DISABLE_CURSOR, block_.disable_flags, kDisableCursor);
  exchange.Flag(IDC_DISABLE_SCREEN_SAVER, block_.disable_flags, kDisableScreenSaver);
}

}  // namespace tolvex

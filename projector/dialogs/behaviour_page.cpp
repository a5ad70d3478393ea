#include "projector/dialogs/option_pages.h"

namespace tolvex {

void CPrjBehaviourDlg::DoDataExchange(CDataExchange& exchange) {
  exchange.Flag(IDC_MENU_CONFIGURE, block_.menu_items, kMenuItemConfigure);
  exchange.Flag(IDC_MENU_FLASH_PLAYER, block_.menu_items, kMenuItemFlashPlayer);
  exchange.Flag(IDC_MENU_ABOUT, block_.menu_items, kMenuItemAbout);
  exchange.Flag(IDC_MENU_HELP, block_.menu_items, kMenuItemHelp);

  exchange.Flag(IDC_AUTO_PLAY, block_.flags, kBehaviourAutoPlay);
  exchange.Flag(IDC_START_MINIMIZED, block_.flags, kBehaviourStartMinimized);
  exchange.Flag(IDC_ALWAYS_ON_TOP, block_.flags, kBehaviourAlwaysOnTop);
  exchange.Flag(IDC_SHOW_IN_TRAY, block_.flags, kBehaviourShowInTray);
  exchange.Flag(IDC_APP_ICON_IN_TRAY, block_.flags, kBehaviourAppIconInTray);
}

void CPrjBehaviourDlg::EnableControls() {
  EnableDlgItems(GetSafeHwnd(), {IDC_APP_ICON_IN_TRAY}, IsChecked(IDC_SHOW_IN_TRAY));
}

}  // namespace tolvex

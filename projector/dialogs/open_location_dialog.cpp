#include "projector/dialogs/open_location_dialog.h"

#include "framework/application.h"
#include "framework/common_dialogs.h"
#include "projector/res/dialog_ids.h"

namespace tolvex {

OpenLocationDialog::OpenLocationDialog(HWND owner) : CDialog(IDD_OPEN_LOCATION, owner) {}

const MessageMap* OpenLocationDialog::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapCommand<&OpenLocationDialog::OnBrowse>(IDC_BROWSE_MOVIE),
  };
  static const MessageMap map{kEntries, CDialog::GetMessageMap()};
  return &map;
}

void OpenLocationDialog::DoDataExchange(CDataExchange& exchange) {
  exchange.Text(IDC_LOCATION, location_);
}

void OpenLocationDialog::OnBrowse() {
  const std::string filter = LoadResourceString(IDS_MOVIE_FILTER);
  if (const auto path = AskForFileToOpen(GetSafeHwnd(), filter, OFN_EXPLORER, "swf")) {
    SetWindowTextA(Item(IDC_LOCATION), path->c_str());
  }
}

}  // namespace tolvex

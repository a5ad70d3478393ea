#include "projector/dialogs/options_dialog.h"

#include <prsht.h>

#include "base/ascii.h"
#include "projector/accessors.h"
#include "projector/projector_app.h"

namespace tolvex {
namespace {

void ShowHelp(const MiscOptions& misc) {
  if (!(misc.flags & kMiscHelpFile)) return;
  if (EndsWithIgnoringCase(misc.help_file, ".chm")) {
    if (HtmlHelpLibrary* const help = ProjectorApp().Help()) {
      help->Show(GetMainWindowHandle(), misc.help_file);
    }
  } else if (EndsWithIgnoringCase(misc.help_file, ".hlp")) {
    WinHelpA(GetMainWindowHandle(), misc.help_file.c_str(), HELP_CONTENTS, 0);
  }
}

}  // namespace

bool COptDialog::OnInitDialog() {
  const bool places_focus = CDialog::OnInitDialog();
  Load();
  first_rect_ = WindowRectOf(GetSafeHwnd());
  return places_focus;
}

const MessageMap* COptDialog::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&COptDialog::OnGetFirstSize>(WM_GET_FIRST_SIZE),
  };
  static const MessageMap map{kEntries, CDialog::GetMessageMap()};
  return &map;
}

bool COptDialog::OnNotify(NMHDR& notification, LRESULT& result) {
  switch (notification.code) {
    case PSN_APPLY:
      Apply();
      result = PSNRET_NOERROR;
      return true;
    case PSN_HELP:
      ShowHelp(options_.misc);
      return true;
    default:
      return false;
  }
}

}  // namespace tolvex

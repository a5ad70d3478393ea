#include "projector/dialogs/options_sheet.h"

#include <commctrl.h>

#include <vector>

#include "framework/application.h"
#include "projector/dialogs/option_pages.h"
#include "projector/res/resource_ids.h"
#include "projector/settings/stored_options.h"

namespace tolvex {
namespace {

struct Tab {
  COptDialog& page;
  UINT title_id;
};

// The sheet's own window. Left alone it opens at its owner's corner, perhaps partly off the screen.
class CenteredSheet : public CWnd {
 public:
  INT_PTR Run(const PROPSHEETHEADERA& header) {
    const CreationScope creation(*this);
    return PropertySheetA(&header);
  }

 private:
  const MessageMap* GetMessageMap() const override {
    static constexpr MessageEntry kEntries[] = {
        MapMessage<&CenteredSheet::OnInitDialog>(WM_INITDIALOG),
    };
    static const MessageMap map{kEntries, CWnd::GetMessageMap()};
    return &map;
  }

  LRESULT OnInitDialog(const Message& message) {
    const LRESULT result = Default(message);  // gives the sheet its size
    CenterWindow(GetSafeHwnd());
    return result;
  }
};

// The system makes a page's window when it is first shown. From then on the page's object sees its
// messages first.
INT_PTR CALLBACK PageProcedure(HWND window, UINT message, WPARAM, LPARAM lparam) try {
  if (message == WM_INITDIALOG) {
    auto& page = *reinterpret_cast<COptDialog*>(reinterpret_cast<PROPSHEETPAGEA*>(lparam)->lParam);
    if (page.Attach(window)) page.OnInitDialog();
  }
  return FALSE;
} catch (...) {
  ReportCurrentException();
  return FALSE;
}

bool ShowOptionsSheet(HWND owner, const std::string& caption, std::span<const Tab> tabs,
                      bool has_help) {
  std::vector<PROPSHEETPAGEA> pages;
  for (const Tab& tab : tabs) {
    PROPSHEETPAGEA& page = pages.emplace_back();
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE | (has_help ? PSP_HASHELP : 0);
    page.hInstance = GetAppInstance();
    page.pszTemplate = MAKEINTRESOURCEA(tab.page.GetTemplateId());
    page.pszTitle = MAKEINTRESOURCEA(tab.title_id);
    page.pfnDlgProc = PageProcedure;
    page.lParam = reinterpret_cast<LPARAM>(&tab.page);
  }

  PROPSHEETHEADERA sheet{};
  sheet.dwSize = sizeof sheet;
  sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_USEICONID | PSH_NOAPPLYNOW | (has_help ? PSH_HASHELP : 0);
  sheet.hwndParent = owner;
  sheet.hInstance = GetAppInstance();
  sheet.pszIcon = MAKEINTRESOURCEA(IDR_MAINFRAME);
  sheet.pszCaption = caption.c_str();
  sheet.nPages = pages.size();
  sheet.ppsp = pages.data();

  InitCommonControls();
  return CenteredSheet().Run(sheet) == IDOK;
}

}  // namespace

bool RunOptionsSheet(HWND owner, ProjectorOptions& options, const std::string& caption) {
  CPrjAppearanceDlg appearance(options);
  CPrjSize_PosDlg size_and_position(options);
  CPrjInteractionDlg interaction(options);
  CPrjBehaviourDlg behaviour(options);
  CPrjMiscellaneousDlg miscellaneous(options);
  const Tab tabs[] = {
      {appearance, IDS_APPEARANCE},       {size_and_position, IDS_SIZE_AND_POSITION},
      {interaction, IDS_INTERACTION},     {behaviour, IDS_BEHAVIOUR},
      {miscellaneous, IDS_MISCELLANEOUS},
  };
  if (!ShowOptionsSheet(owner, caption, tabs, options.misc.flags & kMiscHelpFile)) return false;
  SaveProjectorOptions(*GetApp(), options);  // if that fails, they still hold for this run
  return true;
}

}  // namespace tolvex

#include "base/format.h"
#include "framework/common_dialogs.h"
#include "framework/paint_dc.h"
#include "projector/dialogs/option_pages.h"
#include "projector/projector_app.h"

namespace tolvex {
namespace {

constexpr char kHelpFileFilter[] = "Help files(*.hlp; *.chm)|*.hlp; *.chm|";

COLORREF ContrastTo(COLORREF color) {
  const auto opposite = [](BYTE channel) { return channel < 127 ? 255 : 0; };
  return RGB(opposite(GetRValue(color)), opposite(GetGValue(color)), opposite(GetBValue(color)));
}

}  // namespace

bool CPrjMiscellaneousDlg::OnInitDialog() {
  browse_button_.LoadHoverBitmap(IDB_BROWSE);
  return OptionsPage::OnInitDialog();
}

const MessageMap* CPrjMiscellaneousDlg::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CPrjMiscellaneousDlg::OnPaint>(WM_PAINT),
      MapMessage<&CPrjMiscellaneousDlg::OnLeftButtonDown>(WM_LBUTTONDOWN),
      MapCommand<&CPrjMiscellaneousDlg::OnBrowse>(IDC_BROWSE_HELP_FILE),
  };
  static const MessageMap map{kEntries, OptionsPage::GetMessageMap()};
  return &map;
}

void CPrjMiscellaneousDlg::DoDataExchange(CDataExchange& exchange) {
  exchange.Flag(IDC_CUSTOM_BACKGROUND, block_.flags, kMiscCustomBackground);
  if (exchange.saving()) {
    block_.background_color = color_;
  } else {
    ShowColor(block_.background_color);
  }
  exchange.Flag(IDC_MUTE, block_.flags, kMiscMuteSpeakers);
  exchange.Flag(IDC_USE_HELP_FILE, block_.flags, kMiscHelpFile);
  exchange.Text(IDC_HELP_FILE, block_.help_file, kLongestText);
  exchange.Control(IDC_BROWSE_HELP_FILE, browse_button_);
  exchange.Flag(IDC_ABOUT_AS_SPLASH, block_.flags, kMiscAboutAsSplash);
}

void CPrjMiscellaneousDlg::EnableControls() {
  EnableDlgItems(GetSafeHwnd(), {IDC_HELP_FILE, IDC_BROWSE_HELP_FILE},
                 IsChecked(IDC_USE_HELP_FILE));
}

void CPrjMiscellaneousDlg::OnPaint() {
  const PaintDC dc(GetSafeHwnd());
  RECT area = ColorArea();
  FillSolidRect(dc.get(), area, color_);
  Draw3dRect(dc.get(), area, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));

  const auto font = reinterpret_cast<HFONT>(SendMessageA(GetSafeHwnd(), WM_GETFONT, 0, 0));
  const ScopedSelection selection(dc.get(), font);
  SetBkMode(dc.get(), TRANSPARENT);
  SetTextColor(dc.get(), ContrastTo(color_));
  DrawTextA(dc.get(), Format("0x%06lX", color_).c_str(), -1, &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CPrjMiscellaneousDlg::OnLeftButtonDown(const Message& message) {
  const RECT area = ColorArea();
  if (!IsChecked(IDC_CUSTOM_BACKGROUND) || !PtInRect(&area, message.point())) return;
  if (const auto color =
          AskForColor(GetParent(GetSafeHwnd()), color_, ProjectorApp().ChosenColors()))
    ShowColor(*color);
}

void CPrjMiscellaneousDlg::OnBrowse() {
  if (const auto path = AskForFileToOpen(GetParent(GetSafeHwnd()), kHelpFileFilter,
                                         OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT)) {
    SetWindowTextA(Item(IDC_HELP_FILE), path->c_str());
  }
}

void CPrjMiscellaneousDlg::ShowColor(COLORREF color) {
  color_ = color;
  const RECT area = ColorArea();
  InvalidateRect(GetSafeHwnd(), &area, FALSE);
}

}  // namespace tolvex

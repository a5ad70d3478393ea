#include <windows.h>

#include <commctrl.h>

#include "framework/application.h"
#include "projector/dialogs/option_pages.h"

namespace tolvex {
namespace {

constexpr int kMostPixels = 65535;
constexpr int kMostPercent = 100;
constexpr int kMiddlePercent = 50;

}  // namespace

const MessageMap* CPrjSize_PosDlg::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapControl<&CPrjSize_PosDlg::OnAlignmentChosen>(CBN_SELCHANGE, IDC_ALIGNMENT),
  };
  static const MessageMap map{kEntries, OptionsPage::GetMessageMap()};
  return &map;
}

void CPrjSize_PosDlg::DoDataExchange(CDataExchange& exchange) {
  exchange.Choice(IDC_SIZE_MOVIE, block_.size_mode,
                  {kSizeOfMovie, kSizeFullScreen, kSizeMaximized, kSizeCustom, kSizePercentage});
  if (block_.size_mode == kSizeCustom) {
    exchange.Number(IDC_WIDTH, block_.width);
    exchange.Number(IDC_HEIGHT, block_.height_or_percentage);
  } else if (block_.size_mode == kSizePercentage) {
    exchange.Number(IDC_PERCENTAGE, block_.height_or_percentage);
  }

  int alignment = block_.alignment;
  exchange.ComboIndex(IDC_ALIGNMENT, alignment);
  block_.alignment = alignment;
  exchange.Number(IDC_LEFT, block_.left);
  exchange.Number(IDC_TOP, block_.top);

  bool keep_ratio = block_.keep_ratio != 0;
  exchange.Check(IDC_KEEP_RATIO, keep_ratio);
  block_.keep_ratio = keep_ratio;
}

void CPrjSize_PosDlg::Load() {
  SetSpinMaximum(IDC_WIDTH_SPIN, kMostPixels);
  SetSpinMaximum(IDC_HEIGHT_SPIN, kMostPixels);
  SetSpinMaximum(IDC_PERCENTAGE_SPIN, kMostPercent);
  for (const int id : {IDC_WIDTH, IDC_HEIGHT, IDC_PERCENTAGE}) SetWindowTextA(Item(id), "1");

  const HWND list = Item(IDC_ALIGNMENT);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  for (uint32_t alignment = 0; alignment <= kAlignRelative; ++alignment) {
    const std::string name = LoadResourceString(IDS_FIRST_ALIGNMENT + alignment);
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }

  OptionsPage::Load();
  ShowPositionUnit();
}

void CPrjSize_PosDlg::EnableControls() {
  EnableDlgItems(GetSafeHwnd(), {IDC_WIDTH, IDC_WIDTH_SPIN, IDC_HEIGHT, IDC_HEIGHT_SPIN},
                 IsChecked(IDC_SIZE_CUSTOM));
  EnableDlgItems(GetSafeHwnd(), {IDC_PERCENTAGE, IDC_PERCENTAGE_SPIN},
                 IsChecked(IDC_SIZE_PERCENTAGE));
  EnableDlgItems(GetSafeHwnd(), {IDC_LEFT, IDC_LEFT_SPIN, IDC_TOP, IDC_TOP_SPIN},
                 ChosenAlignment() == kAlignAbsolute || ChosenAlignment() == kAlignRelative);
}

void CPrjSize_PosDlg::OnAlignmentChosen() {
  ShowPositionUnit();
  if (ChosenAlignment() != kAlignRelative) return;
  for (const int id : {IDC_LEFT, IDC_TOP}) {
    if (GetDlgItemInt(GetSafeHwnd(), id, nullptr, FALSE) > kMostPercent) {
      SetDlgItemInt(GetSafeHwnd(), id, kMiddlePercent, FALSE);
    }
  }
}

uint32_t CPrjSize_PosDlg::ChosenAlignment() const {
  return SendMessageA(Item(IDC_ALIGNMENT), CB_GETCURSEL, 0, 0);
}

void CPrjSize_PosDlg::ShowPositionUnit() {
  const bool relative = ChosenAlignment() == kAlignRelative;
  const std::string unit = LoadResourceString(relative ? IDS_PERCENT : IDS_PIXELS);
  for (const int id : {IDC_LEFT_UNIT, IDC_TOP_UNIT}) SetWindowTextA(Item(id), unit.c_str());
  for (const int id : {IDC_LEFT_SPIN, IDC_TOP_SPIN}) {
    SetSpinMaximum(id, relative ? kMostPercent : kMostPixels);
  }
}

void CPrjSize_PosDlg::SetSpinMaximum(int id, int maximum) {
  SendMessageA(Item(id), UDM_SETRANGE32, 1, maximum);
}

}  // namespace tolvex

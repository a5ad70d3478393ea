#include "projector/dialogs/option_pages.h"

namespace tolvex {

const MessageMap* CPrjAppearanceDlg::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapCommand<&CPrjAppearanceDlg::OnChooseClipShape>(IDC_CHOOSE_CLIP_SHAPE),
  };
  static const MessageMap map{kEntries, OptionsPage::GetMessageMap()};
  return &map;
}

void CPrjAppearanceDlg::DoDataExchange(CDataExchange& exchange) {
  // Either value of a transparent window shows as its button, and stays unless another is chosen.
  uint32_t shape = block_.isTransparent() ? kShapeTransparent : block_.shape;
  exchange.Choice(IDC_SHAPE_RECTANGLE, shape, {kShapeRectangle, kShapeTransparent, kShapeClip});
  if (shape != kShapeTransparent || !block_.isTransparent()) block_.shape = shape;
  exchange.ComboText(IDC_CLIP_SHAPE, block_.clip_shape, kLongestText);

  exchange.FlagChoice(IDC_BORDER_NONE, block_.border,
                      {kBorderNone, kBorderSingle, kBorderResizable});
  exchange.Flag(IDC_SMALL_CAPTION, block_.border, kBorderSmallCaption);
  exchange.Flag(IDC_HIDE_TASKBAR_BUTTON, block_.border, kBorderHideTaskbarButton);

  exchange.Flag(IDC_ICON_MAXIMIZE, block_.border_icons, kIconMaximize);
  exchange.Flag(IDC_ICON_MINIMIZE, block_.border_icons, kIconMinimize);
  exchange.Flag(IDC_ICON_SYSTEM_MENU, block_.border_icons, kIconSystemMenu);
  exchange.Flag(IDC_ICON_HELP, block_.border_icons, kIconHelp);

  exchange.FlagChoice(IDC_SCALE_SHOW_ALL, block_.scale_mode,
                      {kScaleShowAll, kScaleActualSize, kScaleNoBorder, kScaleExactFit});
  exchange.Text(IDC_CAPTION, block_.caption, kLongestText);
}

void CPrjAppearanceDlg::Load() {
  const HWND list = Item(IDC_CLIP_SHAPE);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  for (const std::string& name : options_.mask_names) {
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  OptionsPage::Load();
  // Only as a suggestion: a look at this page must not replace the shape that is in use.
  if (block_.clip_shape.empty()) SendMessageA(list, CB_SETCURSEL, 0, 0);
}

void CPrjAppearanceDlg::EnableControls() {
  EnableDlgItems(GetSafeHwnd(), {IDC_CLIP_SHAPE, IDC_CHOOSE_CLIP_SHAPE}, IsChecked(IDC_SHAPE_CLIP));
}

void CPrjAppearanceDlg::OnChooseClipShape() {
  SetFocus(Item(IDC_CLIP_SHAPE));
  SendMessageA(Item(IDC_CLIP_SHAPE), CB_SHOWDROPDOWN, TRUE, 0);
}

}  // namespace tolvex

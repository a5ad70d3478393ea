// The five pages of the options sheet, each over its own block of the options.
#pragma once

#include "projector/dialogs/hover_button.h"
#include "projector/dialogs/options_dialog.h"
#include "projector/res/dialog_ids.h"

namespace tolvex {

class CPrjAppearanceDlg : public OptionsPage<&ProjectorOptions::appearance> {
 public:
  explicit CPrjAppearanceDlg(ProjectorOptions& options) : OptionsPage(IDD_APPEARANCE, options) {}

 private:
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange& exchange) override;
  void Load() override;
  void EnableControls() override;
  void OnChooseClipShape();
};

class CPrjSize_PosDlg : public OptionsPage<&ProjectorOptions::size_and_position> {
 public:
  explicit CPrjSize_PosDlg(ProjectorOptions& options)
      : OptionsPage(IDD_SIZE_AND_POSITION, options) {}

 private:
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange& exchange) override;
  void Load() override;
  void EnableControls() override;
  void OnAlignmentChosen();

  uint32_t ChosenAlignment() const;
  void ShowPositionUnit();
  void SetSpinMaximum(int id, int maximum);
};

class CPrjInteractionDlg : public OptionsPage<&ProjectorOptions::interaction> {
 public:
  explicit CPrjInteractionDlg(ProjectorOptions& options) : OptionsPage(IDD_INTERACTION, options) {}

 private:
  void DoDataExchange(CDataExchange& exchange) override;

  WORD shown_hot_key_ = 0;  // as the control gave it back
};

class CPrjBehaviourDlg : public OptionsPage<&ProjectorOptions::behaviour> {
 public:
  explicit CPrjBehaviourDlg(ProjectorOptions& options) : OptionsPage(IDD_BEHAVIOUR, options) {}

 private:
  void DoDataExchange(CDataExchange& exchange) override;
  void EnableControls() override;
};

class CPrjMiscellaneousDlg : public OptionsPage<&ProjectorOptions::misc> {
 public:
  explicit CPrjMiscellaneousDlg(ProjectorOptions& options)
      : OptionsPage(IDD_MISCELLANEOUS, options) {}

  bool OnInitDialog() override;

 private:
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange& exchange) override;
  void EnableControls() override;
  void OnPaint();
  void OnLeftButtonDown(const Message& message);
  void OnBrowse();

  RECT ColorArea() const { return RectInParent(Item(IDC_COLOR_AREA)); }
  void ShowColor(COLORREF color);

  COLORREF color_ = RGB(0, 255, 0);
  CHoverButton browse_button_;
};

}  // namespace tolvex

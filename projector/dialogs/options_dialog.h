// What the dialogs over the projector's options have in common, and what makes one a page of the
// options sheet.
#pragma once

#include "framework/dialog.h"
#include "objects/host/options.h"

namespace tolvex {

inline constexpr UINT WM_RELOAD_PAGE = 0x8002;  // to a page: show the options anew
// Answered with the width and height that the dialog started with, as the low and high word.
inline constexpr UINT WM_GET_FIRST_SIZE = 0x8680;

class COptDialog : public CDialog {
 public:
  COptDialog(UINT template_id, ProjectorOptions& options, HWND owner = nullptr)
      : CDialog(template_id, owner), options_(options) {}

  bool OnInitDialog() override;

 protected:
  const MessageMap* GetMessageMap() const override;
  bool OnNotify(NMHDR& notification, LRESULT& result) override;

  // From the options into the controls, and back when the sheet is confirmed.
  virtual void Load() = 0;
  virtual void Apply() {}

  ProjectorOptions& options_;

 private:
  LRESULT OnGetFirstSize() { return MAKELRESULT(Width(first_rect_), Height(first_rect_)); }

  RECT first_rect_{};
};

// A page that edits one block of the options. Its controls exchange their values with `block_`, a
// copy, so the options change only in Apply. What no control stands for stays as it was: a script
// or the builder may have stored a value that the page cannot show.
template <auto kBlock>
class OptionsPage : public COptDialog {
 public:
  using COptDialog::COptDialog;

 protected:
  static constexpr size_t kLongestText = 256;

  const MessageMap* GetMessageMap() const override {
    static constexpr MessageEntry kEntries[] = {
        MapMessage<&OptionsPage::OnReload>(WM_RELOAD_PAGE),
    };
    static const MessageMap map{kEntries, COptDialog::GetMessageMap()};
    return &map;
  }

  bool OnCommand(WPARAM wparam, LPARAM lparam) override {
    const bool handled = COptDialog::OnCommand(wparam, lparam);
    EnableControls();
    return handled;
  }

  void Load() override {
    block_ = options_.*kBlock;
    UpdateData(false);
    EnableControls();
  }

  void Apply() override {
    block_ = options_.*kBlock;
    UpdateData(true);
    options_.*kBlock = block_;
  }

  // Greys out the controls that mean nothing with the present choices.
  virtual void EnableControls() {}

  std::remove_reference_t<decltype(std::declval<ProjectorOptions&>().*kBlock)> block_;

 private:
  void OnReload() { Load(); }
};

}  // namespace tolvex

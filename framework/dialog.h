// Dialogs from resource templates, whose controls exchange their values with fields of the object.
//
//   void CLoginDialog::DoDataExchange(CDataExchange& exchange) {
//     exchange.Text(kNameEdit, name_, kLongestName);
//     exchange.Check(kRememberBox, remember_);
//   }
//
// For a dialog that the system creates, such as a page of a property sheet, Attach the object
// during WM_INITDIALOG and then call OnInitDialog.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "framework/window.h"

namespace tolvex {

// Moves values one way or the other, so that one list of pairs serves both.
class CDataExchange {
 public:
  CDataExchange(HWND dialog, bool saving) : dialog_(dialog), saving_(saving) {}

  bool saving() const { return saving_; }

  // With a `limit`, a longer text is cut and no more can be typed.
  void Text(int id, std::string& text, size_t limit = 0) const;
  void Check(int id, bool& checked) const;
  // The place of the checked button in the group that `first_id` starts, or -1.
  void Radio(int first_id, int& index) const;
  // The number that an edit's text starts with.
  void Number(int id, uint16_t& number) const;
  // A check box for one bit of a word.
  void Flag(int id, uint32_t& word, uint32_t flag) const;
  // A radio group with a button for each of `values`, or for each of `flags` within a word. Another
  // value checks no button, and a group with no checked button leaves the value. A word keeps its
  // further flags of the group unless another button is chosen.
  void Choice(int first_id, uint32_t& value, std::initializer_list<uint32_t> values) const;
  void FlagChoice(int first_id, uint32_t& word, std::initializer_list<uint32_t> flags) const;
  // A combo box's text, which selects the entry that equals it, or the place of its selection.
  void ComboText(int id, std::string& text, size_t limit = 0) const;
  // No selection leaves the index.
  void ComboIndex(int id, int& index) const;
  // Attaches the object to the control the first time.
  void Control(int id, CWnd& control) const;

 private:
  void ExchangeText(int id, std::string& text, size_t limit, UINT limit_message) const;

  HWND dialog_;
  bool saving_;
};

class CDialog : public CWnd {
 public:
  // Without an owner, a modal dialog belongs to the main window.
  explicit CDialog(UINT template_id, HWND owner = nullptr)
      : template_id_(template_id), owner_(owner) {}

  UINT GetTemplateId() const { return template_id_; }

  // Returns what EndDialog was given, or -1 when the dialog cannot be made.
  int DoModal();
  // Modeless, or a child of the owner when the template says so.
  bool Create();
  // Ends a modal dialog and destroys a modeless one. A child stays, since its parent decides.
  void EndDialog(int result);

  // From the controls into the fields when `save` is set, else the other way.
  void UpdateData(bool save);

  // Fills the controls. True leaves it to the system to place the focus.
  virtual bool OnInitDialog();

  bool PreTranslateMessage(MSG& message) override;

 protected:
  const MessageMap* GetMessageMap() const override;
  virtual void DoDataExchange(CDataExchange&) {}

  // Saves the controls' values, and ends with IDOK.
  virtual void OnOK();
  virtual void OnCancel();

  HWND Item(int id) const { return GetDlgItem(GetSafeHwnd(), id); }
  bool IsChecked(int id) const { return IsDlgButtonChecked(GetSafeHwnd(), id) == BST_CHECKED; }

 private:
  LRESULT HandleInitDialog();
  bool IsChildDialog() const;

  UINT template_id_;
  HWND owner_;
  bool is_modal_ = false;
};

}  // namespace tolvex

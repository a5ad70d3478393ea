#include "framework/dialog.h"

#include <algorithm>
#include <cstdlib>

#include "framework/application.h"

namespace tolvex {
namespace {

// The system treats a window as a dialog only if it has one. The message map does the work.
INT_PTR CALLBACK IdleDialogProcedure(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}

bool StartsGroup(HWND control) {
  return GetWindowLongA(control, GWL_STYLE) & WS_GROUP;
}

}  // namespace

void CDataExchange::Text(int id, std::string& text, size_t limit) const {
  ExchangeText(id, text, limit, EM_LIMITTEXT);
}

void CDataExchange::ComboText(int id, std::string& text, size_t limit) const {
  if (!saving_) {
    const LRESULT entry = SendDlgItemMessageA(dialog_, id, CB_FINDSTRINGEXACT, -1,
                                              reinterpret_cast<LPARAM>(text.c_str()));
    if (entry != CB_ERR) SendDlgItemMessageA(dialog_, id, CB_SETCURSEL, entry, 0);
  }
  ExchangeText(id, text, limit, CB_LIMITTEXT);
}

void CDataExchange::ExchangeText(int id, std::string& text, size_t limit,
                                 UINT limit_message) const {
  const HWND control = GetDlgItem(dialog_, id);
  if (saving_) text = WindowTextOf(control);
  if (limit && text.size() > limit) text.resize(limit);
  if (saving_) return;
  if (limit) SendMessageA(control, limit_message, limit, 0);
  // Setting the same text again would move the caret and flicker.
  if (WindowTextOf(control) != text) SetWindowTextA(control, text.c_str());
}

void CDataExchange::Check(int id, bool& checked) const {
  if (saving_) {
    checked = IsDlgButtonChecked(dialog_, id) == BST_CHECKED;
  } else {
    CheckDlgButton(dialog_, id, checked ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CDataExchange::Radio(int first_id, int& index) const {
  if (saving_) index = -1;
  const HWND first = GetDlgItem(dialog_, first_id);
  int place = 0;
  for (HWND control = first; control && (control == first || !StartsGroup(control));
       control = GetWindow(control, GW_HWNDNEXT)) {
    if (!(SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (!saving_) {
      SendMessageA(control, BM_SETCHECK, place == index ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      index = place;
    }
    ++place;
  }
}

void CDataExchange::Number(int id, uint16_t& number) const {
  std::string text = std::to_string(number);
  Text(id, text);
  number = static_cast<uint16_t>(std::strtol(text.c_str(), nullptr, 10));
}

void CDataExchange::Flag(int id, uint32_t& word, uint32_t flag) const {
  bool checked = word & flag;
  Check(id, checked);
  word = checked ? word | flag : word & ~flag;
}

void CDataExchange::Choice(int first_id, uint32_t& value,
                           std::initializer_list<uint32_t> values) const {
  int index = std::ranges::find(values, value) - values.begin();
  if (index == std::ssize(values)) index = -1;
  Radio(first_id, index);
  if (index >= 0) value = values.begin()[index];
}

void CDataExchange::FlagChoice(int first_id, uint32_t& word,
                               std::initializer_list<uint32_t> flags) const {
  const auto first_set = std::ranges::find_if(flags, [&](uint32_t flag) { return word & flag; });
  const uint32_t shown = first_set == flags.end() ? 0 : *first_set;
  uint32_t chosen = shown;
  Choice(first_id, chosen, flags);
  if (chosen == shown) return;
  for (const uint32_t flag : flags) word &= ~flag;
  word |= chosen;
}

void CDataExchange::ComboIndex(int id, int& index) const {
  if (saving_) {
    const LRESULT selected = SendDlgItemMessageA(dialog_, id, CB_GETCURSEL, 0, 0);
    if (selected != CB_ERR) index = static_cast<int>(selected);
  } else {
    SendDlgItemMessageA(dialog_, id, CB_SETCURSEL, index, 0);
  }
}

void CDataExchange::Control(int id, CWnd& control) const {
  if (!control.GetSafeHwnd()) control.Attach(GetDlgItem(dialog_, id));
}

int CDialog::DoModal() {
  if (GetSafeHwnd()) return -1;
  is_modal_ = true;
  const WindowCall call(*this);
  const CreationScope creation(*this);
  return DialogBoxParamA(GetAppInstance(), MAKEINTRESOURCEA(template_id_),
                         owner_ ? owner_ : GetDialogOwner(), IdleDialogProcedure, 0);
}

bool CDialog::Create() {
  is_modal_ = false;
  return CreateThrough([&] {
    return CreateDialogParamA(GetAppInstance(), MAKEINTRESOURCEA(template_id_), owner_,
                              IdleDialogProcedure, 0);
  });
}

void CDialog::EndDialog(int result) {
  if (is_modal_) {
    ::EndDialog(GetSafeHwnd(), result);
  } else if (!IsChildDialog()) {
    DestroyWindow();
  }
}

void CDialog::UpdateData(bool save) {
  CDataExchange exchange(GetSafeHwnd(), save);
  DoDataExchange(exchange);
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

bool CDialog::PreTranslateMessage(MSG& message) {
  if (CWnd::PreTranslateMessage(message)) return true;
  // The system's own loop does this for a modal dialog, and a child's parent does it for the child.
  return !is_modal_ && !IsChildDialog() && IsDialogMessageA(GetSafeHwnd(), &message);
}

const MessageMap* CDialog::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CDialog::HandleInitDialog>(WM_INITDIALOG),
      MapCommand<&CDialog::OnOK>(IDOK),
      MapCommand<&CDialog::OnCancel>(IDCANCEL),
  };
  static const MessageMap map{kEntries, CWnd::GetMessageMap()};
  return &map;
}

void CDialog::OnOK() {
  UpdateData(true);
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

LRESULT CDialog::HandleInitDialog() {
  if (!IsChildDialog()) CenterWindow(GetSafeHwnd());
  return OnInitDialog();
}

bool CDialog::IsChildDialog() const {
  return GetWindowLongA(GetSafeHwnd(), GWL_STYLE) & WS_CHILD;
}

}  // namespace tolvex

/*
 * Opens a form from a dialog resource, plays the user with window messages and checks what ends up
 * in the form's fields. Form ties its fields to controls in DoDataExchange, which serves both
 * directions: fields to controls at the start, controls to fields on OK. Its user hook runs at the
 * end of OnInitDialog, so a case can inspect the filled controls and queue a button press before
 * the modal loop begins.
 */
#include "framework/dialog.h"

#include <functional>

#include "framework/application.h"
#include "framework/bitmap_button.h"
#include "tests/framework/resource_ids.h"
#include "tests/framework/test_windows.h"

namespace tolvex {
namespace {

class TwoImageButton : public CBitmapButton {
  void DrawItem(const DRAWITEMSTRUCT& item) override {
    DrawImage(item, item.itemState & ODS_SELECTED ? 1 : 0);
  }
};

class Form : public CDialog {
 public:
  Form() : CDialog(IDD_FORM) {}
  using CDialog::Item;

  std::string name = "Ada Lovelace";
  bool agree = true;
  int size = 1;
  std::string color = "green";
  int color_index = 1;
  TwoImageButton picture;
  std::function<void()> user = [] {};

 private:
  bool OnInitDialog() override {
    // The list must be filled before the base class call, which selects entries from the fields.
    // "greenish" stands before "green" so that a search by prefix would pick index 0 instead of
    // the expected 1.
    for (const char* entry : {"greenish", "green", "red"}) {
      SendMessageA(Item(IDC_COLOR), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    CDialog::OnInitDialog();
    user();
    return true;
  }
  void DoDataExchange(CDataExchange& exchange) override {
    exchange.Text(IDC_NAME, name, 8);
    exchange.Check(IDC_AGREE, agree);
    // Names the first button of the group, and the field counts from there: 0 is IDC_SMALL, 1
    // IDC_MEDIUM and 2 IDC_LARGE.
    exchange.Radio(IDC_SMALL, size);
    exchange.ComboIndex(IDC_COLOR, color_index);
    exchange.ComboText(IDC_COLOR, color);
    exchange.Control(IDC_PICTURE, picture);
  }
};

TEST_CASE("a modal dialog shows its fields, and takes the user's changes only on OK") {
  for (const int button : {IDOK, IDCANCEL}) {
    Form form;
    form.user = [&] {
      const HWND dialog = form.GetSafeHwnd();
      CHECK(WindowTextOf(form.Item(IDC_NAME)) == "Ada Love");
      CHECK(SendMessageA(form.Item(IDC_NAME), EM_GETLIMITTEXT, 0, 0) == 8);
      CHECK(IsDlgButtonChecked(dialog, IDC_AGREE));
      CHECK(IsDlgButtonChecked(dialog, IDC_MEDIUM));
      CHECK(SendMessageA(form.Item(IDC_COLOR), CB_GETCURSEL, 0, 0) == 1);

      SetDlgItemTextA(dialog, IDC_NAME, "Grace");
      CheckDlgButton(dialog, IDC_AGREE, BST_UNCHECKED);
      CheckRadioButton(dialog, IDC_SMALL, IDC_LARGE, IDC_LARGE);
      // A checked button of the next group must not disturb the count, so size is still expected
      // to be 2.
      CheckDlgButton(dialog, IDC_OTHER_GROUP, BST_CHECKED);
      SendMessageA(form.Item(IDC_COLOR), CB_SETCURSEL, 2, 0);
      // Posted, not sent, so the button is handled after OnInitDialog has returned.
      PostMessageA(dialog, WM_COMMAND, button, 0);
    };
    CHECK(form.DoModal() == button);
    // Even after Cancel the name is "Ada Love": the limit of 8 cut the field when the dialog was
    // filled.
    CHECK(Format("%s %d %d %s %d", form.name.c_str(), form.agree, form.size, form.color.c_str(),
                 form.color_index) ==
          (button == IDOK ? "Grace 0 2 red 2" : "Ada Love 1 1 green 1"));
    CHECK(form.picture.GetSafeHwnd() == nullptr);
  }
  CHECK(CDialog(IDD_FORM + 50).DoModal() == -1);
}

TEST_CASE("a modeless dialog gets its keys from the application's loop") {
  CWinApp app;
  Form form;
  REQUIRE(form.Create());
  // Aimed at the edit control rather than the dialog, as a key is when that control has the focus.
  MSG escape = {.hwnd = form.Item(IDC_NAME), .message = WM_KEYDOWN, .wParam = VK_ESCAPE};
  app.DeliverMessage(escape);
  CHECK(form.GetSafeHwnd() == nullptr);
}

TEST_CASE("a bitmap button draws the image of its state in its middle") {
  Form form;
  REQUIRE(form.Create());
  REQUIRE(form.picture.LoadImages(IDB_BUTTON, 2));
  const ClientDC screen;
  const UniqueDC dc(CreateCompatibleDC(screen.get()));
  const UniqueBitmap canvas(CreateCompatibleBitmap(screen.get(), 6, 3));
  // Declared last and so ended first, before the bitmap and the context that it uses are deleted.
  const ScopedSelection selection(dc.get(), canvas.get());
  for (const UINT state : {0, ODS_SELECTED}) {
    DRAWITEMSTRUCT item = {ODT_BUTTON,     IDC_PICTURE, 0,
                           ODA_DRAWENTIRE, state,       form.Item(IDC_PICTURE),
                           dc.get(),       {0, 0, 6, 3}};
    SendMessageA(form.GetSafeHwnd(), WM_DRAWITEM, IDC_PICTURE, reinterpret_cast<LPARAM>(&item));
    CHECK(GetPixel(dc.get(), 2, 1) == (state ? RGB(0, 0, 255) : RGB(255, 0, 0)));
    // In the canvas of 6 by 3 pixels, x = 2 lies inside the centred image and x = 4 beside it,
    // where the button's face must show.
    CHECK(GetPixel(dc.get(), 4, 1) == GetSysColor(COLOR_BTNFACE));
  }
}

}  // namespace
}  // namespace tolvex

#include "framework/printing/preview_view.h"

#include <algorithm>

#include "base/scope.h"
#include "framework/application.h"
#include "framework/printing/resource_ids.h"

namespace tolvex {
namespace {

constexpr UINT WM_SHOW_FIRST_PAGE = WM_USER + 0x100;

}  // namespace

bool CPreviewToolbar::Create(HWND frame) {
  const DLGPROC leave_to_message_map = [](HWND, UINT, WPARAM, LPARAM) CALLBACK { return 0; };
  return CreateThrough([&] {
    return CreateDialogParamA(GetAppInstance(), MAKEINTRESOURCEA(IDD_PREVIEW_TOOLBAR), frame,
                              leave_to_message_map, 0);
  });
}

void CPreviewToolbar::Dock(RECT& free_area) {
  const int height = Height(WindowRectOf(GetSafeHwnd()));
  MoveWindow(GetSafeHwnd(), free_area.left, free_area.top, Width(free_area), height, TRUE);
  free_area.top += height;
}

const MessageMap* CPreviewView::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CPreviewView::OnFirstPage>(WM_SHOW_FIRST_PAGE),
      MapMessage<&CPreviewView::OnKeyDown>(WM_KEYDOWN),
      MapCommand<&CPreviewView::Close>(ID_PREVIEW_CLOSE),
      MapCommand<&CPreviewView::OnTurnPage>(ID_PREVIEW_NEXT, ID_PREVIEW_PREVIOUS),
      MapCommand<&CPreviewView::OnZoom>(ID_PREVIEW_ZOOM_IN, ID_PREVIEW_ZOOM_OUT),
  };
  static const MessageMap map{kEntries, CPageWindow::GetMessageMap()};
  return &map;
}

bool CPreviewView::Begin() {
  const ScopedValue busy(is_busy_, true);
  info_.preview = true;
  if (!view_.OnPreparePrinting(info_)) return false;
  if (!toolbar_.Create(frame_.GetSafeHwnd()) || !Create(frame_.GetSafeHwnd())) return false;
  frame_.RecalcLayout();
  view_.OnBeginPrinting(info_);
  is_open_ = true;
  PostMessageA(GetSafeHwnd(), WM_SHOW_FIRST_PAGE, 0, 0);
  return true;
}

void CPreviewView::RunCommand(const std::function<void()>& command) {
  if (!is_open_ || is_busy_) return;
  const WindowCall keep_frame(frame_);
  const ScopedValue busy(is_busy_, true);
  command();
}

void CPreviewView::Close() {
  RunCommand([&] { End(); });
}

void CPreviewView::End() {
  is_open_ = false;
  view_.OnEndPrintPreview(info_);
  info_.dc.reset();
}

void CPreviewView::OnFirstPage() {
  RunCommand([&] {
    shown_page_ = info_.pages.first;
    ShowPicture(PagePicture(info_.dc.get()));  // it stays if the document has no page at all
    ShowPage(shown_page_);
  });
}

void CPreviewView::OnTurnPage(UINT command) {
  const int page = shown_page_ + (command == ID_PREVIEW_NEXT ? 1 : -1);
  if (page < info_.pages.first || page > std::min(info_.pages.last, last_page_)) return;
  RunCommand([&] { ShowPage(page); });
}

void CPreviewView::ShowPage(int page) {
  info_.current_page = page;
  info_.continue_printing = true;
  view_.OnPrepareDC(info_);
  if (info_.continue_printing) {
    info_.MeasurePage();
    PagePicture picture(info_.dc.get());
    picture.Record(view_, info_);
    ShowPicture(std::move(picture));
    shown_page_ = page;
  }
  if (!info_.continue_printing) last_page_ = shown_page_;
  UpdateButtons();
}

void CPreviewView::OnZoom(UINT command) {
  Zoom(command == ID_PREVIEW_ZOOM_IN ? 1 : -1);
}

void CPreviewView::UpdateButtons() {
  SetFocus(GetSafeHwnd());  // a button that is disabled while it has the focus swallows the keys
  const auto enable = [&](int button, bool enabled) {
    EnableWindow(GetDlgItem(toolbar_.GetSafeHwnd(), button), enabled);
  };
  enable(ID_PREVIEW_NEXT, shown_page_ < std::min(info_.pages.last, last_page_));
  enable(ID_PREVIEW_PREVIOUS, shown_page_ > info_.pages.first);
  enable(ID_PREVIEW_ZOOM_IN, CanZoom(1));
  enable(ID_PREVIEW_ZOOM_OUT, CanZoom(-1));
}

// The letters that the buttons underline work while the page has the focus.
bool CPreviewView::PreTranslateMessage(MSG& message) {
  if (message.message != WM_SYSCHAR) return false;
  MSG to_toolbar = message;
  to_toolbar.hwnd = GetDlgItem(toolbar_.GetSafeHwnd(), ID_PREVIEW_CLOSE);
  return IsDialogMessageA(toolbar_.GetSafeHwnd(), &to_toolbar);
}

void CPreviewView::OnKeyDown(const Message& message) {
  switch (message.wparam) {
    case VK_ESCAPE:
      return Close();
    case VK_NEXT:
      return OnTurnPage(ID_PREVIEW_NEXT);
    case VK_PRIOR:
      return OnTurnPage(ID_PREVIEW_PREVIOUS);
    case VK_UP:
      return Scroll(SB_VERT, SB_LINEUP);
    case VK_DOWN:
      return Scroll(SB_VERT, SB_LINEDOWN);
    case VK_LEFT:
      return Scroll(SB_HORZ, SB_LINELEFT);
    case VK_RIGHT:
      return Scroll(SB_HORZ, SB_LINERIGHT);
  }
}

}  // namespace tolvex

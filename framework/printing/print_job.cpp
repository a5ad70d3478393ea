#include "framework/printing/print_job.h"

#include <algorithm>

#include "base/format.h"
#include "base/scope.h"
#include "framework/application.h"
#include "framework/dialog.h"
#include "framework/printing/resource_ids.h"

namespace tolvex {
namespace {

// Stands for a job on the screen, in place of its disabled owner.
class CPrintingDialog final : public CDialog {
 public:
  CPrintingDialog(HWND owner, const std::string& document, const PrinterNames& printer)
      : CDialog(IDD_PRINTING, owner), owner_(owner), was_disabled_(EnableWindow(owner, FALSE)) {
    if (!Create()) return;
    SetWindowTextA(Item(IDC_PRINTING_DOCUMENT), document.c_str());
    SetWindowTextA(Item(IDC_PRINTING_PRINTER), printer.device.c_str());
    ShowFormatted(IDC_PRINTING_PORT, IDS_PRINTING_PORT, printer.port.c_str());
    ShowWindow(GetSafeHwnd(), SW_SHOW);
    UpdateWindow(GetSafeHwnd());
  }

  ~CPrintingDialog() override { EnableOwner(); }

  // Must come before the dialog goes, or Windows would activate some other program.
  void EnableOwner() {
    if (!std::exchange(was_disabled_, true)) EnableWindow(owner_, TRUE);
  }

  void ShowPage(int page) { ShowFormatted(IDC_PRINTING_PAGE, IDS_PRINTING_PAGE, page); }

  // Delivers the messages that are waiting. False once the job is cancelled.
  bool KeepGoing() {
    MSG message;
    while (!cancelled_ && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(message.wParam);
        cancelled_ = true;
      } else {
        GetApp()->DeliverMessage(message);
      }
    }
    return !cancelled_;
  }

 private:
  void OnOK() override {}
  void OnCancel() override { cancelled_ = true; }

  void ShowFormatted(int item, UINT format, auto value) {
    SetWindowTextA(Item(item), Format(LoadResourceString(format).c_str(), value).c_str());
  }

  HWND owner_;
  bool was_disabled_;
  bool cancelled_ = false;
};

// The abort procedure has no argument for a context, so it finds the status dialog through this,
// which each job sets and clears. Of the innermost job, since a message can start another. Null
// while its view draws.
CPrintingDialog* waiting_dialog = nullptr;

BOOL CALLBACK AbortProcedure(HDC, int) {
  return !waiting_dialog || waiting_dialog->KeepGoing();
}

bool PrintPage(CView& view, CPrintInfo& info) {
  info.MeasurePage();
  if (StartPage(info.dc.get()) < 0) return false;
  {
    const ScopedValue drawing(waiting_dialog, nullptr);
    if (IsWindows9x()) view.OnPrepareDC(info);  // there StartPage resets the device context
    view.OnPrint(info.dc.get(), info);
  }
  return EndPage(info.dc.get()) >= 0;
}

// False when the document has to be abandoned.
bool PrintPages(CView& view, CPrintInfo& info, CPrintingDialog& dialog) {
  const auto clamp = [&](int page) {
    return std::max(info.pages.first, std::min(page, info.pages.last));
  };
  const PageRange wanted = info.chosen_pages.value_or(info.pages);
  const int first = clamp(wanted.first), last = clamp(wanted.last);
  const int step = last >= first ? 1 : -1;
  const int end = last == kEndlessPages ? last : last + step;
  for (info.current_page = first; info.current_page != end; info.current_page += step) {
    view.OnPrepareDC(info);
    if (!info.continue_printing) break;
    dialog.ShowPage(info.current_page);
    if (!PrintPage(view, info) || !dialog.KeepGoing()) return false;
  }
  return true;
}

// False when the job would not start.
bool PrintDocument(CView& view, CPrintInfo& info) {
  const HDC dc = info.dc.get();
  const std::string name = view.GetDocumentName();
  view.OnBeginPrinting(info);

  CPrintingDialog dialog(GetMainWnd() ? GetMainWnd()->GetSafeHwnd() : nullptr, name, info.printer);
  const ScopedValue waiting(waiting_dialog, &dialog);
  SetAbortProc(dc, AbortProcedure);
  const DOCINFOA document = {.cbSize = sizeof document, .lpszDocName = name.c_str()};
  const bool started = StartDocA(dc, &document) > 0;
  if (started) PrintPages(view, info, dialog) ? EndDoc(dc) : AbortDoc(dc);

  dialog.EnableOwner();
  view.OnEndPrinting(info);
  return started;
}

}  // namespace

void RunPrintJob(CView& view) {
  CPrintInfo info;
  if (!view.OnPreparePrinting(info) || PrintDocument(view, info)) return;
  info.dc.reset();
  ShowMessageBox(LoadResourceString(IDS_FAILED_TO_START_PRINTING));
}

}  // namespace tolvex

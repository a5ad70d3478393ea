#include "objects/system/printer/jobs.h"

#include "framework/application.h"
#include "framework/printing/preview_view.h"
#include "framework/printing/print_job.h"
#include "framework/printing/resource_ids.h"
#include "framework/resource_ids.h"
#include "objects/host/class_host.h"
#include "objects/system/printer/drawing.h"
#include "objects/system/printer/printer_state.h"

namespace tolvex {
namespace {

constexpr size_t kLongestNameFromCaption = 31;

// Its events go to the handlers of an engine's Printer, until that engine ends and `state` is null.
class CDummyView : public CView {
 public:
  explicit CDummyView(PrinterState* printer) : state(printer) {}

  bool OnPreparePrinting(CPrintInfo& info) override {
    Fire(kPreparePrinting, info);
    return DoPreparePrinting(info);
  }

  void OnBeginPrinting(CPrintInfo& info) override { Fire(kBeginPrinting, info); }

  void OnPrepareDC(CPrintInfo& info) override {
    SetMapMode(info.dc.get(), MM_TEXT);
    Fire(kNewPage, info);
  }

  void OnPrint(HDC dc, CPrintInfo& info) override {
    PrintDcState page(dc);
    Fire(kPrint, info, &page);
  }

  void OnEndPrinting(CPrintInfo& info) override { Fire(kEndPrinting, info); }

  std::string GetDocumentName() const override {
    const std::string title = state ? state->run().title : "";
    if (!title.empty() || !GetMainWnd()) return title;
    return WindowTextOf(GetMainWnd()->GetSafeHwnd()).substr(0, kLongestNameFromCaption);
  }

  PrinterState* state;

 private:
  void Fire(PrinterEvent event, CPrintInfo& info, PrintDcState* page = nullptr) const {
    if (state) FirePrinterEvent(*state, event, info, page);
  }
};

void PrintWith(PrinterState* state) {
  CDummyView view(state);
  RunPrintJob(view);
}

class CMyPreviewView final : public CPreviewView {
 public:
  CMyPreviewView(CFrameWnd& frame, CDummyView& view, ScriptClassHost& host)
      : CPreviewView(frame, view), view_(view), host_(host) {}

 private:
  const MessageMap* GetMessageMap() const override {
    static constexpr MessageEntry kEntries[] = {
        MapCommand<&CMyPreviewView::OnPreviewPrint>(ID_PREVIEW_PRINT),
    };
    static const MessageMap map{kEntries, CPreviewView::GetMessageMap()};
    return &map;
  }

  void OnPreviewPrint() {
    // No script runs between two pages, yet the engine must stay.
    const ScriptNesting nesting(host_);
    RunCommand([&] {
      PrintWith(view_.state);
      End();
    });
  }

  const CDummyView& view_;
  ScriptClassHost& host_;
};

// The application's main window from Open until the preview ends.
class CPreviewFrame final : public CFrameWnd, private CDummyView {
 public:
  CPreviewFrame(ScriptClassHost& host, PrinterState& printer)
      : CDummyView(&printer), preview_(*this, *this, host) {}

  using CDummyView::state;

  static CPreviewFrame* Current() { return dynamic_cast<CPreviewFrame*>(GetMainWnd()); }

  void Open() {
    const WindowCall keep(*this);
    replaced_ = GetMainWnd() ? GetMainWnd()->GetSafeHwnd() : nullptr;
    ShowWindow(replaced_, SW_HIDE);
    GetApp()->SetMainWnd(this);
    ShowWindow(GetSafeHwnd(), SW_SHOWMAXIMIZED);
    if (preview_.Begin()) return;
    ShowMessageBox(LoadResourceString(IDS_COMMAND_FAILED));
    Leave();
  }

  void ClosePreview() { preview_.Close(); }

 private:
  const MessageMap* GetMessageMap() const override {
    static constexpr MessageEntry kEntries[] = {
        MapMessage<&CPreviewFrame::OnClose>(WM_CLOSE),
        MapMessage<&CPreviewFrame::GiveBackMainWindow>(WM_DESTROY),
        MapMessage<&CPreviewFrame::OnSetFocus>(WM_SETFOCUS),
        MapMessage<&CPreviewFrame::Default>(WM_ENDSESSION),  // the exit is the projector frame's
    };
    static const MessageMap map{kEntries, CFrameWnd::GetMessageMap()};
    return &map;
  }

  void OnEndPrintPreview(CPrintInfo& info) override {
    CDummyView::OnEndPrintPreview(info);
    Leave();
  }

  void Leave() {
    GiveBackMainWindow();
    PostMessageA(GetSafeHwnd(), WM_CLOSE, 0, 0);
  }

  // When that window is gone, this one stays the main window, and its end is the program's.
  void GiveBackMainWindow() {
    CWnd* const window = FromHandle(std::exchange(replaced_, nullptr));
    if (!window) return;
    GetApp()->SetMainWnd(window);
    ShowWindow(window->GetSafeHwnd(), SW_SHOW);
  }

  void OnClose() { preview_.IsOver() ? CFrameWnd::OnClose() : ClosePreview(); }
  void OnSetFocus() { SetFocus(preview_.GetSafeHwnd()); }

  CMyPreviewView preview_;
  HWND replaced_ = nullptr;
};

}  // namespace

void RunPrintLoop(PrinterState& state) {
  PrintWith(&state);
}

void ShowPrintPreview(ScriptClassHost& host, PrinterState& state) {
  if (CPreviewFrame::Current()) return;
  const HICON icon = LoadIconA(GetAppInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
  const HBRUSH ground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  auto frame = std::make_unique<CPreviewFrame>(host, state);
  if (frame->Create(RegisterWindowClass(0, LoadCursorA(nullptr, IDC_ARROW), ground, icon),
                    "Print preview", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN)) {
    frame.release()->Open();
  }
}

void ClosePrintPreview() {
  CPreviewFrame* const frame = CPreviewFrame::Current();
  if (!frame) return;
  frame->ClosePreview();
  frame->state = nullptr;
}

}  // namespace tolvex

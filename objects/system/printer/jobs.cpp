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

class CDummyView : public CView {
 public:
  bool OnPreparePrinting(CPrintInfo& info) override {
    FirePrinterEvent(kPreparePrinting, info);
    return DoPreparePrinting(info);
  }

  void OnBeginPrinting(CPrintInfo& info) override { FirePrinterEvent(kBeginPrinting, info); }

  void OnPrepareDC(CPrintInfo& info) override {
    SetMapMode(info.dc.get(), MM_TEXT);
    FirePrinterEvent(kNewPage, info);
  }

  void OnPrint(HDC dc, CPrintInfo& info) override {
    PrintDcState page(dc);
    FirePrinterEvent(kPrint, info, &page);
  }

  void OnEndPrinting(CPrintInfo& info) override { FirePrinterEvent(kEndPrinting, info); }

  std::string GetDocumentName() const override {
    if (!printer_state.title.empty() || !GetMainWnd()) return printer_state.title;
    return WindowTextOf(GetMainWnd()->GetSafeHwnd()).substr(0, kLongestNameFromCaption);
  }
};

class CMyPreviewView final : public CPreviewView {
 public:
  CMyPreviewView(CFrameWnd& frame, CView& view, ScriptClassHost& host)
      : CPreviewView(frame, view), host_(host) {}

 private:
  const MessageMap* GetMessageMap() const override {
    static constexpr MessageEntry kEntries[] = {
        MapCommand<&CMyPreviewView::OnPreviewPrint>(ID_PREVIEW_PRINT),
    };
    static const MessageMap map{kEntries, CPreviewView::GetMessageMap()};
    return &map;
  }

  void OnPreviewPrint() {
    const ScriptNesting nesting(
        host_);  // no script runs between two pages, yet the engine must stay
    RunCommand([&] {
      RunPrintLoop();
      End();
    });
  }

  ScriptClassHost& host_;
};

// The application's main window from Open until the preview ends.
class CPreviewFrame final : public CFrameWnd, private CDummyView {
 public:
  explicit CPreviewFrame(ScriptClassHost& host) : preview_(*this, *this, host) {}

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

void RunPrintLoop() {
  CDummyView view;
  RunPrintJob(view);
}

void ShowPrintPreview(ScriptClassHost& host) {
  if (CPreviewFrame::Current()) return;
  const HICON icon = LoadIconA(GetAppInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
  const HBRUSH ground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  auto frame = std::make_unique<CPreviewFrame>(host);
  if (frame->Create(RegisterWindowClass(0, LoadCursorA(nullptr, IDC_ARROW), ground, icon),
                    "Print preview", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN)) {
    frame.release()->Open();
  }
}

void ClosePrintPreview() {
  if (CPreviewFrame* const frame = CPreviewFrame::Current()) frame->ClosePreview();
}

}  // namespace tolvex

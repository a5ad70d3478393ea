/*
 * Cuts an exception's message to at most 259 bytes and shows it in an error box that blocks the
 * main window until it is dismissed.
 */
#include "projector/exceptions.h"

#include "framework/application.h"
#include "framework/window.h"

namespace tolvex {
namespace {

constexpr size_t kMaxReportedText = 259;

}  // namespace

void ReportException(const CException& error) {
  if (!GetMainWnd()) return;
  const HWND owner = GetMainWnd()->GetSafeHwnd();
  MessageBoxA(owner, error.GetErrorMessage().substr(0, kMaxReportedText).c_str(),
              WindowTextOf(owner).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace tolvex

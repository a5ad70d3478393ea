#include "framework/exception.h"

#include <windows.h>

#include "base/inflate.h"
#include "framework/application.h"
#include "framework/system_error.h"
#include "framework/window.h"
#include "framework/window_functions.h"

namespace tolvex {
namespace {

constexpr size_t kMaxSystemText = 255;
constexpr size_t kMaxReportedText = 259;

}  // namespace

CQivBaseException::CQivBaseException()
    : CException(SystemErrorText(GetLastError()).substr(0, kMaxSystemText)) {}

CZipException::CZipException(const char* text) : CQivBaseException(text) {}

CZipException::CZipException(int zlib_error) : CZipException(ZlibErrorText(zlib_error)) {}

void ReportException(const CException& error) {
  if (!GetMainWnd()) return;
  const HWND owner = GetMainWnd()->GetSafeHwnd();
  MessageBoxA(owner, error.GetErrorMessage().substr(0, kMaxReportedText).c_str(),
              WindowTextOf(owner).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace tolvex

#include "framework/exception.h"

#include <windows.h>

#include "base/inflate.h"
#include "framework/system_error.h"

namespace tolvex {
namespace {

constexpr size_t kMaxSystemText = 255;

}  // namespace

CQivBaseException::CQivBaseException()
    : CException(SystemErrorText(GetLastError()).substr(0, kMaxSystemText)) {}

CZipException::CZipException(const char* text) : CQivBaseException(text) {}

CZipException::CZipException(int zlib_error) : CZipException(ZlibErrorText(zlib_error)) {}

}  // namespace tolvex

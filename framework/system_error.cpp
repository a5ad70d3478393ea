#include "framework/system_error.h"

namespace tolvex {

std::string SystemErrorText(DWORD code) {
  char text[1024];
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                     MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT), text, sizeof text, nullptr);
  return {text, length};
}

}  // namespace tolvex

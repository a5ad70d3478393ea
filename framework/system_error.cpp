#include "framework/system_error.h"

namespace tolvex {

std::string SystemErrorText(DWORD code) {
  return SystemErrorText(code, nullptr);
}

std::string SystemErrorText(DWORD code, HMODULE messages) {
  const DWORD sources = FORMAT_MESSAGE_FROM_SYSTEM | (messages ? FORMAT_MESSAGE_FROM_HMODULE : 0);
  char text[1024];
  const DWORD length =
      FormatMessageA(sources | FORMAT_MESSAGE_IGNORE_INSERTS, messages, code,
                     MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT), text, sizeof text, nullptr);
  return {text, length};
}

}  // namespace tolvex

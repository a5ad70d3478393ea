#include "net/mime/mail_system.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <chrono>
#endif

namespace tolvex {

#ifdef _WIN32

unsigned AnsiCodePage() {
  return GetACP();
}

unsigned ProcessNumber() {
  return GetCurrentProcessId();
}

unsigned Milliseconds() {
  return GetTickCount();
}

#else

unsigned AnsiCodePage() {
  return 1252;
}

unsigned ProcessNumber() {
  return getpid();
}

unsigned Milliseconds() {
  return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

#endif

}  // namespace tolvex

#include "objects/system/machine/machine.h"

#include <cpuid.h>

#include "base/format.h"
#include "base/scope.h"
#include "framework/handles.h"

namespace tolvex {
namespace {

const char* WindowsName(const OSVERSIONINFOA& version) {
  const DWORD major = version.dwMajorVersion;
  const DWORD minor = version.dwMinorVersion;
  switch (version.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
      return "Windows 32s";
    case VER_PLATFORM_WIN32_WINDOWS:
      return minor == 0 ? "Windows 95" : minor == 90 ? "Windows ME" : "Windows 98";
    case VER_PLATFORM_WIN32_NT:
      if (major == 3 || major == 4) return "Windows NT";
      if (major == 5 && minor == 0) return "Windows 2000";
      if (major == 5 && minor == 1) return "Windows XP";
  }
  return "";
}

bool HasTimeStampCounter() {
  constexpr unsigned kFeatureLeaf = 1;
  constexpr unsigned kCounterBit = 1 << 4;
  unsigned eax, ebx, ecx, edx;
  // This also fails on a processor that has no CPUID instruction.
  return __get_cpuid(kFeatureLeaf, &eax, &ebx, &ecx, &edx) && edx & kCounterBit;
}

void EnableShutdownPrivilege() {
  HANDLE opened = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &opened)) {
    return;
  }
  const UniqueHandle token(opened);
  TOKEN_PRIVILEGES wanted = {.PrivilegeCount = 1};
  wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (!LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &wanted.Privileges[0].Luid)) return;
  AdjustTokenPrivileges(token.get(), FALSE, &wanted, 0, nullptr, nullptr);
}

}  // namespace

std::string WindowsVersionText(const OSVERSIONINFOA& version) {
  // Windows 9x repeats the version in the build number's high word.
  return Format("%s %lu.%02lu.%04d %s", WindowsName(version), version.dwMajorVersion,
                version.dwMinorVersion, LOWORD(version.dwBuildNumber), version.szCSDVersion);
}

std::optional<double> MeasureCpuSpeed() {
  constexpr DWORD kSettleMilliseconds = 10;
  constexpr DWORD kMeasureMilliseconds = 500;
  if (!HasTimeStampCounter()) return std::nullopt;

  // At the highest priority the thread wakes on time.
  const DWORD process_priority = GetPriorityClass(GetCurrentProcess());
  const int thread_priority = GetThreadPriority(GetCurrentThread());
  const ScopeExit restore([&] {
    SetThreadPriority(GetCurrentThread(), thread_priority);
    SetPriorityClass(GetCurrentProcess(), process_priority);
  });
  SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);

  Sleep(kSettleMilliseconds);
  const uint64_t start = __builtin_ia32_rdtsc();
  Sleep(kMeasureMilliseconds);
  const auto cycles = static_cast<uint32_t>(__builtin_ia32_rdtsc() - start);
  return cycles / (kMeasureMilliseconds * 1000.0);
}

void EndWindowsSession(UINT action) {
  EnableShutdownPrivilege();
  ExitWindowsEx(action, 0);
}

}  // namespace tolvex

#include "objects/system/machine/machine.h"

#include <cpuid.h>

#include <cstring>

#include "base/scope.h"
#include "framework/handles.h"
#include "objects/system/machine/windows_version.h"

namespace tolvex {
namespace {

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
  const char* const service_pack = version.szCSDVersion;
  return WindowsVersionText({
      .platform = version.dwPlatformId,
      .major = version.dwMajorVersion,
      .minor = version.dwMinorVersion,
      .build = version.dwBuildNumber,
      .service_pack = std::string(service_pack, strnlen(service_pack, sizeof version.szCSDVersion)),
  });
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

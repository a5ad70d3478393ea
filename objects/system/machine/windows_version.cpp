#include "objects/system/machine/windows_version.h"

#include "base/format.h"

namespace tolvex {
namespace {

const char* WindowsName(const WindowsVersion& version) {
  const uint32_t major = version.major;
  const uint32_t minor = version.minor;
  switch (version.platform) {
    case WindowsVersion::kWin32s:
      return "Windows 32s";
    case WindowsVersion::kWindows9x:
      return minor == 0 ? "Windows 95" : minor == 90 ? "Windows ME" : "Windows 98";
    case WindowsVersion::kWindowsNt:
      if (major == 3 || major == 4) return "Windows NT";
      if (major == 5 && minor == 0) return "Windows 2000";
      if (major == 5 && minor == 1) return "Windows XP";
  }
  return "";
}

}  // namespace

std::string WindowsVersionText(const WindowsVersion& version) {
  // Windows 9x repeats the version in the build number's high word.
  constexpr uint32_t kBuildBits = 0xFFFF;
  return Format("%s %u.%02u.%04u %s", WindowsName(version), version.major, version.minor,
                version.build & kBuildBits, version.service_pack.c_str());
}

}  // namespace tolvex

// The text by which SysInfo names the version of Windows that it runs on.
#pragma once

#include <cstdint>
#include <string>

namespace tolvex {

// What the system tells of itself, in its own numbers.
struct WindowsVersion {
  // The platform ids of the system's version record.
  static constexpr uint32_t kWin32s = 0;
  static constexpr uint32_t kWindows9x = 1;
  static constexpr uint32_t kWindowsNt = 2;

  uint32_t platform = kWindowsNt;
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  std::string service_pack;  // such as "Service Pack 2", or empty
};

// Such as "Windows XP 5.01.2600 Service Pack 2". Only the systems up to XP have names here, and a
// version without one starts with the space.
std::string WindowsVersionText(const WindowsVersion& version);

}  // namespace tolvex

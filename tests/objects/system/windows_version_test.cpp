#include "objects/system/machine/windows_version.h"

#include <doctest/doctest.h>

namespace tolvex {

// The numbers are those that each system reports of itself; Windows 9x repeats the version in the
// high word of its build number.
TEST_CASE("each Windows up to XP is named before its numbers and its service pack") {
  constexpr uint32_t k9x = WindowsVersion::kWindows9x, kNt = WindowsVersion::kWindowsNt;
  const struct {
    WindowsVersion version;
    const char* text;
  } cases[] = {
      {{WindowsVersion::kWin32s, 1, 30, 0, ""}, "Windows 32s 1.30.0000 "},
      {{k9x, 4, 0, 0x0400'03B6, ""}, "Windows 95 4.00.0950 "},
      {{k9x, 4, 10, 0x040A'07CE, ""}, "Windows 98 4.10.1998 "},
      {{k9x, 4, 10, 0x040A'08AE, " A "}, "Windows 98 4.10.2222  A "},
      {{k9x, 4, 90, 0x045A'0BB8, " "}, "Windows ME 4.90.3000  "},
      {{kNt, 3, 51, 1057, "Service Pack 5"}, "Windows NT 3.51.1057 Service Pack 5"},
      {{kNt, 4, 0, 1381, "Service Pack 6"}, "Windows NT 4.00.1381 Service Pack 6"},
      {{kNt, 5, 0, 2195, "Service Pack 4"}, "Windows 2000 5.00.2195 Service Pack 4"},
      {{kNt, 5, 1, 2600, "Service Pack 2"}, "Windows XP 5.01.2600 Service Pack 2"},
      {{kNt, 5, 1, 2600, ""}, "Windows XP 5.01.2600 "},
  };
  for (const auto& [version, text] : cases) CHECK(WindowsVersionText(version) == text);
}

TEST_CASE("a Windows without a name here gives its numbers alone") {
  const struct {
    WindowsVersion version;
    const char* text;
  } cases[] = {
      {{WindowsVersion::kWindowsNt, 5, 2, 3790, "Service Pack 2"}, " 5.02.3790 Service Pack 2"},
      {{WindowsVersion::kWindowsNt, 6, 1, 7601, "Service Pack 1"}, " 6.01.7601 Service Pack 1"},
      {{WindowsVersion::kWindowsNt, 10, 0, 19045, ""}, " 10.00.19045 "},
      {{WindowsVersion::kWindowsNt, 2, 0, 0, ""}, " 2.00.0000 "},
      {{3, 5, 0, 0x1234'5678, ""}, " 5.00.22136 "},  // a platform of no desktop Windows
  };
  for (const auto& [version, text] : cases) CHECK(WindowsVersionText(version) == text);
}

}  // namespace tolvex

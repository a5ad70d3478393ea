// The system libraries that the carried Flash control needs, and that an old Windows may lack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tolvex {

// Four numbers in one, so that versions compare as integers do.
constexpr uint64_t FileVersion(uint64_t major, uint64_t minor, uint64_t build = 0,
                               uint64_t revision = 0) {
  return major << 48 | minor << 32 | build << 16 | revision;
}

std::optional<uint64_t> ReadFileVersion(const std::string& path);

// Supplies, from the executable's resources, those that are missing or too old, into `folder`. It
// asks before it replaces one. False when one of them is still not usable.
bool EnsureSupportLibraries(const std::string& folder);

}  // namespace tolvex

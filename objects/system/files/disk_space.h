// How large a drive is and how much of it is free, in bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tolvex {

struct DiskSpace {
  uint64_t total = 0;
  uint64_t free = 0;
  uint64_t available = 0;  // to this user, whom a quota may leave less than is free
};

std::optional<DiskSpace> DiskSpaceOfRoot(const std::string& root);

}  // namespace tolvex

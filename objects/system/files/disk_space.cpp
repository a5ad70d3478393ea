#include "objects/system/files/disk_space.h"

#include "framework/handles.h"

namespace tolvex {

std::optional<DiskSpace> DiskSpaceOfRoot(const std::string& root) {
  // The first release of Windows 95 counts only in clusters.
  if (const auto get_space = FindExport<decltype(&GetDiskFreeSpaceExA)>(
          GetModuleHandleA("kernel32.dll"), "GetDiskFreeSpaceExA")) {
    ULARGE_INTEGER available, total, free;
    if (!get_space(root.c_str(), &available, &total, &free)) return std::nullopt;
    return DiskSpace{total.QuadPart, free.QuadPart, available.QuadPart};
  }

  DWORD sectors_per_cluster, sector_size, free, total;
  if (!GetDiskFreeSpaceA(root.c_str(), &sectors_per_cluster, &sector_size, &free, &total)) {
    return std::nullopt;
  }
  const uint64_t cluster_size = uint64_t{sectors_per_cluster} * sector_size;
  return DiskSpace{total * cluster_size, free * cluster_size, free * cluster_size};
}

}  // namespace tolvex

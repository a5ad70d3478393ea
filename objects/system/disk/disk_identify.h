// Asks the IDE disks who they are, through the requests that the system's drivers answer.
//
// The controllers' I/O ports are not read directly: that takes a kernel driver, which we do not
// install.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace tolvex {

struct DiskIdentifyRecord {
  std::string model;
  std::string serial;
  std::string revision;
  std::string drive_type;
  int buffer_size = 0;
  int cylinders = 0;
  int heads = 0;
  int sectors = 0;
};

using DiskRecords = std::array<std::optional<DiskIdentifyRecord>, 4>;

struct DeviceRequest {
  std::string device;
  uint32_t control_code = 0;
  Bytes input;
  size_t answer_size = 0;
};

// Sends one request. Gives nothing when the device cannot be opened or refuses.
using DeviceControl = std::function<std::optional<Bytes>(const DeviceRequest&)>;

// By SMART requests or, when no drive answers those, through the SCSI miniport drivers.
DiskRecords ReadAllDrives(const DeviceControl& control);

bool HasAnyDrive(const DiskRecords& records);

}  // namespace tolvex

#include "objects/system/files/drive.h"

#include "base/ascii.h"
#include "base/scope.h"
#include "framework/handles.h"
#include "objects/system/files/disk_space.h"
#include "objects/system/results.h"

namespace tolvex {
namespace {

constexpr int kDriveLetters = 26;

struct Drive : HostInstance {
  explicit Drive(int number) : root{static_cast<char>('A' + number), ':', '\\'} {}
  const std::string root;
};

const char* Root(HostCall& call) {
  return call.self<Drive>().root.c_str();
}

bool IsDrivePresent(int number) {
  return number >= 0 && number < kDriveLetters && GetLogicalDrives() >> number & 1;
}

ScriptValue Construct(HostCall& call) {
  const std::string text = call.ansi(0).value_or("");
  if (text.size() < 2 || text[1] != ':') return Null();
  const int number = ToLowerAscii(text[0]) - 'a';
  return IsDrivePresent(number) ? call.newInstance<Drive>(number) : Null();
}

ScriptValue GetDrives(HostCall& call) {
  const ScriptValue drives = NewArrayValue(call.ctx);
  for (int number = 0; number < kDriveLetters; ++number) {
    if (IsDrivePresent(number)) ArrayAppend(call.ctx, drives, call.newInstance<Drive>(number));
  }
  return drives;
}

template <uint64_t DiskSpace::*kAmount>
ScriptValue GetSpace(HostCall& call) {
  const auto space = DiskSpaceOfRoot(Root(call));
  return space ? Integer((*space).*kAmount) : NaN();
}

ScriptValue GetLetter(HostCall& call) {
  return call.string(std::string_view(Root(call), 1));
}

const char* DriveTypeName(UINT type) {
  switch (type) {
    case DRIVE_NO_ROOT_DIR:
      return "no root dir";
    case DRIVE_REMOVABLE:
      return "removable";
    case DRIVE_FIXED:
      return "fixed";
    case DRIVE_REMOTE:
      return "network";
    case DRIVE_CDROM:
      return "cdrom";
    case DRIVE_RAMDISK:
      return "ram disk";
    default:
      return "unknown";
  }
}

ScriptValue GetType(HostCall& call) {
  return call.string(DriveTypeName(GetDriveTypeA(Root(call))));
}

ScriptValue IsReady(HostCall& call) {
  // The system would ask the user to insert a disk.
  const ScopeExit restore([mode = SetErrorMode(SEM_FAILCRITICALERRORS)] { SetErrorMode(mode); });
  const UniqueHandle root(
      NullIfInvalid(CreateFileA(Root(call), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
  return Boolean(root || GetLastError() != ERROR_NOT_READY);
}

ScriptValue GetRoot(HostCall& call) {
  return call.string(Root(call));
}

struct Volume {
  char label[MAX_PATH + 1];
  char file_system[MAX_PATH + 1];
  DWORD serial_number;
};

std::optional<Volume> ReadVolume(HostCall& call) {
  Volume volume;
  if (!GetVolumeInformationA(Root(call), volume.label, sizeof volume.label, &volume.serial_number,
                             nullptr, nullptr, volume.file_system, sizeof volume.file_system)) {
    return std::nullopt;
  }
  return volume;
}

ScriptValue GetFileSystem(HostCall& call) {
  const auto volume = ReadVolume(call);
  return volume ? call.string(volume->file_system) : Boolean(false);
}

ScriptValue GetSerialNumber(HostCall& call) {
  const auto volume = ReadVolume(call);
  return call.string(volume ? std::to_string(volume->serial_number) : "");
}

ScriptValue GetVolumeName(HostCall& call) {
  const auto volume = ReadVolume(call);
  return call.string(volume ? volume->label : "");
}

void SetVolumeName(HostCall& call) {
  SetVolumeLabelA(Root(call), call.toAnsi(0).c_str());
}

constexpr Member kMembers[] = {
    StaticProperty("drives", GetDrives),
    Property("availableSpace", GetSpace<&DiskSpace::available>),
    Property("freeSpace", GetSpace<&DiskSpace::free>),
    Property("totalSize", GetSpace<&DiskSpace::total>),
    Property("driveLetter", GetLetter),
    Property("driveType", GetType),
    Property("fileSystem", GetFileSystem),
    Property("isReady", IsReady),
    Property("path", GetRoot),
    Property("rootFolder", GetRoot),
    Property("serialNumber", GetSerialNumber),
    Property("volumeName", GetVolumeName, SetVolumeName),
};

constexpr ClassDefinition kClass = {"Drive", kMembers, Construct, Construct, "[Object Drive]"};

}  // namespace

void RegisterDriveScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex

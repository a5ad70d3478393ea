#include "objects/system/disk/disk_info.h"

#include "engine/runtime/host_members.h"
#include "framework/handles.h"
#include "objects/system/disk/disk_identify.h"

namespace tolvex {
namespace {

// The drives are asked once for each engine, unless none of them answered.
struct DiskCache : ClassState {
  DiskRecords records;
};

struct DiskInfo : HostInstance {
  explicit DiskInfo(DiskIdentifyRecord identity) : record(std::move(identity)) {}
  const DiskIdentifyRecord record;
};

std::optional<Bytes> ControlDevice(const DeviceRequest& request) {
  const UniqueHandle device(NullIfInvalid(
      CreateFileA(request.device.c_str(), GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)));
  if (!device) return std::nullopt;
  Bytes input = request.input;
  Bytes answer(request.answer_size);
  // Some drivers report fewer bytes than they wrote, so the whole buffer is the answer.
  DWORD reported = 0;
  if (!DeviceIoControl(device.get(), request.control_code, input.data(), input.size(),
                       answer.data(), answer.size(), &reported, nullptr)) {
    return std::nullopt;
  }
  return answer;
}

ScriptValue Construct(HostCall& call) {
  DiskRecords& records = call.state<DiskCache>().records;
  const int64_t index = call.has(0) ? call.integer(0).value_or(-1) : 0;
  if (index < 0 || index >= std::ssize(records)) return Null();
  if (!HasAnyDrive(records)) records = ReadAllDrives(ControlDevice);
  if (!HasAnyDrive(records)) return Null();
  return call.newInstance<DiskInfo>(records[index].value_or(DiskIdentifyRecord()));
}

template <std::string DiskIdentifyRecord::*kField>
ScriptValue GetText(HostCall& call) {
  return call.string(call.self<DiskInfo>().record.*kField);
}

template <int DiskIdentifyRecord::*kField>
ScriptValue GetNumber(HostCall& call) {
  return Integer(call.self<DiskInfo>().record.*kField);
}

constexpr Member kMembers[] = {
    Property("modelNumber", GetText<&DiskIdentifyRecord::model>),
    Property("serialNumber", GetText<&DiskIdentifyRecord::serial>),
    Property("revisionNumber", GetText<&DiskIdentifyRecord::revision>),
    Property("driveType", GetText<&DiskIdentifyRecord::drive_type>),
    Property("bufferSize", GetNumber<&DiskIdentifyRecord::buffer_size>),
    Property("cylinders", GetNumber<&DiskIdentifyRecord::cylinders>),
    Property("heads", GetNumber<&DiskIdentifyRecord::heads>),
    Property("sectors", GetNumber<&DiskIdentifyRecord::sectors>),
};

constexpr ClassDefinition kClass = {"DiskInfo", kMembers, Construct, Construct};

}  // namespace

void RegisterDiskInfoScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass, std::make_unique<DiskCache>());
}

}  // namespace tolvex

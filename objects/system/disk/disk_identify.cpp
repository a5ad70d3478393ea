#include "objects/system/disk/disk_identify.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/format.h"

namespace tolvex {
namespace {

constexpr uint32_t kSmartGetVersion = 0x74080;
constexpr uint32_t kSmartReceiveDriveData = 0x7C088;
constexpr uint32_t kScsiMiniport = 0x4D008;
constexpr uint32_t kMiniportIdentify = 0x1B0501;

constexpr uint8_t kIdentifyDevice = 0xEC;
constexpr uint8_t kIdentifyPacketDevice = 0xA1;
constexpr uint8_t kSelectMaster = 0xA0;
constexpr uint8_t kSelectSlave = 0xB0;

constexpr uint32_t kVersionSize = 24;         // GETVERSIONINPARAMS
constexpr uint32_t kDeviceMapOffset = 3;      // in there
constexpr uint32_t kCommandSize = 32;         // SENDCMDINPARAMS
constexpr uint32_t kAnswerHeaderSize = 16;    // SENDCMDOUTPARAMS, before its data
constexpr uint32_t kMiniportHeaderSize = 28;  // SRB_IO_CONTROL
constexpr uint32_t kIdentifySize = 512;
constexpr uint32_t kMiniportTimeoutSeconds = 10000;

// Where the identify data keeps what, in 16-bit words.
struct Field {
  size_t first_word;
  size_t word_count = 1;
};
constexpr Field kConfiguration{0}, kCylinders{1}, kHeads{3}, kSectors{6}, kSerial{10, 10},
    kBufferSectors{21}, kRevision{23, 4}, kModel{27, 20};

constexpr int kRemovableBit = 0x80;
constexpr int kFixedBit = 0x40;
constexpr int kSectorSize = 512;

ByteReader FieldReader(ByteSpan identify, Field field) {
  return ByteReader(identify.subspan(2 * field.first_word, 2 * field.word_count));
}

// A text has its first character in the high byte of each word, and is padded with spaces.
std::string CopyIdString(ByteSpan identify, Field field) {
  Bytes characters;
  for (ByteReader reader = FieldReader(identify, field); !reader.atEnd();) {
    AppendBigEndian(characters, reader.u16());
  }
  std::string text(UpToNul(AsText(characters)));
  while (text.size() > 1 && text.ends_with(' ')) text.pop_back();
  return text;
}

DiskIdentifyRecord ReadIdentify(ByteSpan identify) {
  const auto word = [&](Field field) { return FieldReader(identify, field).u16(); };
  return {
      .model = CopyIdString(identify, kModel),
      .serial = CopyIdString(identify, kSerial),
      .revision = CopyIdString(identify, kRevision),
      .drive_type = word(kConfiguration) & kRemovableBit ? "Removable"
                    : word(kConfiguration) & kFixedBit   ? "Fixed"
                                                         : "Unknown",
      .buffer_size = word(kBufferSectors) * kSectorSize,
      .cylinders = word(kCylinders),
      .heads = word(kHeads),
      .sectors = word(kSectors),
  };
}

// The IDE registers that a command sets. The others are zero.
struct Registers {
  uint8_t sector_count = 0;
  uint8_t sector_number = 0;
  uint8_t drive_head = 0;
  uint8_t command = 0;
};

Bytes Command(uint32_t buffer_size, Registers registers, uint8_t drive) {
  Bytes command;
  AppendLittleEndian(command, buffer_size);
  Append(command, Bytes{0, registers.sector_count, registers.sector_number, 0, 0,
                        registers.drive_head, registers.command, 0, drive});
  command.resize(kCommandSize);
  return command;
}

// The part of the answer that starts at `offset`, or nothing when there is no such answer.
std::optional<Bytes> Ask(const DeviceControl& control, const DeviceRequest& request, size_t offset,
                         size_t size) {
  const std::optional<Bytes> answer = control(request);
  if (!answer) return std::nullopt;
  ByteReader reader(*answer);
  reader.skip(offset);
  const ByteSpan part = reader.bytes(size);
  if (!reader.ok()) return std::nullopt;
  return Bytes(part.begin(), part.end());
}

std::optional<DiskIdentifyRecord> ReadDriveBySmart(const DeviceControl& control, uint8_t drive) {
  const std::string device = Format(R"(\\.\PhysicalDrive%d)", drive);
  const auto map = Ask(control, {device, kSmartGetVersion, {}, kVersionSize}, kDeviceMapOffset, 1);
  if (!map || map->front() == 0) return std::nullopt;

  const bool is_packet_device = map->front() >> (drive + 4) & 1;
  const Registers registers = {
      .sector_count = 1,
      .sector_number = 1,
      .drive_head = drive % 2 ? kSelectSlave : kSelectMaster,
      .command = is_packet_device ? kIdentifyPacketDevice : kIdentifyDevice,
  };
  const DeviceRequest request = {device, kSmartReceiveDriveData,
                                 Command(kIdentifySize, registers, drive),
                                 kAnswerHeaderSize + kIdentifySize};
  const auto identify = Ask(control, request, kAnswerHeaderSize, kIdentifySize);
  if (!identify) return std::nullopt;
  return ReadIdentify(*identify);
}

std::optional<DiskIdentifyRecord> ReadDriveByScsi(const DeviceControl& control, uint8_t drive) {
  // The answer's structure ends in one byte of data, which its size includes.
  constexpr uint32_t kPayloadSize = kAnswerHeaderSize + 1 + kIdentifySize;
  Bytes input;
  AppendLittleEndian(input, kMiniportHeaderSize);
  Append(input, AsBytes("SCSIDISK"));
  for (const uint32_t field : {kMiniportTimeoutSeconds, kMiniportIdentify, 0u, kPayloadSize}) {
    AppendLittleEndian(input, field);
  }
  Append(input, Command(0, {.command = kIdentifyDevice}, drive % 2));

  const DeviceRequest request = {Format(R"(\\.\Scsi%d:)", drive / 2), kScsiMiniport, input,
                                 kMiniportHeaderSize + kPayloadSize};
  const auto identify =
      Ask(control, request, kMiniportHeaderSize + kAnswerHeaderSize, kIdentifySize);
  // A driver answers for an empty position too, but without a model.
  if (!identify || FieldReader(*identify, kModel).u8() == 0) return std::nullopt;
  return ReadIdentify(*identify);
}

}  // namespace

DiskRecords ReadAllDrives(const DeviceControl& control) {
  DiskRecords records;
  for (const auto read_drive : {ReadDriveBySmart, ReadDriveByScsi}) {
    for (size_t drive = 0; drive < records.size(); ++drive) {
      records[drive] = read_drive(control, drive);
    }
    if (HasAnyDrive(records)) break;
  }
  return records;
}

bool HasAnyDrive(const DiskRecords& records) {
  return std::ranges::any_of(records, [](const auto& record) { return record.has_value(); });
}

}  // namespace tolvex

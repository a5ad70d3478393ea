/*
 * Runs ReadAllDrives against made-up drives: a callback receives each device request and returns
 * the bytes of an answer, or nullopt for a request that fails. One case answers the SMART
 * requests, the other refuses them and answers only the SCSI miniport ones. Both check the
 * requests that are sent as well as the records made from the answers.
 */
#include "objects/system/disk/disk_identify.h"

#include <doctest/doctest.h>

#include <map>

namespace tolvex {
namespace {

// Words 0 to 46 of an answer to IDENTIFY DEVICE, laid out by hand for an 80 GB disk.
constexpr uint16_t kIdentifyWords[] = {
    0x0c5a, 0x3fff, 0xc837, 0x0010, 0x0000, 0x0000, 0x003f, 0x0000, 0x0000, 0x0000, 0x2020, 0x2020,
    0x2020, 0x2020, 0x2020, 0x2020, 0x354a, 0x5637, 0x4b32, 0x5141, 0x0000, 0x1000, 0x0004, 0x382e,
    0x3031, 0x2020, 0x2020, 0x4844, 0x3830, 0x3020, 0x4154, 0x4120, 0x2020, 0x2020, 0x2020, 0x2020,
    0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020};

// The words start after header_size zero bytes, and zeros fill the answer up to size. The words
// take 94 bytes, so a smaller size than header_size + 94 would cut them off.
Bytes IdentifyAnswer(size_t header_size, size_t size) {
  Bytes answer(header_size);
  for (const uint16_t word : kIdentifyWords) AppendLittleEndian(answer, word);
  answer.resize(size);
  return answer;
}

Bytes Padded(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST_CASE("disks that answer SMART requests are asked by those alone") {
  std::map<std::string, Bytes> commands;
  const DiskRecords records =
      ReadAllDrives([&](const DeviceRequest& request) -> std::optional<Bytes> {
        if (request.control_code == 0x74080) {
          CHECK(request.answer_size == 24);
          // Drive 1 fails here and drive 2 reports no devices, so neither may be sent the identify
          // command.
          if (request.device.ends_with('1')) return std::nullopt;
          // Drive 2 has an empty device map; the others know of a disk at 0 and a CD-ROM at 3.
          return Padded({1, 1, 0, request.device.ends_with('2') ? uint8_t{0} : uint8_t{0x81}}, 24);
        }
        CHECK(request.control_code == 0x7C088);
        CHECK(request.answer_size == 528);
        commands[request.device] = request.input;
        Bytes answer = IdentifyAnswer(16, 528);
        // This is the low byte of word 0, right after the 16 bytes of header. 0xC0 has bit 7 set
        // where the usual 0x5A has not, and the drive counts as removable.
        if (request.device.ends_with('3')) answer[16] = 0xC0;
        return answer;
      });

  // The size has to be checked first, because operator[] below would add an entry for a device
  // that was never asked.
  CHECK(commands.size() == 2);
  CHECK(commands[R"(\\.\PhysicalDrive0)"] ==
        Padded({0, 2, 0, 0, 0, 1, 1, 0, 0, 0xA0, 0xEC, 0, 0}, 32));
  // The CD-ROM is asked with command 0xA1 where the disk gets 0xEC, and the last byte before the
  // padding is the drive's number.
  CHECK(commands[R"(\\.\PhysicalDrive3)"] ==
        Padded({0, 2, 0, 0, 0, 1, 1, 0, 0, 0xB0, 0xA1, 0, 3}, 32));
  const DiskIdentifyRecord& disk = records[0].value();
  // Each word holds two characters, the first in its high byte: 0x4844 is "HD" although its bytes
  // lie in the answer as "DH". Blanks after a text are dropped, but those before the serial number
  // stay.
  CHECK(disk.model == "HD800 ATA");
  CHECK(disk.serial == "            5JV7K2QA");
  CHECK(disk.revision == "8.01");
  CHECK(disk.drive_type == "Fixed");
  // Word 21 is 0x1000, a count of sectors: 4096 * 512 bytes are 2 MB.
  CHECK(disk.buffer_size == 2 * 1024 * 1024);
  CHECK(disk.cylinders == 16383);
  CHECK(disk.heads == 16);
  CHECK(disk.sectors == 63);
  CHECK(records[3].value().drive_type == "Removable");
}

TEST_CASE("otherwise the SCSI miniport drivers are asked") {
  const Bytes second_target =
      Padded({28, 0, 0,    0,    'S',  'C', 'S', 'I', 'D', 'I', 'S',  'K',  0x10, 0x27,
              0,  0, 0x01, 0x05, 0x1B, 0,   0,   0,   0,   0,   0x11, 0x02, 0,    0,
              0,  0, 0,    0,    0,    0,   0,   0,   0,   0,   0xEC, 0,    1},
             60);
  const DiskRecords records =
      ReadAllDrives([&](const DeviceRequest& request) -> std::optional<Bytes> {
        if (request.control_code != 0x4D008) return std::nullopt;
        CHECK(request.answer_size == 557);
        // These 200 bytes hold all the words, yet an answer shorter than the 557 requested must
        // give no record.
        if (request.device != R"(\\.\Scsi1:)") return IdentifyAnswer(44, 200);  // cut short
        // Only target 1 of port 1 has a disk. Its neighbour gets an answer of full length but all
        // zeros, which must not become a record either.
        return request.input == second_target ? IdentifyAnswer(44, 557) : Bytes(557);
      });
  CHECK_FALSE((records[0] || records[1] || records[2]));
  CHECK(records[3].value().model == "HD800 ATA");
}

}  // namespace
}  // namespace tolvex

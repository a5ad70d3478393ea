#include "net/inet/mx_lookup.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/byte_reader.h"

namespace tolvex {
namespace {

constexpr std::string_view kQueryId = "NV";
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kTypeMx = 15;
constexpr uint16_t kClassInternet = 1;

constexpr size_t kMaxLabelLength = 63;
constexpr size_t kMaxNameLength = 255;

// A length byte with both top bits set starts a pointer to the rest of the name.
constexpr uint8_t kPointerBits = 0xC0;

bool IsPointer(uint8_t length) {
  return (length & kPointerBits) == kPointerBits;
}

std::optional<Bytes> MakeMxQuery(std::string_view domain) {
  if (domain.size() > kMaxNameLength) return std::nullopt;
  Bytes query(kQueryId.begin(), kQueryId.end());
  AppendBigEndian(query, kRecursionDesired);
  for (const uint16_t section_size : {1, 0, 0, 0}) AppendBigEndian(query, section_size);
  for (const std::string_view label : SplitAtAny(domain, ".")) {
    if (label.size() > kMaxLabelLength) return std::nullopt;
    query.push_back(static_cast<uint8_t>(label.size()));
    Append(query, AsBytes(label));
  }
  query.push_back(0);
  AppendBigEndian(query, kTypeMx);
  AppendBigEndian(query, kClassInternet);
  return query;
}

void SkipDnsName(ByteReader& reader) {
  while (const uint8_t length = reader.u8()) {
    if (IsPointer(length)) return reader.skip(1);
    reader.skip(length);
  }
}

// A pointer back to a place already read ends the name.
std::optional<std::string> ReadDnsName(ByteSpan message, size_t start) {
  ByteReader reader(message);
  reader.seek(start);
  std::string name;
  std::vector<size_t> visited;
  while (visited.size() < kMaxNameLength && std::ranges::count(visited, reader.position()) == 0) {
    visited.push_back(reader.position());
    const uint8_t length = reader.u8();
    if (length == 0) break;
    if (IsPointer(length)) {
      reader.seek((length & ~kPointerBits) << 8 | reader.u8());
    } else {
      if (!name.empty()) name += '.';
      name += AsText(reader.bytes(length));
    }
  }
  if (!reader.ok()) return std::nullopt;
  return name.substr(0, kMaxNameLength);
}

std::optional<std::string> ReceiveExactly(Transport& transport, size_t size) {
  std::string bytes(size, '\0');
  for (std::span<char> rest = bytes; !rest.empty();) {
    const size_t count = transport.receive(rest);
    if (count == 0) return std::nullopt;
    rest = rest.subspan(count);
  }
  return bytes;
}

}  // namespace

std::vector<MxRecord> ParseMxAnswer(ByteSpan message) {
  ByteReader reader(message);
  reader.skip(4);  // identifier and flags
  const int question_count = reader.bigEndian<uint16_t>();
  const int answer_count = reader.bigEndian<uint16_t>();
  reader.skip(4);  // the sizes of the other two sections
  for (int i = 0; i < question_count && reader.ok(); ++i) {
    SkipDnsName(reader);
    reader.skip(4);  // type and class
  }

  std::vector<MxRecord> records;
  for (int i = 0; i < answer_count; ++i) {
    SkipDnsName(reader);
    const uint16_t type = reader.bigEndian<uint16_t>();
    reader.skip(6);  // class and time to live
    const uint16_t data_size = reader.bigEndian<uint16_t>();
    const size_t data_start = reader.position();
    ByteReader data(reader.bytes(data_size));
    if (!reader.ok()) break;
    if (type != kTypeMx) continue;

    const int preference = data.bigEndian<uint16_t>();
    if (data.atEnd()) continue;
    if (auto name = ReadDnsName(message, data_start + data.position())) {
      records.push_back({preference, std::move(*name)});
    }
  }
  return records;
}

// Over TCP each message follows its length.
std::vector<MxRecord> LookupMx(Transport& server, std::string_view domain) {
  const auto query = MakeMxQuery(domain);
  if (!query) return {};
  Bytes request;
  AppendBigEndian(request, static_cast<uint16_t>(query->size()));
  Append(request, *query);
  if (!SendAll(server, AsText(request))) return {};

  const auto length = ReceiveExactly(server, sizeof(uint16_t));
  if (!length) return {};
  const auto answer = ReceiveExactly(server, ByteReader(AsBytes(*length)).bigEndian<uint16_t>());
  if (!answer) return {};
  return ParseMxAnswer(AsBytes(*answer));
}

}  // namespace tolvex

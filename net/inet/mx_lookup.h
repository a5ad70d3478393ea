// Asking a DNS server over TCP for a domain's mail exchangers (RFC 1035).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "net/transport.h"

namespace tolvex {

struct MxRecord {
  int preference;
  std::string name;  // at most 255 characters

  bool operator==(const MxRecord&) const = default;
};

// The MX records among the answers, in their order, as far as the message is whole.
std::vector<MxRecord> ParseMxAnswer(ByteSpan message);

// Empty when the domain is no valid name, or on any failure.
std::vector<MxRecord> LookupMx(Transport& server, std::string_view domain);

}  // namespace tolvex

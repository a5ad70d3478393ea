// The MD5 message digest (RFC 1321).
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace tolvex {

using Md5Digest = std::array<uint8_t, 16>;

// A new context has hashed nothing.
struct Md5Context {
  std::array<uint32_t, 4> state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  uint64_t byte_count = 0;
  std::array<uint8_t, 64> block = {};  // holds the last byte_count % 64 bytes
};

void Md5Update(Md5Context& context, ByteSpan bytes);

// Leaves the context all zeros, as it may have held a password.
Md5Digest Md5Final(Md5Context& context);

Md5Digest Md5OfBuffer(ByteSpan bytes);

// From the file's position to its end, or nothing when a read fails.
std::optional<Md5Digest> Md5OfFile(std::FILE* file);

// 32 lower-case digits.
std::string Md5ToHex(const Md5Digest& digest);

}  // namespace tolvex

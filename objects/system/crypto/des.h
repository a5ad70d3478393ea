// DES (FIPS 46-3) and triple DES with three keys (NIST SP 800-67), one block at a time.
// The lowest bit of each key byte is a parity bit, which has no effect on any result.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tolvex {

using DesBlock = std::array<uint8_t, 8>;
using TripleDesKey = std::array<uint8_t, 24>;

// The 48-bit key of each round.
using DesKeySchedule = std::array<uint64_t, 16>;
using Des3KeySchedule = std::array<DesKeySchedule, 3>;

enum class CipherDirection { kDecrypt, kEncrypt };

DesKeySchedule DesSetKey(std::span<const uint8_t, 8> key);
DesBlock DesCryptBlock(const DesBlock& input, const DesKeySchedule& schedule,
                       CipherDirection direction);

Des3KeySchedule Des3SetKey(const TripleDesKey& key);
DesBlock Des3CryptBlock(const DesBlock& input, const Des3KeySchedule& schedules,
                        CipherDirection direction);

}  // namespace tolvex

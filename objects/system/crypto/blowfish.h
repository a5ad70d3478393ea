// The Blowfish block cipher, on the two 32-bit halves of a block.
#pragma once

#include <array>

#include "base/bytes.h"

namespace tolvex {

struct BlowfishContext {
  std::array<uint32_t, 18> p_array;
  std::array<std::array<uint32_t, 256>, 4> s_boxes;
};

// What every key schedule starts from: the hexadecimal digits of pi's fraction.
extern const BlowfishContext kBlowfishInitialState;

// The key has 1 to 56 bytes.
BlowfishContext BlowfishSetKey(ByteSpan key);

void BlowfishEncryptBlock(const BlowfishContext& context, uint32_t& left, uint32_t& right);
void BlowfishDecryptBlock(const BlowfishContext& context, uint32_t& left, uint32_t& right);

}  // namespace tolvex

#include "objects/system/crypto/blowfish.h"

#include <utility>

namespace tolvex {
namespace {

constexpr int kRounds = 16;

uint32_t RoundFunction(const BlowfishContext& context, uint32_t half) {
  const auto& s = context.s_boxes;
  return ((s[0][half >> 24] + s[1][half >> 16 & 0xFF]) ^ s[2][half >> 8 & 0xFF]) +
         s[3][half & 0xFF];
}

// Decryption is encryption with the subkeys taken in reverse.
void RunRounds(const BlowfishContext& context, auto subkeys, uint32_t& left, uint32_t& right) {
  for (int round = 0; round < kRounds; ++round) {
    left ^= subkeys[round];
    right ^= RoundFunction(context, left);
    std::swap(left, right);
  }
  left ^= subkeys[kRounds];
  right ^= subkeys[kRounds + 1];
  std::swap(left, right);
}

}  // namespace

BlowfishContext BlowfishSetKey(ByteSpan key) {
  BlowfishContext context = kBlowfishInitialState;
  size_t next_byte = 0;
  for (uint32_t& subkey : context.p_array) {
    for (const int shift : {24, 16, 8, 0}) {
      subkey ^= uint32_t{key[next_byte++ % key.size()]} << shift;
    }
  }

  uint32_t left = 0, right = 0;
  const auto refill = [&](std::span<uint32_t> words) {
    for (size_t i = 0; i < words.size(); i += 2) {
      BlowfishEncryptBlock(context, left, right);
      words[i] = left;
      words[i + 1] = right;
    }
  };
  refill(context.p_array);
  for (auto& box : context.s_boxes) refill(box);
  return context;
}

void BlowfishEncryptBlock(const BlowfishContext& context, uint32_t& left, uint32_t& right) {
  RunRounds(context, context.p_array.begin(), left, right);
}

void BlowfishDecryptBlock(const BlowfishContext& context, uint32_t& left, uint32_t& right) {
  RunRounds(context, context.p_array.rbegin(), left, right);
}

}  // namespace tolvex

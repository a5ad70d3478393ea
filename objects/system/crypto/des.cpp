#include "objects/system/crypto/des.h"

#include <bit>

#include "base/byte_reader.h"

namespace tolvex {
namespace {

// The standard's tables, in its layout. It numbers bits from 1, the most significant first.
// clang-format off
constexpr uint8_t kInitialPermutation[] = {
    58, 50, 42, 34, 26, 18, 10, 2,   60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6,   64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17,  9, 1,   59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5,   63, 55, 47, 39, 31, 23, 15, 7};

constexpr uint8_t kRoundPermutation[] = {
    16,  7, 20, 21, 29, 12, 28, 17,    1, 15, 23, 26,  5, 18, 31, 10,
     2,  8, 24, 14, 32, 27,  3,  9,   19, 13, 30,  6, 22, 11,  4, 25};

constexpr uint8_t kPermutedChoice1[] = {
    57, 49, 41, 33, 25, 17,  9,    1, 58, 50, 42, 34, 26, 18,
    10,  2, 59, 51, 43, 35, 27,   19, 11,  3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15,    7, 62, 54, 46, 38, 30, 22,
    14,  6, 61, 53, 45, 37, 29,   21, 13,  5, 28, 20, 12,  4};

constexpr uint8_t kPermutedChoice2[] = {
    14, 17, 11, 24,  1,  5,    3, 28, 15,  6, 21, 10,
    23, 19, 12,  4, 26,  8,   16,  7, 27, 20, 13,  2,
    41, 52, 31, 37, 47, 55,   30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53,   46, 42, 50, 36, 29, 32};

constexpr uint8_t kKeyRotations[] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr uint8_t kSBoxes[8][4][16] = {
    {{14,  4, 13,  1,  2, 15, 11,  8,  3, 10,  6, 12,  5,  9,  0,  7},
     { 0, 15,  7,  4, 14,  2, 13,  1, 10,  6, 12, 11,  9,  5,  3,  8},
     { 4,  1, 14,  8, 13,  6,  2, 11, 15, 12,  9,  7,  3, 10,  5,  0},
     {15, 12,  8,  2,  4,  9,  1,  7,  5, 11,  3, 14, 10,  0,  6, 13}},
    {{15,  1,  8, 14,  6, 11,  3,  4,  9,  7,  2, 13, 12,  0,  5, 10},
     { 3, 13,  4,  7, 15,  2,  8, 14, 12,  0,  1, 10,  6,  9, 11,  5},
     { 0, 14,  7, 11, 10,  4, 13,  1,  5,  8, 12,  6,  9,  3,  2, 15},
     {13,  8, 10,  1,  3, 15,  4,  2, 11,  6,  7, 12,  0,  5, 14,  9}},
    {{10,  0,  9, 14,  6,  3, 15,  5,  1, 13, 12,  7, 11,  4,  2,  8},
     {13,  7,  0,  9,  3,  4,  6, 10,  2,  8,  5, 14, 12, 11, 15,  1},
     {13,  6,  4,  9,  8, 15,  3,  0, 11,  1,  2, 12,  5, 10, 14,  7},
     { 1, 10, 13,  0,  6,  9,  8,  7,  4, 15, 14,  3, 11,  5,  2, 12}},
    {{ 7, 13, 14,  3,  0,  6,  9, 10,  1,  2,  8,  5, 11, 12,  4, 15},
     {13,  8, 11,  5,  6, 15,  0,  3,  4,  7,  2, 12,  1, 10, 14,  9},
     {10,  6,  9,  0, 12, 11,  7, 13, 15,  1,  3, 14,  5,  2,  8,  4},
     { 3, 15,  0,  6, 10,  1, 13,  8,  9,  4,  5, 11, 12,  7,  2, 14}},
    {{ 2, 12,  4,  1,  7, 10, 11,  6,  8,  5,  3, 15, 13,  0, 14,  9},
     {14, 11,  2, 12,  4,  7, 13,  1,  5,  0, 15, 10,  3,  9,  8,  6},
     { 4,  2,  1, 11, 10, 13,  7,  8, 15,  9, 12,  5,  6,  3,  0, 14},
     {11,  8, 12,  7,  1, 14,  2, 13,  6, 15,  0,  9, 10,  4,  5,  3}},
    {{12,  1, 10, 15,  9,  2,  6,  8,  0, 13,  3,  4, 14,  7,  5, 11},
     {10, 15,  4,  2,  7, 12,  9,  5,  6,  1, 13, 14,  0, 11,  3,  8},
     { 9, 14, 15,  5,  2,  8, 12,  3,  7,  0,  4, 10,  1, 13, 11,  6},
     { 4,  3,  2, 12,  9,  5, 15, 10, 11, 14,  1,  7,  6,  0,  8, 13}},
    {{ 4, 11,  2, 14, 15,  0,  8, 13,  3, 12,  9,  7,  5, 10,  6,  1},
     {13,  0, 11,  7,  4,  9,  1, 10, 14,  3,  5, 12,  2, 15,  8,  6},
     { 1,  4, 11, 13, 12,  3,  7, 14, 10, 15,  6,  8,  0,  5,  9,  2},
     { 6, 11, 13,  8,  1,  4, 10,  7,  9,  5,  0, 15, 14,  2,  3, 12}},
    {{13,  2,  8,  4,  6, 15, 11,  1, 10,  9,  3, 14,  5,  0, 12,  7},
     { 1, 15, 13,  8, 10,  3,  7,  4, 12,  5,  6, 11,  0, 14,  9,  2},
     { 7, 11,  4,  1,  9, 12, 14,  2,  0,  6, 10, 13, 15,  3,  5,  8},
     { 2,  1, 14,  7,  4, 10,  8, 13, 15, 12,  9,  0,  3,  5,  6, 11}}};
// clang-format on

constexpr auto kFinalPermutation = [] {
  std::array<uint8_t, 64> inverse = {};
  for (uint8_t i = 0; i < 64; ++i) inverse[kInitialPermutation[i] - 1] = i + 1;
  return inverse;
}();

// The bits that the table picks from an input of `width` bits.
constexpr uint64_t Permute(uint64_t input, int width, std::span<const uint8_t> table) {
  uint64_t output = 0;
  for (const uint8_t position : table) output = output << 1 | (input >> (width - position) & 1);
  return output;
}

// Each S-box's answer to its six bits, already at the places where the round's permutation puts it.
constexpr auto kPermutedSBoxes = [] {
  std::array<std::array<uint32_t, 64>, 8> boxes = {};
  for (int box = 0; box < 8; ++box) {
    for (int bits = 0; bits < 64; ++bits) {
      const uint32_t answer = kSBoxes[box][(bits >> 4 & 2) | (bits & 1)][bits >> 1 & 15];
      boxes[box][bits] = Permute(answer << (28 - 4 * box), 32, kRoundPermutation);
    }
  }
  return boxes;
}();

uint32_t RoundFunction(uint32_t half, uint64_t round_key) {
  uint32_t output = 0;
  for (int box = 0; box < 8; ++box) {
    // The expansion gives each box its own four bits and the neighbour on either side.
    const uint32_t expanded = std::rotl(half, 4 * box + 5);
    output |= kPermutedSBoxes[box][(expanded ^ round_key >> (42 - 6 * box)) & 63];
  }
  return output;
}

uint64_t Rotate28(uint64_t half, int count) {
  return (half << count | half >> (28 - count)) & 0xFFFFFFF;
}

}  // namespace

DesKeySchedule DesSetKey(std::span<const uint8_t, 8> key) {
  const uint64_t chosen = Permute(ByteReader(key).bigEndian<uint64_t>(), 64, kPermutedChoice1);
  uint64_t left = chosen >> 28;
  uint64_t right = chosen & 0xFFFFFFF;
  DesKeySchedule schedule;
  for (size_t round = 0; round < schedule.size(); ++round) {
    left = Rotate28(left, kKeyRotations[round]);
    right = Rotate28(right, kKeyRotations[round]);
    schedule[round] = Permute(left << 28 | right, 56, kPermutedChoice2);
  }
  return schedule;
}

DesBlock DesCryptBlock(const DesBlock& input, const DesKeySchedule& schedule,
                       CipherDirection direction) {
  const uint64_t block = Permute(ByteReader(input).bigEndian<uint64_t>(), 64, kInitialPermutation);
  uint32_t left = block >> 32;
  uint32_t right = static_cast<uint32_t>(block);
  for (int round = 0; round < 16; ++round) {
    left ^=
        RoundFunction(right, schedule[direction == CipherDirection::kEncrypt ? round : 15 - round]);
    std::swap(left, right);
  }
  const uint64_t result = Permute(uint64_t{right} << 32 | left, 64, kFinalPermutation);
  DesBlock output;
  for (int i = 0; i < 8; ++i) output[i] = static_cast<uint8_t>(result >> (56 - 8 * i));
  return output;
}

Des3KeySchedule Des3SetKey(const TripleDesKey& key) {
  const std::span bytes(key);
  return {DesSetKey(bytes.first<8>()), DesSetKey(bytes.subspan<8, 8>()),
          DesSetKey(bytes.last<8>())};
}

DesBlock Des3CryptBlock(const DesBlock& input, const Des3KeySchedule& schedules,
                        CipherDirection direction) {
  using enum CipherDirection;
  const bool encrypt = direction == kEncrypt;
  DesBlock block = DesCryptBlock(input, schedules[encrypt ? 0 : 2], direction);
  block = DesCryptBlock(block, schedules[1], encrypt ? kDecrypt : kEncrypt);
  return DesCryptBlock(block, schedules[encrypt ? 2 : 0], direction);
}

}  // namespace tolvex

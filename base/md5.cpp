/*
 * Computes MD5 digests piece by piece. Md5Update gathers bytes in the context's block and runs
 * Md5Transform whenever it is full; Md5Final sends the padding the same way and then reads the
 * digest out of the state. The byte count serves both as the fill level of the block and as the
 * message length. A finished context cannot hash again until a new one is assigned to it.
 */
#include "base/md5.h"

#include <algorithm>
#include <bit>

#include "base/byte_reader.h"
#include "base/format.h"

namespace tolvex {
namespace {

constexpr size_t kBlockSize = 64;

// The whole part of 2^32 * |sin(step + 1)|.
constexpr uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

// A row for each round of 16 steps, in which the four columns take turns.
constexpr int kRotations[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

void Md5Transform(Md5Context& context) {
  uint32_t words[16];
  ByteReader reader(context.block);
  for (uint32_t& word : words) word = reader.u32();

  uint32_t a = context.state[0], b = context.state[1], c = context.state[2], d = context.state[3];
  // The variables move along by one place each step, so the same code serves all 64. Step 17, for
  // one, uses word (5 * 17 + 1) % 16 = 6 and rotates by 9.
  const auto mix = [&](int step, uint32_t function, int word) {
    const uint32_t sum = a + function + kSines[step] + words[word % 16];
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kRotations[step / 16][step % 4]);
  };
  for (int i = 0; i < 16; ++i) mix(i, (b & c) | (~b & d), i);
  for (int i = 16; i < 32; ++i) mix(i, (b & d) | (c & ~d), 5 * i + 1);
  for (int i = 32; i < 48; ++i) mix(i, b ^ c ^ d, 3 * i + 5);
  for (int i = 48; i < 64; ++i) mix(i, c ^ (b | ~d), 7 * i);

  context.state[0] += a;
  context.state[1] += b;
  context.state[2] += c;
  context.state[3] += d;
}

}  // namespace

void Md5Update(Md5Context& context, ByteSpan bytes) {
  for (ByteReader reader(bytes); !reader.atEnd();) {
    // With 60 bytes held and 10 arriving, 4 complete the block and are hashed, and the next turn
    // puts 6 at its start.
    const size_t filled = context.byte_count % kBlockSize;
    const ByteSpan piece = reader.bytesUpTo(kBlockSize - filled);
    std::ranges::copy(piece, context.block.begin() + filled);
    context.byte_count += piece.size();
    if (filled + piece.size() == kBlockSize) Md5Transform(context);
  }
}

Md5Digest Md5Final(Md5Context& context) {
  // Taken before the padding, which Md5Update adds to the byte count.
  const uint64_t bit_count = context.byte_count * 8;
  Bytes trailer = {0x80};
  // Zeros fill up to the last 8 bytes of a block. A message of 3 bytes gets 52 of them; one of 56
  // gets 63 and so runs into another block.
  while ((context.byte_count + trailer.size() + sizeof bit_count) % kBlockSize != 0) {
    trailer.push_back(0);
  }
  AppendLittleEndian(trailer, bit_count);
  Md5Update(context, trailer);

  Md5Digest digest;
  for (size_t i = 0; i < digest.size(); ++i) {
    // Low byte first: a state word 0x67452301 gives 01 23 45 67.
    digest[i] = static_cast<uint8_t>(context.state[i / 4] >> (8 * (i % 4)));
  }
  // The state must be named here, since its default is the starting values and not zero.
  context = {.state = {}};
  return digest;
}

Md5Digest Md5OfBuffer(ByteSpan bytes) {
  Md5Context context;
  Md5Update(context, bytes);
  return Md5Final(context);
}

std::optional<Md5Digest> Md5OfFile(std::FILE* file) {
  Md5Context context;
  uint8_t piece[4096];
  while (const size_t count = std::fread(piece, 1, sizeof piece, file)) {
    Md5Update(context, {piece, count});
  }
  if (std::ferror(file)) return std::nullopt;
  return Md5Final(context);
}

std::string Md5ToHex(const Md5Digest& digest) {
  std::string text;
  for (const uint8_t byte : digest) text += Format("%02x", byte);
  return text;
}

}  // namespace tolvex

#include "objects/system/crypto/text_cipher.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/md5.h"
#include "base/text_codecs/base64.h"
#include "build_settings.h"
#include "objects/system/crypto/blowfish.h"
#include "objects/system/crypto/des.h"

namespace tolvex {
namespace {

using enum CipherDirection;

constexpr size_t kBlockSize = 8;

// The next block of the input, filled up with zeros where that ends.
DesBlock NextBlock(ByteReader& reader) {
  DesBlock block = {};
  std::ranges::copy(reader.bytesUpTo(kBlockSize), block.begin());
  return block;
}

Bytes TripleDesBlocks(const TripleDesKey& key, ByteSpan input, CipherDirection direction) {
  const Des3KeySchedule schedules = Des3SetKey(key);
  Bytes output;
  for (ByteReader reader(input); !reader.atEnd();) {
    Append(output, Des3CryptBlock(NextBlock(reader), schedules, direction));
  }
  return output;
}

// The halves of a block are little-endian here, where the cipher's own vectors are big-endian.
Bytes BlowfishBlocks(ByteSpan key, ByteSpan input, CipherDirection direction) {
  const BlowfishContext context = BlowfishSetKey(key);
  const auto crypt = direction == kEncrypt ? BlowfishEncryptBlock : BlowfishDecryptBlock;
  Bytes output;
  for (ByteReader reader(input); !reader.atEnd();) {
    const DesBlock block = NextBlock(reader);
    ByteReader halves(block);
    uint32_t left = halves.u32();
    uint32_t right = halves.u32();
    crypt(context, left, right);
    AppendLittleEndian(output, left);
    AppendLittleEndian(output, right);
  }
  return output;
}

uint8_t ReverseBits(uint8_t byte) {
  uint8_t reversed = 0;
  for (int bit = 0; bit < 8; ++bit) reversed = reversed << 1 | (byte >> bit & 1);
  return reversed;
}

// Eight bytes of the text go in forwards, the next eight backwards with their bits reversed too.
DesBlock FoldKey8(ByteSpan text) {
  DesBlock fold = {};
  for (size_t i = 0; i < text.size(); ++i) {
    if (i % 16 < 8) {
      fold[i % 8] ^= text[i] << 1;
    } else {
      fold[7 - i % 8] ^= ReverseBits(text[i]);
    }
  }
  return fold;
}

TripleDesKey DeriveDesKey(ByteSpan password) {
  TripleDesKey key;
  const auto after_digest = std::ranges::copy(Md5OfBuffer(password), key.begin()).out;
  std::ranges::copy(FoldKey8(password), after_digest);
  return key;
}

Bytes KeyedDigest(ByteSpan bytes) {
  return TripleDesBlocks(kDigestKey, Md5OfBuffer(bytes), kEncrypt);
}

// 56 bytes, the longest key that Blowfish takes.
Bytes BlowfishKeyMaterial(ByteSpan password) {
  const DesBlock fold = FoldKey8(password);
  Bytes key;
  Append(key, Md5OfBuffer(fold));
  Append(key, Md5OfBuffer(password));
  Append(key, KeyedDigest(password));
  Append(key, fold);
  return key;
}

std::string WithoutPadding(ByteSpan decrypted) {
  return std::string(UpToNul(AsText(decrypted)));
}

}  // namespace

std::string BlowfishEncodeText(std::string_view password, std::string_view text) {
  const Bytes key = BlowfishKeyMaterial(AsBytes(password));
  return Base64Encode(BlowfishBlocks(key, AsBytes(text), kEncrypt));
}

std::string BlowfishDecodeText(std::string_view password, std::string_view base64) {
  const Bytes key = BlowfishKeyMaterial(AsBytes(password));
  return WithoutPadding(BlowfishBlocks(key, Base64Decode(base64), kDecrypt));
}

std::string TripleDesEncodeText(std::string_view password, std::string_view text) {
  const TripleDesKey key = DeriveDesKey(AsBytes(password));
  return Base64Encode(TripleDesBlocks(key, AsBytes(text), kEncrypt));
}

std::string TripleDesDecodeText(std::string_view password, std::string_view base64) {
  const TripleDesKey key = DeriveDesKey(AsBytes(password));
  return WithoutPadding(TripleDesBlocks(key, Base64Decode(base64), kDecrypt));
}

}  // namespace tolvex

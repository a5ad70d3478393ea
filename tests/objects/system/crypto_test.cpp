/*
 * Holds the DES, triple DES and Blowfish functions to fixed vectors, in both directions. The block
 * cases turn hex digits into bytes, set up a key and compare single blocks of 8 bytes. The text
 * cases go a level higher, from a password and a text to base64 and back, and cover padding and
 * truncated input.
 */
#include <doctest/doctest.h>

#include "objects/system/crypto/blowfish.h"
#include "objects/system/crypto/des.h"
#include "objects/system/crypto/text_cipher.h"

namespace tolvex {
namespace {

using enum CipherDirection;

// The digits must number at least 2 * kSize: past their end std::stoi gets an empty text and
// throws, which fails the test. Digits beyond that are ignored. The default of 8 bytes fits a DES
// block as well as a DES key.
template <size_t kSize = 8>
std::array<uint8_t, kSize> Hex(const std::string& digits) {
  std::array<uint8_t, kSize> bytes;
  for (size_t i = 0; i < kSize; ++i) bytes[i] = std::stoi(digits.substr(2 * i, 2), nullptr, 16);
  return bytes;
}

struct Vector {
  const char *key, *plain, *cipher;
};

TEST_CASE("DES gives the published vectors, whatever the key's parity") {
  // The second and third keys differ only in the lowest bit of each byte, the parity bit, so both
  // must give the same ciphertext.
  const Vector vectors[] = {
      {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},  // FIPS 81
      {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},  // NIST SP 800-17
      {"0000000000000000", "8000000000000000", "95F8A5E5DD31D900"},
      {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
  };
  for (const auto& [key, plain, cipher] : vectors) {
    CHECK(DesCryptBlock(Hex(plain), DesSetKey(Hex(key)), kEncrypt) == Hex(cipher));
    CHECK(DesCryptBlock(Hex(cipher), DesSetKey(Hex(key)), kDecrypt) == Hex(plain));
  }
}

TEST_CASE("DES passes Rivest's iterated test, which finds any single wrong table entry") {
  DesBlock block = Hex("9474B8E8C73BCA7D");
  // Each round's block is both the key and the input of the next, so one wrong bit spreads through
  // the later rounds. Even rounds encrypt and odd ones decrypt.
  for (int i = 0; i < 16; ++i)
    block = DesCryptBlock(block, DesSetKey(block), i % 2 ? kDecrypt : kEncrypt);
  CHECK(block == Hex("1B1A2DDB4C642438"));
}

TEST_CASE("triple DES gives the example of NIST SP 800-67") {
  // The 48 digits are three DES keys of 8 bytes, one after the other.
  const auto schedules = Des3SetKey(Hex<24>("0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123"));
  for (const auto& [plain, cipher] : {std::pair{"5468652071756663", "A826FD8CE53B855F"},
                                      {"6B2062726F776E20", "CCE21C8112256FE6"},
                                      {"666F78206A756D70", "68D5C05DD9B6B900"}}) {
    CHECK(Des3CryptBlock(Hex(plain), schedules, kEncrypt) == Hex(cipher));
    CHECK(Des3CryptBlock(Hex(cipher), schedules, kDecrypt) == Hex(plain));
  }
}

TEST_CASE("Blowfish gives the published vectors") {
  const struct {
    const char* key;
    uint64_t plain, cipher;
  } vectors[] = {
      {"0000000000000000", 0x0000000000000000, 0x4EF997456198DD78},
      {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF, 0x51866FD5B85ECB8A},
      {"FEDCBA9876543210", 0x0123456789ABCDEF, 0x0ACEAB0FC6A0A28D},
  };
  for (const auto& [key, plain, cipher] : vectors) {
    const BlowfishContext context = BlowfishSetKey(Hex(key));
    // The upper 32 bits are the left half: 0x0123456789ABCDEF splits into 0x01234567 and
    // 0x89ABCDEF.
    uint32_t left = plain >> 32, right = static_cast<uint32_t>(plain);
    BlowfishEncryptBlock(context, left, right);
    CHECK((uint64_t{left} << 32 | right) == cipher);
    // Both calls work in place, so this one starts from the ciphertext that the encryption left in
    // the halves.
    BlowfishDecryptBlock(context, left, right);
    CHECK((uint64_t{left} << 32 | right) == plain);
  }
}

// Worked out with OpenSSL's MD5, DES-EDE3 and Blowfish, under the default DigestKey.
TEST_CASE("texts under a password give the ciphertexts that are stored out there") {
  // An empty text gives no block at all, and the 8 bytes of the second text fill one block with no
  // padding block after it. The 9 bytes of "nine more" take two blocks, and decoding must drop the
  // padding again.
  const struct {
    const char *password, *text, *blowfish, *triple_des;
  } cases[] = {
      {"secret", "", "", ""},
      {"secret", "8 bytes!", "Tt1HX/NTsbY=", "hS4OYse2C9c="},
      {"", "nine more", "tE5PsvSyKhkfxXozdHnPtA==", "85nlVPYFWwWBMHtSRQf4Ew=="},
      {"a p\xE4ssword of more than sixteen bytes", "caf\xE9 au lait, twice over",
       "6/2xN0WW0aHwik0avKW2Bpfg68446kBd", "r7x+TrAjHLcUaPsERo06ow8OaYKNp487"},
  };
  for (const auto& [password, text, blowfish, triple_des] : cases) {
    CHECK(BlowfishEncodeText(password, text) == blowfish);
    CHECK(BlowfishDecodeText(password, blowfish) == text);
    CHECK(TripleDesEncodeText(password, text) == triple_des);
    CHECK(TripleDesDecodeText(password, triple_des) == text);
  }
}

TEST_CASE("a ciphertext that is cut short keeps its whole blocks") {
  // The 14 base64 digits carry 84 bits, so 10 whole bytes: one block of 8 and 2 bytes over. Only
  // the text of the whole block is checked, and what follows it is left open.
  CHECK(BlowfishDecodeText("", "tE5PsvSyKhkfxX").starts_with("nine mor"));
  CHECK(TripleDesDecodeText("", "85nlVPYFWwWBMH").starts_with("nine mor"));
}

}  // namespace
}  // namespace tolvex

/*
 * Runs known texts through the one-call digest and through a context that is fed one byte at a
 * time, and expects the same hex text from both. The second way makes the context carry a partly
 * filled block from call to call.
 */
#include "base/md5.h"

#include <doctest/doctest.h>

#include <string>
#include <utility>

namespace tolvex {
namespace {

TEST_CASE("MD5 gives the digests of RFC 1321, whole or a byte at a time") {
  const std::pair<std::string, std::string> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // From md5sum: the last length whose padding fits its block, and the first whose does not.
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
  };
  for (const auto& [text, digest] : vectors) {
    CHECK(Md5ToHex(Md5OfBuffer(AsBytes(text))) == digest);
    Md5Context context;
    // The 80-character text passes the 64-byte block size, so here a block must be completed and a
    // new one begun between two updates.
    for (const char& c : text) Md5Update(context, AsBytes({&c, 1}));
    CHECK(Md5ToHex(Md5Final(context)) == digest);
  }
}

}  // namespace
}  // namespace tolvex

#include "objects/system/files/wildcard.h"

#include <doctest/doctest.h>

namespace tolvex {

TEST_CASE("a name matches when one of the patterns covers all of it") {
  for (const char16_t* patterns : {u"*", u"*.txt", u"a.?.txt**", u"*.t*t", u"*.TXT;*.txt;"}) {
    CHECK(MatchesAnyPattern(u"a.t.txt", patterns));
  }
  for (const char16_t* patterns : {u"", u"*.TXT", u"*.t", u"a.t.txt?", u"*.doc;;*"}) {
    CHECK_FALSE(MatchesAnyPattern(u"a.t.txt", patterns));
  }
}

}  // namespace tolvex

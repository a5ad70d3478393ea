#include "objects/app/application/command_line.h"

#include <doctest/doctest.h>

using namespace tolvex;

TEST_CASE("a command line is split at blanks and quotes, after the program's path") {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {R"(C:\p.exe)", {}},
      {R"("C:\my files\p.exe)", {}},
      {R"(p "" '' )", {}},
      {R"("C:\my files\p.exe" "a b" 'c' d)", {"a b", "c", "d"}},
      {"p \t a\tb  c", {"a\tb", "c"}},
      {R"(p "it's"x a"b c" 'open end)", {"it's", "x", "a\"b", "c\"", "open end"}},
      {R"(p "C:\dir\" e)", {"C:\\dir\\", "e"}},
  };
  for (const auto& test : cases) {
    CAPTURE(test.first);
    CHECK(CommandLineItems(test.first) == test.second);
  }
}

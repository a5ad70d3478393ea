/*
 * Checks how numbers and texts are turned into what a data file stores, and that reading them
 * gives the same value back. A text is split into a line for the value and, where that line can't
 * hold everything, a base64 copy of the whole. ReadBack plays the part of the system's reader
 * between writing and reading, so the quotes that protect a line are tested with their removal.
 */
#include "objects/system/registry/data_file_text.h"

#include <doctest/doctest.h>

#include <cmath>
#include <limits>

namespace tolvex {
namespace {

// The profile functions' reading of a value: blanks off both ends, then one pair of quotes when
// the value begins and ends with the same kind.
std::string ReadBack(std::string_view value) {
  const size_t first = value.find_first_not_of(" \t");
  // A value of nothing but blanks ends here, since substr would throw at npos.
  if (first == value.npos) return "";
  value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
  // A lone quote is its own front and back, so without the size check it would be taken for a pair
  // and lost. Only one pair goes: ""quoted"" reads back as "quoted".
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return std::string(quoted ? value.substr(1, value.size() - 2) : value);
}

}  // namespace

// The texts are Python's "%.*g", with the fewest digits from six on that give the number back.
TEST_CASE("a number is written with the fewest digits from six on that give it back") {
  const struct {
    double number;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {100, "100"},
      {123456, "123456"},
      {1234567, "1234567"},
      {9007199254740992, "9007199254740992"},
      {1e21, "1e+21"},
      {5e-324, "4.94066e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const auto& test : cases) {
    CAPTURE(test.text);
    CHECK(DataNumberText(test.number) == test.text);
    const double back = std::strtod(DataNumberText(test.number).c_str(), nullptr);
    CHECK(back == test.number);
    // -0.0 == 0.0 holds, so the comparison above would not notice a lost minus sign.
    CHECK(std::signbit(back) == std::signbit(test.number));
  }
}

TEST_CASE("a text keeps its first line under value, and the whole of it where there is more") {
  // The line is put in quotes when a blank at its ends or a quote at its start could be lost in
  // reading; quotes in the middle need none. A line break, a zero or the byte 0x1A ends the line,
  // and then the whole text is kept too. The text is a string_view so that it can hold a zero.
  const struct {
    std::string_view text;
    const char* line;
    std::optional<std::string> whole;  // Python's base64.b64encode
  } cases[] = {
      {"plain", "plain", std::nullopt},
      {"", "", std::nullopt},
      {" padded ", "\" padded \"", std::nullopt},
      {"\"quoted\"", "\"\"quoted\"\"", std::nullopt},
      {"'single", "\"'single\"", std::nullopt},
      {"in \"the\" middle", "in \"the\" middle", std::nullopt},
      {"one\r\ntwo", "one", "b25lDQp0d28="},
      {std::string_view("a\0b", 3), "a", "YQBi"},
      {"x\x1Ay", "x", "eBp5"},
      {"\ntail", "", "CnRhaWw="},
  };
  for (const auto& test : cases) {
    CAPTURE(test.text);
    const DataTexts texts = DataTextsOf(test.text);
    CHECK(texts.line == test.line);
    CHECK(texts.whole == test.whole);
    CHECK(ReadBack(texts.line) == FirstLine(test.text));
    CHECK(DataTextOf(ReadBack(texts.line), texts.whole.value_or("")) == test.text);
  }
}

TEST_CASE("the whole text counts only while its first line is the value's") {
  // The copy decodes to "one" and "two" on two lines. It wins while the value is still "one"; once
  // the value has been edited to "changed", the copy is stale and the value counts. A missing or
  // undecodable copy also leaves the value.
  CHECK(DataTextOf("one", "b25lDQp0d28=") == "one\r\ntwo");
  CHECK(DataTextOf("changed", "b25lDQp0d28=") == "changed");
  CHECK(DataTextOf("one", "") == "one");
  CHECK(DataTextOf("one", "not base64!") == "one");
}

}  // namespace tolvex

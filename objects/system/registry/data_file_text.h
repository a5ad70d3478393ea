// The texts by which DataFile keeps values in an INI file, so that the profile functions give each
// back as it was: numbers that read back to the same double, texts whose blanks and quotes survive
// the reading, and texts of several lines beside their first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

// The engine's own six digits where they give the same double back, and else as many as it takes.
std::string DataNumberText(double number);

// Up to the first character that would end a line of the file (CR, LF, ^Z or NUL).
std::string_view FirstLine(std::string_view text);

// What is written of a text: under "value" its first line, and under "base64" the whole of it when
// there is more. Reading takes blanks, and then one pair of quotes, off both ends of a value, so a
// line that begins or ends with either goes in quotes.
struct DataTexts {
  std::string line;
  std::optional<std::string> whole;
};

DataTexts DataTextsOf(std::string_view text);

// Whoever changes "value" may not know of the other key, which is then out of date: the whole text
// counts only while its first line is the value's.
std::string DataTextOf(std::string_view line, std::string_view whole_base64);

}  // namespace tolvex

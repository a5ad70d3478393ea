// The reader of date texts. It has no grammar: each number and word goes to the first field that
// it can stand for, judged by the punctuation around it and by the fields that are still unset.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "base/ascii.h"
#include "engine/builtins/time/calendar.h"
#include "engine/builtins/time/date_text.h"

namespace tolvex {
namespace {

enum class WordKind { kHalfOfDay, kWeekDay, kMonth, kZone };
using enum WordKind;

struct Word {
  std::string_view text;
  WordKind kind;
  int value = 0;  // the first hour of the half, the month, or the zone's minutes west
};

// A word may be cut short, and then stands for the last entry that begins with it.
constexpr Word kWords[] = {
    {"am", kHalfOfDay, 0},  {"pm", kHalfOfDay, 12},   {"monday", kWeekDay},
    {"tuesday", kWeekDay},  {"wednesday", kWeekDay},  {"thursday", kWeekDay},
    {"friday", kWeekDay},   {"saturday", kWeekDay},   {"sunday", kWeekDay},
    {"january", kMonth, 0}, {"february", kMonth, 1},  {"march", kMonth, 2},
    {"april", kMonth, 3},   {"may", kMonth, 4},       {"june", kMonth, 5},
    {"july", kMonth, 6},    {"august", kMonth, 7},    {"september", kMonth, 8},
    {"october", kMonth, 9}, {"november", kMonth, 10}, {"december", kMonth, 11},
    {"gmt", kZone, 0},      {"ut", kZone, 0},         {"utc", kZone, 0},
    {"est", kZone, 300},    {"edt", kZone, 240},      {"cst", kZone, 360},
    {"cdt", kZone, 300},    {"mst", kZone, 420},      {"mdt", kZone, 360},
    {"pst", kZone, 480},    {"pdt", kZone, 420},
};

constexpr int kUnset = -1;
constexpr int kSmallestBareYear = 70;
// Longer runs of digits stop growing here, where they put any field out of range.
constexpr int64_t kLargestNumber = 1'000'000'000'000'000;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return ToLowerAscii(c) >= 'a' && ToLowerAscii(c) <= 'z';
}

bool IsSeparator(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || byte >= 0x80 || c == ',';
}

bool SetOnce(int64_t& field, int64_t value) {
  if (field != kUnset) return false;
  field = value;
  return true;
}

class DateParser {
 public:
  explicit DateParser(std::string_view text) : rest_(text) {}

  std::optional<double> parse(double local_offset) {
    while (!rest_.empty()) {
      if (!readItem()) return std::nullopt;
    }
    if (year_ == kUnset || month_ == kUnset || date_ == kUnset) return std::nullopt;
    const auto field = [](int64_t value) { return std::max(0.0, static_cast<double>(value)); };
    const double offset =
        zone_ == kUnset ? local_offset : static_cast<double>(zone_) * kMsPerMinute;
    return offset + MakeDateFromParts(field(year_), field(month_), field(date_), field(hour_),
                                      field(minute_), field(second_), 0);
  }

 private:
  // The end of the text reads as a separator.
  char peek() const { return rest_.empty() ? ' ' : rest_.front(); }

  char take() {
    const char c = rest_.front();
    rest_.remove_prefix(1);
    return c;
  }

  std::string_view takeWhile(bool (*belongs)(char)) {
    const std::string_view run(rest_.begin(), std::ranges::find_if_not(rest_, belongs));
    rest_.remove_prefix(run.size());
    return run;
  }

  bool readItem() {
    if (IsDigit(peek())) return readNumber();
    if (IsLetter(peek())) return readWord();
    const char c = take();
    if (c == '(') {
      skipComment();
    } else if (c == '+' || c == '/' || c == ':' || (c == '-' && IsDigit(peek()))) {
      pending_ = c;
    } else {
      return c == '-' || IsSeparator(c);
    }
    return true;
  }

  void skipComment() {
    for (size_t depth = 1; depth > 0 && !rest_.empty();) {
      const char c = take();
      if (c == '(') ++depth;
      if (c == ')') --depth;
    }
  }

  bool readNumber() {
    int64_t n = 0;
    for (const char digit : takeWhile(IsDigit)) {
      n = std::min(n * 10 + (digit - '0'), kLargestNumber);
    }
    const char before = std::exchange(pending_, '\0');
    const char after = peek();

    if (before == '+' || before == '-') return setSignedZone(before, n);
    const bool ends_slash_form =
        before == '/' && month_ != kUnset && date_ != kUnset && year_ == kUnset;
    if (n >= kSmallestBareYear || ends_slash_form) {
      return (IsSeparator(after) || after == '/') && SetOnce(year_, n >= 100 ? n : n + 1900);
    }
    if (after == ':') return SetOnce(hour_, n) || SetOnce(minute_, n);
    if (after == '/') return SetOnce(month_, n - 1) || SetOnce(date_, n);
    if (!IsSeparator(after) && after != '-') return false;
    if (zone_is_signed_ && n < 60) {  // the minutes of "+5:30"
      zone_ += zone_ < 0 ? -n : n;
      return true;
    }
    return (hour_ != kUnset && SetOnce(minute_, n)) || (minute_ != kUnset && SetOnce(second_, n)) ||
           SetOnce(date_, n);
  }

  // Hours, or hours and minutes run together. It may follow "GMT" but no other zone.
  bool setSignedZone(char sign, int64_t n) {
    if (zone_ != 0 && zone_ != kUnset) return false;
    const int64_t minutes = n < 24 ? n * 60 : n / 100 * 60 + n % 100;
    zone_ = sign == '+' ? -minutes : minutes;
    zone_is_signed_ = true;
    return true;
  }

  bool readWord() {
    pending_ = '\0';
    const std::string_view letters = takeWhile(IsLetter);
    const auto word = std::find_if(std::rbegin(kWords), std::rend(kWords), [&](const Word& entry) {
      return StartsWithIgnoringCase(entry.text, letters);
    });
    if (letters.size() < 2 || word == std::rend(kWords)) return false;

    if (word->kind == kMonth) return SetOnce(month_, word->value);
    if (word->kind == kZone) zone_ = word->value;
    if (word->kind == kHalfOfDay) {
      if (hour_ == kUnset || hour_ > 12) return false;
      hour_ = hour_ % 12 + word->value;
    }
    return true;
  }

  std::string_view rest_;
  char pending_ = '\0';  // the punctuation since the last number or word
  bool zone_is_signed_ = false;
  int64_t year_ = kUnset, month_ = kUnset, date_ = kUnset;
  int64_t hour_ = kUnset, minute_ = kUnset, second_ = kUnset;
  int64_t zone_ = kUnset;  // minutes west
};

}  // namespace

std::optional<double> ParseDateText(std::string_view text, double local_offset) {
  return DateParser(text).parse(local_offset);
}

}  // namespace tolvex

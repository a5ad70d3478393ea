#include "objects/system/dll/argument_bytes.h"

#include <doctest/doctest.h>

#include <cmath>

namespace tolvex {
namespace {

using enum DllBaseType;

constexpr bool kByPointer = true;

NumberArgument Whole(int64_t number) {
  return {number, static_cast<double>(number)};
}

NumberArgument Fraction(double number, int64_t truncated) {
  return {truncated, number, true};
}

std::optional<Bytes> BytesFor(const ArgumentValue& value, const DllParam& type, bool is_indirect) {
  const auto argument = ArgumentBytes(value, type);
  if (!argument) return std::nullopt;
  CHECK(argument->is_indirect == is_indirect);
  return argument->bytes;
}

}  // namespace

// The float and double bytes are Python's struct.pack("<f") and ("<d").
TEST_CASE("a number is given in the width of its type, or as a float or double") {
  const struct {
    NumberArgument number;
    DllParam type;
    std::optional<Bytes> bytes;
  } cases[] = {
      {Whole(5), {kLong}, Bytes{5, 0, 0, 0}},
      {Whole(-1), {kLong}, Bytes{0xFF, 0xFF, 0xFF, 0xFF}},
      {Whole(300), {kChar}, Bytes{0x2C}},
      {Whole(70000), {kShort}, Bytes{0x70, 0x11}},
      {Whole(-2), {kLongLong}, Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {Whole(0x1000), {kRawPointer}, Bytes{0, 0x10, 0, 0}},
      {Whole(72), {kFloat}, Bytes{0, 0, 0x90, 0x42}},
      {Fraction(3.9, 3), {kLong}, Bytes{3, 0, 0, 0}},
      {Fraction(3.9, 3), {kFloat}, Bytes{0x9A, 0x99, 0x79, 0x40}},
      {Fraction(-0.5, 0), {kDouble}, Bytes{0, 0, 0, 0, 0, 0, 0xE0, 0xBF}},
      {Fraction(3.5, 3), {kRawPointer}, std::nullopt},  // no address
      {Whole(1), {kBuffer, false, 4}, std::nullopt},
  };
  for (const auto& test : cases) {
    CAPTURE(test.number.value);
    CAPTURE(static_cast<int>(test.type.base));
    CHECK(BytesFor(test.number, test.type, false) == test.bytes);
    if (test.type.base != kRawPointer && test.type.base != kBuffer) {
      CHECK(BytesFor(test.number, {test.type.base, kByPointer}, true) ==
            test.bytes);  // the same, in a buffer
    }
  }
}

TEST_CASE("a text is its first unit by value, and its terminated text by pointer") {
  const TextArgument text = {u"H\u00e9", "H\xE9"};
  const struct {
    DllParam type;
    std::optional<Bytes> bytes;
    bool is_indirect;
  } cases[] = {
      {{kChar, kByPointer}, Bytes{'H', 0xE9, 0}, true},
      {{kShort, kByPointer}, Bytes{'H', 0, 0xE9, 0, 0, 0}, true},
      {{kChar}, Bytes{'H', 0}, false},  // 16 bits, so that no unit is cut short
      {{kShort}, Bytes{'H', 0}, false},
      {{kLong}, Bytes{'H', 0, 0, 0}, false},
      {{kDouble}, Bytes{0, 0, 0, 0, 0, 0, 0x52, 0x40}, false},  // 72.0
      {{kLong, kByPointer}, std::nullopt, false},
      {{kRawPointer}, std::nullopt, false},
      {{kBuffer, false, 8}, std::nullopt, false},
  };
  for (const auto& test : cases) {
    CAPTURE(static_cast<int>(test.type.base));
    CAPTURE(test.type.by_pointer);
    CHECK(BytesFor(text, test.type, test.is_indirect) == test.bytes);
  }
  CHECK_FALSE(ArgumentBytes(TextArgument{u"\u0101", "a"}, {kChar}) == std::nullopt);
  CHECK(ArgumentBytes(TextArgument{u"\u0101", "a"}, {kChar})->bytes == Bytes{0x01, 0x01});
  CHECK_FALSE(ArgumentBytes(TextArgument{}, {kChar, kByPointer}));
  CHECK_FALSE(ArgumentBytes(TextArgument{}, {kLong}));
}

TEST_CASE("a stream is its content, cut or padded to a buffer, or at an address") {
  const Bytes content = {1, 2, 3, 4, 5, 6};
  const StreamArgument stream = {content};
  const struct {
    DllParam type;
    std::optional<Bytes> bytes;
    bool is_indirect;
  } cases[] = {
      {{kRawPointer}, content, true},
      {{kLong, kByPointer}, content, true},
      {{kChar, kByPointer}, content, true},
      {{kBuffer, false, 4}, Bytes{1, 2, 3, 4}, false},
      {{kBuffer, false, 8}, Bytes{1, 2, 3, 4, 5, 6, 0, 0}, false},
      {{kBuffer, kByPointer, 8}, Bytes{1, 2, 3, 4, 5, 6, 0, 0}, true},
      {{kBuffer, false, 0}, Bytes{}, false},
      {{kLong}, std::nullopt, false},
      {{kDouble}, std::nullopt, false},
  };
  for (const auto& test : cases) {
    CAPTURE(static_cast<int>(test.type.base));
    CAPTURE(test.type.buffer_size);
    CHECK(BytesFor(stream, test.type, test.is_indirect) == test.bytes);
  }
}

TEST_CASE("bytes that come back are a signed number of their type") {
  using Number = std::optional<std::variant<int64_t, double>>;
  const Bytes all_set = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  CHECK(NumberOfType(kChar, all_set) == Number(int64_t{-1}));
  CHECK(NumberOfType(kShort, Bytes{0x00, 0x80}) == Number(int64_t{-32768}));
  CHECK(NumberOfType(kLong, Bytes{0xFE, 0xFF, 0xFF, 0xFF, 9}) == Number(int64_t{-2}));
  CHECK(NumberOfType(kRawPointer, Bytes{0, 0x10}) == Number(int64_t{0x1000}));
  CHECK(NumberOfType(kLongLong, all_set) == Number(int64_t{-1}));
  CHECK(NumberOfType(kFloat, Bytes{0, 0, 0x90, 0x42}) == Number(72.0));
  CHECK(NumberOfType(kDouble, Bytes{0, 0, 0, 0, 0, 0, 0xE0, 0xBF}) == Number(-0.5));
  CHECK(std::isnan(std::get<double>(*NumberOfType(kFloat, Bytes{0, 0, 0xC0, 0x7F}))));
  CHECK(NumberOfType(kLong, {}) == Number(int64_t{0}));
  CHECK(NumberOfType(kBuffer, all_set) == std::nullopt);
  CHECK(NumberOfType(kVoid, all_set) == std::nullopt);
}

TEST_CASE("an argument's buffer comes back as one number, a text as it was given, or a stream") {
  const struct {
    DllBaseType base;
    size_t size;
    bool was_text;
    OutValueForm form;
  } cases[] = {
      {kChar, 1, true, OutValueForm::kNumber},    {kChar, 0, false, OutValueForm::kNumber},
      {kChar, 6, true, OutValueForm::kAnsiText},  {kChar, 6, false, OutValueForm::kStream},
      {kShort, 2, true, OutValueForm::kNumber},   {kShort, 6, true, OutValueForm::kUnicodeText},
      {kShort, 6, false, OutValueForm::kStream},  {kLong, 4, false, OutValueForm::kNumber},
      {kLong, 8, true, OutValueForm::kStream},    {kLongLong, 8, false, OutValueForm::kNumber},
      {kDouble, 9, false, OutValueForm::kStream}, {kRawPointer, 4, false, OutValueForm::kStream},
      {kBuffer, 0, false, OutValueForm::kStream},
  };
  for (const auto& test : cases) {
    CAPTURE(static_cast<int>(test.base));
    CAPTURE(test.size);
    CHECK(OutValueFormOf(test.base, test.size, test.was_text) == test.form);
  }
}

TEST_CASE("a call gives back a number of its type, an address, or a buffer's bytes") {
  constexpr uint64_t kRegisters = 0x0807060504030201;  // EDX:EAX
  const Bytes structure = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  const struct {
    DllParam type;
    NativeResult returned;
    DllResult result;
  } cases[] = {
      {{kVoid}, {kRegisters, 0}, std::monostate()},
      {{kLong}, {0xFFFFFFFF'FFFFFFFE, 0}, int64_t{-2}},
      {{kLong}, {kRegisters, 0}, int64_t{0x04030201}},
      {{kChar}, {0x1FF, 0}, int64_t{-1}},
      {{kShort}, {0x18000, 0}, int64_t{-32768}},
      {{kLongLong}, {kRegisters, 0}, int64_t{0x0807060504030201}},
      {{kRawPointer}, {0xFFFFFFFF'80000000, 0}, int64_t{-2147483648}},
      {{kDouble, kByPointer}, {kRegisters, 0.5}, int64_t{0x04030201}},  // its address
      {{kFloat}, {kRegisters, 1.5}, 1.5},
      {{kFloat}, {0, 0.1}, 0.10000000149011612},  // Python: the float nearest 0.1
      {{kDouble}, {kRegisters, 0.1}, 0.1},
      {{kBuffer, false, 8}, {kRegisters, 0}, Bytes{1, 2, 3, 4, 5, 6, 7, 8}},
      {{kBuffer, false, 3}, {kRegisters, 0}, Bytes{1, 2, 3}},
      {{kBuffer, false, 12}, {kRegisters, 0}, structure},
      {{kBuffer, kByPointer, 12}, {kRegisters, 0}, int64_t{0x04030201}},
  };
  for (const auto& test : cases) {
    CAPTURE(static_cast<int>(test.type.base));
    CAPTURE(test.type.buffer_size);
    CHECK(ResultOfCall(test.type, test.returned, structure) == test.result);
  }
  CHECK(IsReturnedThroughPointer({kBuffer, false, 9}));
  CHECK_FALSE(IsReturnedThroughPointer({kBuffer, false, 8}));
  CHECK_FALSE(IsReturnedThroughPointer({kBuffer, kByPointer, 9}));
  CHECK_FALSE(IsReturnedThroughPointer({kLongLong}));
}

}  // namespace tolvex

/*
 * Scans the source stream by hand, with a byte or two of lookahead. For each request readToken()
 * drops blanks and comments, chooses a reader by the first byte, and stamps the token with the
 * line it began on. The quoted forms and regular expressions share the escape readers, and
 * readLiteralByte() is where a literal that runs into the end of the source is reported. The
 * stream holds the position and line, so each reader has to consume exactly the bytes of its
 * token.
 */
#include "engine/compiler/lexer.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "base/ascii.h"
#include "base/bytes.h"
#include "base/format.h"
#include "engine/compiler/compile_flags.h"
#include "engine/runtime/compiled_image.h"

namespace tolvex {
namespace {

using enum TokenKind;

// `operation` is set for compound assignments, which share one kind: "+=" is kCompoundAssign with
// kPlus.
struct Spelling {
  std::string_view text;
  TokenKind kind;
  TokenKind operation = kInvalid;
};

// clang-format off
constexpr Spelling kKeywords[] = {
    {"break", kBreak},       {"case", kCase},       {"catch", kCatch},
    {"continue", kContinue}, {"default", kDefault}, {"delete", kDelete},
    {"do", kDo},             {"else", kElse},       {"false", kFalse},
    {"finally", kFinally},   {"for", kFor},         {"function", kFunction},
    {"if", kIf},             {"in", kIn},           {"new", kNew},
    {"null", kNull},         {"return", kReturn},   {"switch", kSwitch},
    {"this", kThis},         {"throw", kThrow},     {"true", kTrue},
    {"try", kTry},           {"typeof", kTypeof},   {"undefined", kUndefined},
    {"var", kVar},           {"void", kVoid},       {"while", kWhile},
    {"with", kWith},
    // Reserved.
    {"class", kInvalid},     {"const", kInvalid},   {"debugger", kInvalid},
    {"enum", kInvalid},      {"export", kInvalid},  {"extends", kInvalid},
    {"import", kInvalid},    {"super", kInvalid},
};

// The first that fits is taken, so each stands before those that it begins with.
constexpr Spelling kPunctuators[] = {
    {"(", kLeftParen}, {")", kRightParen}, {"[", kLeftBracket}, {"]", kRightBracket},
    {"{", kLeftBrace}, {"}", kRightBrace}, {";", kSemicolon},   {",", kComma},
    {":", kColon},     {"?", kQuestion},   {"~", kTilde},
    {"===", kStrictEqual},    {"==", kEqual},    {"=", kAssign},
    {"!==", kStrictNotEqual}, {"!=", kNotEqual}, {"!", kNot},
    {"+=", kCompoundAssign, kPlus},    {"++", kIncrement}, {"+", kPlus},
    {"-=", kCompoundAssign, kMinus},   {"--", kDecrement}, {"-", kMinus},
    {"&=", kCompoundAssign, kBitAnd},  {"&&", kAnd},       {"&", kBitAnd},
    {"|=", kCompoundAssign, kBitOr},   {"||", kOr},        {"|", kBitOr},
    {"^=", kCompoundAssign, kBitXor},  {"^", kBitXor},
    {"*=", kCompoundAssign, kStar},    {"*", kStar},
    {"/=", kCompoundAssign, kSlash},   {"/", kSlash},
    {"%=", kCompoundAssign, kPercent}, {"%", kPercent},
    {"<<=", kCompoundAssign, kShiftLeft},           {"<<", kShiftLeft},
    {">>>=", kCompoundAssign, kShiftRightUnsigned}, {">>>", kShiftRightUnsigned},
    {">>=", kCompoundAssign, kShiftRight},          {">>", kShiftRight},
    {"<=", kLessEqual},    {"<", kLess},
    {">=", kGreaterEqual}, {">", kGreater},
};
// clang-format on

bool IsOneOf(char byte, std::string_view set) {
  // The zero byte that marks the end of the source is in none of the sets used here, so it gives
  // false.
  return set.find(byte) != std::string_view::npos;
}

bool IsDigit(char byte, int radix = 10) {
  // Relies on DigitValue giving a non-digit a value no smaller than the radix. With radix 36,
  // letters count as digits.
  return DigitValue(byte) < radix;
}

bool IsIdentifierPart(char byte) {
  return IsDigit(byte, 36) || byte == '$' || byte == '_';
}

TokenKind LookupKeyword(std::string_view word) {
  // Reserved words are found too and come back as kInvalid, so they can't serve as identifiers.
  const auto keyword = std::ranges::find(kKeywords, word, &Spelling::text);
  return keyword == std::end(kKeywords) ? kIdentifier : keyword->kind;
}

// An escape can produce a zero byte, and the literal's text ends there.
void CutAtZeroByte(std::string& text) {
  text.resize(UpToNul(text).size());
}

}  // namespace

Token Lexer::readToken() {
  skipSpaceAndComments();
  // Taken after the blanks but before the token, so a string that spans lines carries the line of
  // its opening quote.
  const int line = source_.line();
  const char first = source_.peek();
  Token token;
  if (first == '"' || first == '\'') {
    token = readStringLiteral();
  } else if (IsDigit(first) || first == '.') {
    token = readNumber();
  } else if (IsIdentifierPart(first)) {
    token = readWord();
  } else if (source_.skip("#'")) {
    token = readCharacterLiteral();
  } else if (first != '\0') {
    token = readPunctuator();
  }
  token.line = line;
  return token;
}

void Lexer::skipSpaceAndComments() {
  // Consumes the end mark as well. A comment that is never closed simply runs to the end of the
  // source.
  const auto skip_through = [this](std::string_view end) {
    while (!source_.skip(end) && source_.peek() != '\0') source_.get();
  };
  while (true) {
    if (IsOneOf(source_.peek(), " \t\v\f\r\n")) {
      source_.get();
    } else if (source_.skip("/*")) {
      skip_through("*/");
    } else if (source_.skip("//") || source_.skip("#!")) {
      skip_through("\n");
    } else {
      return;
    }
  }
}

Token Lexer::readPunctuator() {
  const char first = source_.peek();
  for (const Spelling& spelling : kPunctuators) {
    // For ">>=", the entries ">>>=" and ">>>" fail to match and ">>=" is taken before ">>" gets
    // its turn.
    if (spelling.text.front() == first && source_.skip(spelling.text)) {
      return {.kind = spelling.kind, .operation = spelling.operation};
    }
  }
  // The unknown byte is consumed, or the next request would meet it again and never get further.
  source_.get();
  return {.kind = kInvalid};
}

Token Lexer::readWord() {
  std::string word;
  while (IsIdentifierPart(source_.peek())) word += source_.get();
  const TokenKind kind = LookupKeyword(word);
  return {.kind = kind, .text = std::move(word)};
}

Token Lexer::readNumber() {
  const char first = source_.get();
  if (first == '.' && !IsDigit(source_.peek())) return {.kind = kDot};
  // A plain 0 goes this way too: no digits follow, and the value stays 0.
  if (first == '0' && !IsOneOf(source_.peek(), ".eE")) return readRadixLiteral();
  return readDecimalLiteral(std::string(1, first));
}

// After the leading zero. The value wraps around, so that any 64-bit pattern can be written.
Token Lexer::readRadixLiteral() {
  // The choice applies to both skips together. "0x1F" gives 1 * 16 + 15 = 31, "010" gives 8, and
  // sixteen hex digits F give -1.
  const int radix = source_.skip("x") || source_.skip("X") ? 16 : 8;
  uint64_t value = 0;
  while (IsDigit(source_.peek(), radix)) value = value * radix + DigitValue(source_.get());
  return {.kind = kInteger, .integer = static_cast<int64_t>(value)};
}

// `text` is the literal's first byte, a digit or the point.
Token Lexer::readDecimalLiteral(std::string text) {
  appendDigits(text);
  // A literal that began with the point takes no second one, so ".5.6" is read as ".5" and then
  // ".6".
  if (text.front() != '.' && source_.peek() == '.') {
    text += source_.get();
    appendDigits(text);
  }
  if (IsOneOf(source_.peek(), "eE")) {
    text += source_.get();
    if (IsOneOf(source_.peek(), "+-")) text += source_.get();
    if (!appendDigits(text)) {
      diagnostics_.error(source_.line(), "invalid exponent part in a decimal literal");
    }
  }

  int64_t integer = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, integer);
  // An integer only if from_chars used up the whole text without overflow. "12" passes; "1.5" and
  // "1e3" stop early, ".5" doesn't start, and 9223372036854775808 is out of range, so these become
  // doubles.
  if (error == std::errc() && stop == end) return {.kind = kInteger, .integer = integer};
  return {.kind = kDouble, .real = std::strtod(text.c_str(), nullptr)};
}

// False when there was none.
bool Lexer::appendDigits(std::string& text) {
  const size_t size_before = text.size();
  while (IsDigit(source_.peek())) text += source_.get();
  return text.size() > size_before;
}

Token Lexer::readStringLiteral() {
  const OpenLiteral literal{"string", source_.line()};
  const char quote = source_.get();
  bool warn_of_line_end = diagnostics_.warnsOf(kCompileWarnLineTerminators);
  std::string text;
  while (true) {
    // A backslash at the end of a line joins it to the next and adds nothing. Tested first, so
    // that such a line end draws no warning.
    if (source_.skip("\\\n")) continue;
    // The exchange clears the flag, which limits the warning to one a literal. The line end itself
    // still becomes part of the text.
    if (source_.peek() == '\n' && std::exchange(warn_of_line_end, false)) {
      diagnostics_.warning(source_.line(),
                           "ECMAScript don't allow line terminators in string constants");
    }
    const char byte = readLiteralByte(literal);
    // An escaped quote never gets here as a quote, because readEscape consumes it along with its
    // backslash.
    if (byte == quote) break;
    text += byte == '\\' ? readEscape(literal) : byte;
  }
  CutAtZeroByte(text);
  return {.kind = kString, .text = std::move(text)};
}

Token Lexer::readCharacterLiteral() {
  const OpenLiteral literal{"character", source_.line()};
  // No check for the end of the source is needed on the plain byte: the closing quote is then
  // missing, and the next line reports that.
  const char byte = source_.skip("\\") ? readEscape(literal) : source_.get();
  if (!source_.skip("'")) diagnostics_.error(source_.line(), "illegal character");
  // The byte is sign-extended: 'A' gives 65, but an escape for 0xFF gives -1.
  return {.kind = kInteger, .integer = static_cast<int8_t>(byte)};
}

RegExpLiteral Lexer::readRegExpLiteral() {
  const OpenLiteral literal{"regular expression", source_.line()};
  RegExpLiteral result;
  // The first slash without a backslash ends the pattern, even between square brackets.
  while (!source_.skip("/")) {
    if (source_.skip("\\")) {
      appendRegExpEscape(result.pattern, literal);
    } else {
      result.pattern += readLiteralByte(literal);
    }
  }
  CutAtZeroByte(result.pattern);

  // Flags may come in any order and may repeat. The first other byte is left for the next token.
  while (true) {
    if (source_.skip("g")) {
      result.flags |= kRegExpGlobal;
    } else if (source_.skip("i")) {
      result.flags |= kRegExpIgnoreCase;
    } else if (source_.skip("m")) {
      result.flags |= kRegExpMultiline;
    } else {
      return result;
    }
  }
}

// Escapes that name a byte are decoded here; the others are the pattern's own syntax and are kept.
void Lexer::appendRegExpEscape(std::string& pattern, OpenLiteral literal) {
  if (source_.skip("\n")) return;
  // "b" and the digits 1 to 7 are left out although readEscape knows them: in a pattern they are a
  // word boundary and back references, not a backspace and octal codes.
  if (IsOneOf(source_.peek(), "fnrtvux0")) {
    pattern += readEscape(literal);
    return;
  }
  // "\c" is kept together with the letter after it, so that "\cJ" reaches the pattern whole.
  pattern += source_.skip("c") ? "\\c" : "\\";
  pattern += readLiteralByte(literal);
}

// After the backslash.
char Lexer::readEscape(OpenLiteral literal) {
  // The two strings run in parallel: "n" is at index 3 of the first, and the line feed at index 3
  // of the second.
  constexpr std::string_view kLetters = "abfnrtv\\?'\"";
  constexpr std::string_view kMeanings = "\a\b\f\n\r\t\v\\?'\"";

  const char byte = readLiteralByte(literal);
  if (IsOneOf(byte, kLetters)) return kMeanings[kLetters.find(byte)];
  if (byte == 'x' || byte == 'u') return readHexEscape(byte, literal);
  if (IsDigit(byte, 8)) return readOctalEscape(byte);
  // The backslash is dropped and the byte stands for itself.
  diagnostics_.warning(source_.line(), Format("unknown escape sequence '\\%c'", byte));
  return byte;
}

// Source text is 8-bit, so of the four digits after "\u" only the last two count.
char Lexer::readHexEscape(char letter, OpenLiteral literal) {
  const bool unicode = letter == 'u';
  std::string digits(unicode ? 4 : 2, '\0');
  // The digits are collected before any is checked, so that the message can show the whole escape.
  for (char& digit : digits) digit = readLiteralByte(literal);

  int value = 0;
  for (const char digit : digits) {
    if (!IsDigit(digit, 16)) {
      diagnostics_.error(source_.line(), Format("illegal %scharacter '\\%c%s'",
                                                unicode ? "unicode " : "", letter, digits.c_str()));
    }
    value = value * 16 + DigitValue(digit);
  }
  return static_cast<char>(value);
}

char Lexer::readOctalEscape(char first_digit) {
  int value = DigitValue(first_digit);
  // A leading zero doesn't use up one of the three digits, so "\101" and "\0101" both give 65: 1,
  // then 8, then 8 * 8 + 1. Larger values keep their low byte.
  for (int left = first_digit == '0' ? 3 : 2; left > 0 && IsDigit(source_.peek(), 8); --left) {
    value = value * 8 + DigitValue(source_.get());
  }
  return static_cast<char>(value);
}

char Lexer::readLiteralByte(OpenLiteral literal) {
  const char byte = source_.get();
  if (byte == '\0') {
    // Names the line where the literal opened, since the end of the source may be far from it.
    diagnostics_.error(literal.line, Format("unterminated %s constant", literal.kind));
  }
  return byte;
}

}  // namespace tolvex

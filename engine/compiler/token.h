// What the lexer hands to the parser.
#pragma once

#include <cstdint>
#include <string>

namespace tolvex {

enum class TokenKind : uint8_t {
  kEndOfInput,
  kInvalid,  // a reserved word, or a byte that means nothing: no rule of the parser accepts it

  kInteger,
  kDouble,
  kString,
  kIdentifier,

  kBreak,
  kCase,
  kCatch,
  kContinue,
  kDefault,
  kDelete,
  kDo,
  kElse,
  kFalse,
  kFinally,
  kFor,
  kFunction,
  kIf,
  kIn,
  kNew,
  kNull,
  kReturn,
  kSwitch,
  kThis,
  kThrow,
  kTrue,
  kTry,
  kTypeof,
  kUndefined,
  kVar,
  kVoid,
  kWhile,
  kWith,

  kLeftParen,
  kRightParen,
  kLeftBracket,
  kRightBracket,
  kLeftBrace,
  kRightBrace,
  kColon,
  kComma,
  kDot,
  kQuestion,
  kSemicolon,

  kNot,
  kTilde,
  kIncrement,
  kDecrement,

  kOr,
  kAnd,
  kBitOr,
  kBitXor,
  kBitAnd,
  kEqual,
  kNotEqual,
  kStrictEqual,
  kStrictNotEqual,
  kLess,
  kGreater,
  kLessEqual,
  kGreaterEqual,
  kShiftLeft,
  kShiftRight,
  kShiftRightUnsigned,
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kPercent,

  kAssign,
  kCompoundAssign,
};

struct Token {
  TokenKind kind = TokenKind::kEndOfInput;
  TokenKind operation = TokenKind::kInvalid;  // of a compound assignment: kPlus for "+="
  int line = 0;                               // of its first byte
  int64_t integer = 0;
  double real = 0;
  std::string text;  // of a string or an identifier
};

struct RegExpLiteral {
  std::string pattern;
  uint8_t flags = 0;  // as an image holds them
};

}  // namespace tolvex

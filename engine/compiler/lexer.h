// Turns source bytes into tokens, one a request. It never reads past the token it returns, which
// lets the parser switch to a regular expression when it meets "/" where an operand is due.
#pragma once

#include <string>

#include "engine/compiler/diagnostics.h"
#include "engine/compiler/engine_stream.h"
#include "engine/compiler/token.h"

namespace tolvex {

class Lexer {
 public:
  Lexer(EngineStream& source, Diagnostics& diagnostics)
      : source_(source), diagnostics_(diagnostics) {}

  Token readToken();

  // The opening "/" has been read, as a token.
  RegExpLiteral readRegExpLiteral();

 private:
  // A quoted literal that is being read, as its messages describe it.
  struct OpenLiteral {
    const char* kind;
    int line;
  };

  void skipSpaceAndComments();
  Token readPunctuator();
  Token readWord();

  Token readNumber();
  Token readRadixLiteral();
  Token readDecimalLiteral(std::string text);
  bool appendDigits(std::string& text);

  Token readStringLiteral();
  Token readCharacterLiteral();
  void appendRegExpEscape(std::string& pattern, OpenLiteral literal);
  char readEscape(OpenLiteral literal);
  char readHexEscape(char letter, OpenLiteral literal);
  char readOctalEscape(char first_digit);
  char readLiteralByte(OpenLiteral literal);

  EngineStream& source_;
  Diagnostics& diagnostics_;
};

}  // namespace tolvex

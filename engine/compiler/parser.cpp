/*
 * Drives the parse from the first token to the end of the input, and holds the token handling that
 * the rules for statements and expressions share. A token waits in lookahead_ until it is consumed
 * and then moves to last_, which tells a rule what it has just accepted and gives most errors
 * their line. Functions go to the tree's list wherever they stand, while other statements of the
 * program go to its statement list.
 */
#include "engine/compiler/parser.h"

#include "base/format.h"
#include "base/scope.h"
#include "engine/compiler/compile_flags.h"
#include "engine/runtime/function.h"

namespace tolvex {

using enum TokenKind;

void Parser::parseProgram() {
  while (!at(kEndOfInput)) {
    if (at(kFunction)) {
      parseFunction();
    } else {
      // Only a var that stands directly in the program is global; parseStatement makes its own
      // ones local.
      tree_.statements.push_back(at(kVar) ? parseVar(/*global=*/true) : requireStatement());
    }
  }
  tree_.last_line = last_.line;
}

const Token& Parser::peekToken() {
  if (!lookahead_) lookahead_ = lexer_.readToken();
  return *lookahead_;
}

// The result holds until the next token is consumed.
const Token& Parser::nextToken() {
  peekToken();
  last_ = std::move(*lookahead_);
  lookahead_.reset();
  if (last_.kind == kIdentifier && last_.text == "arguments") ++arguments_count_;
  return last_;
}

bool Parser::accept(TokenKind kind) {
  if (!at(kind)) return false;
  nextToken();
  return true;
}

void Parser::expect(TokenKind kind, const char* problem) {
  // A failed accept() leaves last_ on the token before the gap, so the error names the line where
  // something is missing.
  if (!accept(kind)) syntaxError(last_.line, problem);
}

const std::string& Parser::expectIdentifier(const char* problem) {
  const Token& token = nextToken();
  if (token.kind != kIdentifier) syntaxError(token.line, problem);
  return token.text;
}

void Parser::expectSemicolon() {
  if (accept(kSemicolon)) return;
  const bool implied = at(kRightBrace) || at(kEndOfInput) || atLaterLine();
  if (!implied) diagnostics_.error(last_.line, "missing ;");
  warnOfMissingSemicolon();
}

void Parser::warnOfMissingSemicolon() {
  if (diagnostics_.warnsOf(kCompileWarnSemicolons)) diagnostics_.warning(last_.line, "missing ;");
}

syntax::Node Parser::require(Node node, const char* problem) {
  if (!node) syntaxError(last_.line, problem);
  return node;
}

void Parser::syntaxError(int line, const char* problem) {
  diagnostics_.error(line, Format("syntax error: %s", problem));
}

// Adds the function to the tree's list. The result holds until the next one is added.
const syntax::Function& Parser::parseFunction() {
  const NestingLevel level = nest();
  const int arguments_before = arguments_count_;
  syntax::Function function{.line = nextToken().line};

  // Only a named function of the program has a name that a script can spell.
  const bool named = accept(kIdentifier);
  function.internal_name = named && !in_function_ ? last_.text : newInternalName();
  function.declared_name = named ? last_.text : function.internal_name;
  function.parameters = parseParameters();

  // Set after the name is chosen, since that depends on whether this function is itself nested.
  // The old value must be back on return, because parseFunctionDeclaration then asks about the
  // enclosing code.
  const ScopedValue inside(in_function_, true);
  function.body = require(parseBlock(), "invalid function body")->as<syntax::Block>()->statements;
  // The counter also rises for parameters, property names and nested functions, so a use in an
  // inner function marks the outer one too.
  function.uses_arguments = arguments_count_ > arguments_before;
  return tree_.functions.emplace_back(std::move(function));
}

std::vector<std::string> Parser::parseParameters() {
  expect(kLeftParen, "missing ( before formal parameters");
  std::vector<std::string> parameters;
  if (accept(kRightParen)) return parameters;
  do {
    parameters.push_back(expectIdentifier("illegal identifier"));
  } while (accept(kComma));
  expect(kRightParen, "missing ) after formal parameters");
  return parameters;
}

std::string Parser::newInternalName() {
  return std::string(kAnonymousPrefix) + std::to_string(internal_name_count_++);
}

}  // namespace tolvex

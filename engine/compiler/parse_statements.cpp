// The parser's rules for statements. Those that begin with a keyword are entered with that keyword
// as the next token.
#include "engine/compiler/parser.h"

namespace tolvex {

using namespace syntax;
using enum TokenKind;

Node Parser::parseStatement() {
  const NestingLevel level = nest();
  // clang-format off
  switch (peekToken().kind) {
    case kLeftBrace: return parseBlock();
    case kFunction:  return parseFunctionDeclaration();
    case kVar:       return parseVar(/*global=*/false);
    case kIf:        return parseIf();
    case kDo:        return parseDoWhile();
    case kWhile:     return parseWhile();
    case kFor:       return parseFor();
    case kSemicolon: return newSyntaxNode(nextToken().line, Empty{});
    case kContinue:
    case kBreak:     return parseBreakOrContinue();
    case kReturn:    return parseReturn();
    case kSwitch:    return parseSwitch();
    case kWith:      return parseWith();
    case kTry:       return parseTry();
    case kThrow:     return parseThrow();
    // Also the way out for a token that begins no statement, such as a closing brace or case: the
    // expression rules return null without consuming it, which is what ends parseStatements.
    default:         return parseExpressionStatement();
  }
  // clang-format on
}

NodeList Parser::parseStatements() {
  NodeList statements;
  while (const Node statement = parseStatement()) statements.push_back(statement);
  return statements;
}

Node Parser::parseHead(const HeadErrors& errors) {
  expect(kLeftParen, errors.no_opening);
  const Node expression = require(parseExpression(), errors.no_expression);
  expect(kRightParen, errors.no_closing);
  return expression;
}

Node Parser::parseCondition() {
  return parseHead(
      {"missing ( before condition", "invalid condition expression", "missing ) after condition"});
}

Node Parser::parseBlock() {
  // Null rather than an error, for parseFunction reports a missing brace in its own words, as an
  // invalid function body.
  if (!accept(kLeftBrace)) return nullptr;
  const int line = last_.line;
  Block block{parseStatements()};
  expect(kRightBrace, "missing } after block");
  return newSyntaxNode(line, std::move(block));
}

Node Parser::parseFunctionDeclaration() {
  const int line = parseFunction().line;
  // Outside a function nothing is left to do in place, since the function is already in the tree's
  // list.
  if (!in_function_) return newSyntaxNode(line, Empty{});
  // A function is appended after those in its own body, so the last entry is the one just parsed.
  return newSyntaxNode(line, NestedFunction{tree_.functions.size() - 1});
}

Node Parser::parseVar(bool global) {
  const int line = nextToken().line;
  Var statement{parseDeclarators(), global};
  expectSemicolon();
  return newSyntaxNode(line, std::move(statement));
}

std::vector<Declarator> Parser::parseDeclarators() {
  if (!at(kIdentifier)) syntaxError(last_.line, "missing variable name");
  std::vector<Declarator> declarators;
  do {
    Declarator& declarator = declarators.emplace_back();
    declarator.name = expectIdentifier("illegal identifier");
    if (accept(kAssign)) {
      // parseAssignment leaves the comma unread, so var a = 1, b = 2 gives two declarators.
      declarator.initial_value = require(parseAssignment(), "invalid variable initialization");
    }
  } while (accept(kComma));
  return declarators;
}

Node Parser::parseIf() {
  const int line = peekToken().line;
  If statement{};
  bool has_else = false;
  do {
    // The braces fix the order from left to right: the keyword is consumed, then the condition,
    // then the statement. As arguments of a function call these could run in another order.
    statement.branches.push_back({nextToken().line, parseCondition(), requireStatement()});
    has_else = accept(kElse);
  } while (has_else && at(kIf));
  if (has_else) statement.else_part = requireStatement();
  return newSyntaxNode(line, std::move(statement));
}

Node Parser::parseWhile() {
  const int line = nextToken().line;
  return newSyntaxNode(line, While{.condition = parseCondition(), .body = requireStatement()});
}

Node Parser::parseDoWhile() {
  const int line = nextToken().line;
  const Node body = requireStatement();
  expect(kWhile, "missing while after do-loop body");
  const Node condition = parseCondition();
  expectSemicolon();
  return newSyntaxNode(line, DoWhile{body, condition});
}

Node Parser::parseFor() {
  const int line = nextToken().line;
  expect(kLeftParen, "missing ( after for");
  For loop{};
  if (accept(kVar)) {
    loop.declarators = parseDeclarators();
  } else if (!at(kSemicolon)) {
    // This may turn out to be the target of a for-in. parseExpression stops before the word "in",
    // so the x of for (x in o) arrives here as a plain identifier and is handed on to parseForIn.
    loop.initializer =
        require(parseExpression(), "invalid for-loop initializer or for-in expression");
  }
  if (accept(kIn)) return parseForIn(line, std::move(loop.declarators), loop.initializer);

  expect(kSemicolon, "missing ; after for-loop initializer");
  // A part that is left out stays null, so for (;;) reaches the body with no initializer,
  // condition or update.
  if (!at(kSemicolon)) {
    loop.condition = require(parseExpression(), "invalid for-loop condition expression");
  }
  expect(kSemicolon, "missing ; after for-loop condition");
  if (!at(kRightParen)) {
    loop.update = require(parseExpression(), "invalid for-loop control expression");
  }
  loop.body = parseLoopBody();
  return newSyntaxNode(line, std::move(loop));
}

// After "in".
Node Parser::parseForIn(int line, std::vector<Declarator> declarators, Node target) {
  // The target is null when the loop declares its variable with var, and the declarators are empty
  // when it does not.
  if (target && !target->is<Identifier>()) syntaxError(last_.line, "illegal identifier");
  if (declarators.size() > 1) syntaxError(last_.line, "more than one variable declaration");
  const Node object =
      require(parseExpression(), "invalid for-loop initializer or for-in expression");
  return newSyntaxNode(line, ForIn{std::move(declarators), target, object, parseLoopBody()});
}

Node Parser::parseLoopBody() {
  expect(kRightParen, "missing ) after for-loop control");
  return requireStatement();
}

Node Parser::parseExpressionStatement() {
  const Node expression = parseExpression();
  if (!expression) return nullptr;
  const auto* label = expression->as<Identifier>();
  // A label is a lone identifier with its colon on the same line. accept() comes last, so that the
  // colon is consumed only when the rest holds.
  if (label && !atLaterLine() && accept(kColon)) {
    const Node statement = require(parseStatement(), "invalid label");
    return newSyntaxNode(expression->line, Labelled{label->name, statement});
  }
  expectSemicolon();
  return newSyntaxNode(expression->line, ExpressionStatement{expression});
}

Node Parser::parseBreakOrContinue() {
  const bool is_break = nextToken().kind == kBreak;
  const int line = last_.line;
  // A name on a later line is not taken as the label but left to begin the next statement.
  const std::string label = !atLaterLine() && accept(kIdentifier) ? last_.text : "";
  expectSemicolon();
  return is_break ? newSyntaxNode(line, Break{label}) : newSyntaxNode(line, Continue{label});
}

Node Parser::parseReturn() {
  const int line = nextToken().line;
  // A value has to begin on the line of the return. If x stands on the next line, the return is
  // empty and x is a statement of its own.
  const bool has_value = !at(kSemicolon) && !atLaterLine();
  const Node value = has_value ? require(parseExpression(), "invalid return") : nullptr;
  expectSemicolon();
  return newSyntaxNode(line, Return{value});
}

Node Parser::parseThrow() {
  const int line = nextToken().line;
  // A throw must have a value, so unlike parseReturn this also takes one that begins on a later
  // line.
  const Node value = require(parseExpression(), "invalid throw");
  expectSemicolon();
  return newSyntaxNode(line, Throw{value});
}

Node Parser::parseWith() {
  const int line = nextToken().line;
  const Node object =
      parseHead({"missing ( before with-statement object", "invalid with-statement object",
                 "missing ) after with-statement object"});
  return newSyntaxNode(line, With{object, require(parseStatement(), "invalid with block")});
}

Node Parser::parseSwitch() {
  const int line = nextToken().line;
  Switch statement{parseHead({"missing ( before switch expression", "invalid switch expression",
                              "missing ) after switch expression"})};
  expect(kLeftBrace, "missing { before switch body");
  bool has_default = false;
  while (at(kCase) || at(kDefault)) {
    // The exchange runs only at a default, and hands back the old flag while setting it: the first
    // default gets false, a second one true.
    if (at(kDefault) && std::exchange(has_default, true)) {
      diagnostics_.error(peekToken().line, "more than one switch default");
    }
    statement.clauses.push_back(parseSwitchClause());
  }
  expect(kRightBrace, "missing } after switch block");
  statement.end_line = last_.line;
  return newSyntaxNode(line, std::move(statement));
}

Switch::Clause Parser::parseSwitchClause() {
  Switch::Clause clause{};
  // For a default the test stays null, and that is what tells it from a case later on.
  if (nextToken().kind == kCase) {
    clause.test = require(parseExpression(), "invalid case expression");
  }
  expect(kColon, "missing : after case label");
  clause.line = last_.line;
  // Ends at the next case, default or closing brace, so in case 1: case 2: f(); the first clause
  // has no statements.
  clause.statements = parseStatements();
  // When there are no statements the last token is still the colon, and end_line equals line.
  clause.end_line = last_.line;
  return clause;
}

Node Parser::parseTry() {
  const int line = nextToken().line;
  Try statement{.body = requireStatement()};
  statement.body_end_line = last_.line;
  if (!at(kCatch) && !at(kFinally)) syntaxError(last_.line, "missing catch or finally after try");
  while (at(kCatch)) statement.catches.push_back(parseCatchClause());
  // Each end line is taken from last_ as soon as its part has been read. Without a catch this one
  // equals body_end_line, and without a finally end_line equals this one.
  statement.catches_end_line = last_.line;
  if (accept(kFinally)) statement.finally_part = requireStatement();
  statement.end_line = last_.line;
  return newSyntaxNode(line, std::move(statement));
}

Try::Catch Parser::parseCatchClause() {
  Try::Catch clause{.line = nextToken().line};
  expect(kLeftParen, "missing ( before catch");
  clause.variable = expectIdentifier("missing identifier in catch");
  // In catch (e if e == 1) the guard is e == 1; without the if it stays null.
  if (accept(kIf)) clause.guard = require(parseExpression(), "invalid expression");
  expect(kRightParen, "missing ) after catch");
  clause.body = requireStatement();
  return clause;
}

}  // namespace tolvex

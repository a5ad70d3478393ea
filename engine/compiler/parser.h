// A recursive-descent parser with one token of lookahead. The first error ends the compilation.
//
// A rule named parseX returns null, having consumed nothing, when the next token cannot begin an X.
// Its caller knows what was expected there, and says so through require().
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/compiler/diagnostics.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/syntax_tree.h"

namespace tolvex {

class Parser {
 public:
  // Fills `tree`, which starts empty.
  Parser(EngineStream& source, Diagnostics& diagnostics, SyntaxTree& tree)
      : lexer_(source, diagnostics), diagnostics_(diagnostics), tree_(tree) {}

  void parseProgram();

 private:
  using Node = syntax::Node;

  // The errors of an expression that stands between parentheses after a keyword.
  struct HeadErrors {
    const char* no_opening;
    const char* no_expression;
    const char* no_closing;
  };

  // Tokens, errors and functions: parser.cpp
  const Token& peekToken();
  const Token& nextToken();
  bool at(TokenKind kind) { return peekToken().kind == kind; }
  bool atLaterLine() { return peekToken().line > last_.line; }
  bool accept(TokenKind kind);
  void expect(TokenKind kind, const char* problem);
  const std::string& expectIdentifier(const char* problem);
  void expectSemicolon();
  void warnOfMissingSemicolon();
  Node require(Node node, const char* problem);
  [[noreturn]] void syntaxError(int line, const char* problem);
  NestingLevel nest() { return {depth_, diagnostics_, last_.line}; }
  const syntax::Function& parseFunction();
  std::vector<std::string> parseParameters();
  std::string newInternalName();

  template <typename Form>
  Node newSyntaxNode(int line, Form form) {
    SyntaxNode& node = tree_.nodes.emplace_back();
    node.line = line;
    node.form.emplace<Form>(std::move(form));
    return &node;
  }

  // parse_expressions.cpp
  Node parseExpression();
  Node parseAssignment();
  Node parseConditional();
  Node parseBinary(int lowest_precedence);
  Node parseUnary();
  Node parsePostfix();
  Node parseMember();
  Node parsePropertyAccesses(Node object);
  syntax::NodeList parseArguments();
  Node parsePrimary();
  Node parseSingleToken();
  Node parseArrayLiteral();
  Node parseObjectLiteral();

  // parse_statements.cpp
  Node parseStatement();
  Node requireStatement() { return require(parseStatement(), "invalid statement"); }
  syntax::NodeList parseStatements();
  Node parseHead(const HeadErrors& errors);
  Node parseCondition();
  Node parseBlock();
  Node parseFunctionDeclaration();
  Node parseVar(bool global);
  std::vector<syntax::Declarator> parseDeclarators();
  Node parseIf();
  Node parseWhile();
  Node parseDoWhile();
  Node parseFor();
  Node parseForIn(int line, std::vector<syntax::Declarator> declarators, Node target);
  Node parseLoopBody();
  Node parseExpressionStatement();
  Node parseBreakOrContinue();
  Node parseReturn();
  Node parseThrow();
  Node parseWith();
  Node parseSwitch();
  syntax::Switch::Clause parseSwitchClause();
  Node parseTry();
  syntax::Try::Catch parseCatchClause();

  Lexer lexer_;
  Diagnostics& diagnostics_;
  SyntaxTree& tree_;
  std::optional<Token> lookahead_;
  Token last_;  // the last token consumed
  int depth_ = 0;
  bool in_function_ = false;
  int internal_name_count_ = 0;
  int arguments_count_ = 0;  // identifiers spelled "arguments" so far
};

}  // namespace tolvex

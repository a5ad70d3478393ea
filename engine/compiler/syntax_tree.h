// What the parser makes of a source: its functions and its program-level statements.
//
// Functions never nest here. Wherever one is written, it becomes an entry of the function list, and
// its place keeps only its name. Lists are in source order. The tree owns all nodes side by side,
// so freeing it takes no recursion, however deep it is.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "engine/compiler/token.h"

namespace tolvex {

struct SyntaxNode;

// The forms that a node can take. A child is never null unless its comment says so.
namespace syntax {

using Node = const SyntaxNode*;
using NodeList = std::vector<Node>;

// Expressions

// this, null, true, false or undefined.
struct Keyword {
  TokenKind word;
};

struct Identifier {
  std::string name;
};

struct IntegerLiteral {
  int64_t value;
};

struct DoubleLiteral {
  double value;
};

struct StringLiteral {
  std::string text;
};

struct ArrayLiteral {
  NodeList elements;  // an elision is the keyword undefined
};

struct ObjectLiteral {
  struct Property {
    Node key;  // an Identifier, a StringLiteral or an IntegerLiteral
    Node value;
  };
  std::vector<Property> properties;
};

struct NamedProperty {
  Node object;
  std::string name;
};

struct IndexedProperty {
  Node object;
  Node index;
};

struct Call {
  Node callee;
  NodeList arguments;
};

struct New {
  Node constructor;
  NodeList arguments;
};

struct Postfix {
  TokenKind operation;
  Node operand;
};

struct Unary {
  TokenKind operation;
  Node operand;
};

// Every left-associative operator, the comma and the logical ones included.
struct Binary {
  TokenKind operation;
  Node left;
  Node right;
  bool yields_boolean;
};

struct Conditional {
  Node condition;
  Node if_true;
  Node if_false;
};

struct Assignment {
  TokenKind operation;  // kAssign, or the binary operator of a compound assignment
  Node target;
  Node value;
};

// Statements

struct Empty {};

struct ExpressionStatement {
  Node expression;
};

struct Block {
  NodeList statements;
};

struct Declarator {
  std::string name;
  Node initial_value;  // may be null
};

struct Var {
  std::vector<Declarator> declarators;
  bool global;  // the statement stands directly in the program, and in no other statement
};

// Where a function was declared inside another one.
struct NestedFunction {
  size_t index;  // in the tree's function list
};

// A chain of "else if" is one node, so that its length is no depth.
struct If {
  struct Branch {
    int line;
    Node condition;
    Node then_part;
  };
  std::vector<Branch> branches;
  Node else_part;  // may be null
};

struct While {
  Node condition;
  Node body;
};

struct DoWhile {
  Node body;
  Node condition;
};

struct For {
  std::vector<Declarator> declarators;
  Node initializer;  // these three may be null
  Node condition;
  Node update;
  Node body;
};

struct ForIn {
  std::vector<Declarator> declarators;  // one, or none when there is a target
  Node target;                          // an Identifier, or null
  Node object;
  Node body;
};

struct Break {
  std::string label;  // may be empty
};

struct Continue {
  std::string label;  // may be empty
};

struct Return {
  Node value;  // may be null
};

struct Throw {
  Node value;
};

struct With {
  Node object;
  Node body;
};

struct Labelled {
  std::string label;
  Node statement;
};

struct Switch {
  struct Clause {
    int line;
    int end_line;
    Node test;  // null for default
    NodeList statements;
  };
  Node discriminant;
  std::vector<Clause> clauses;
  int end_line;
};

struct Try {
  struct Catch {
    int line;
    std::string variable;
    Node guard;  // may be null
    Node body;
  };
  Node body;
  std::vector<Catch> catches;
  Node finally_part;  // may be null
  int body_end_line;
  int catches_end_line;
  int end_line;
};

struct Function {
  int line;
  std::string internal_name;  // the global that it is bound to
  std::string declared_name;
  std::vector<std::string> parameters;
  NodeList body;
  bool uses_arguments;
};

using Form =
    std::variant<Keyword, Identifier, IntegerLiteral, DoubleLiteral, StringLiteral, RegExpLiteral,
                 ArrayLiteral, ObjectLiteral, NamedProperty, IndexedProperty, Call, New, Postfix,
                 Unary, Binary, Conditional, Assignment, Empty, ExpressionStatement, Block, Var,
                 NestedFunction, If, While, DoWhile, For, ForIn, Break, Continue, Return, Throw,
                 With, Labelled, Switch, Try>;

}  // namespace syntax

struct SyntaxNode {
  template <typename Form>
  const Form* as() const {
    return std::get_if<Form>(&form);
  }

  template <typename... Forms>
  bool is() const {
    return (std::holds_alternative<Forms>(form) || ...);
  }

  // Whether a jump on this expression's value can do without the general truth test.
  bool yieldsBoolean() const {
    if (const auto* binary = as<syntax::Binary>()) return binary->yields_boolean;
    const auto* keyword = as<syntax::Keyword>();
    return keyword && (keyword->word == TokenKind::kTrue || keyword->word == TokenKind::kFalse);
  }

  int line = 0;
  syntax::Form form;
};

struct SyntaxTree {
  std::deque<SyntaxNode> nodes;
  std::vector<syntax::Function> functions;  // inner functions come before those around them
  syntax::NodeList statements;
  int last_line = 0;
};

}  // namespace tolvex

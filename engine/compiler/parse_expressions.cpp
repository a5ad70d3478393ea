// The parser's rules for expressions, from the loosest binding to the tightest.
#include "engine/compiler/parser.h"

namespace tolvex {
namespace {

using namespace syntax;
using enum TokenKind;

constexpr char kInvalidExpression[] = "invalid expression";

// The order is the binding strength, weakest first, and parseBinary compares these values and adds
// one to them. kNoOperator must stay below kLogicalOr, or the loop there would consume tokens that
// are no binary operator.
enum Precedence {
  kNoOperator,
  kLogicalOr,
  kLogicalAnd,
  kBitwiseOr,
  kBitwiseXor,
  kBitwiseAnd,
  kEquality,
  kRelational,
  kShift,
  kAdditive,
  kMultiplicative,
};

// The comma, the assignments, the question mark and the word "in" come out as kNoOperator, so
// parseBinary leaves them unread. parseFor counts on that to find kIn after the first expression.
Precedence PrecedenceOf(TokenKind kind) {
  // clang-format off
  switch (kind) {
    case kOr:                                                             return kLogicalOr;
    case kAnd:                                                            return kLogicalAnd;
    case kBitOr:                                                          return kBitwiseOr;
    case kBitXor:                                                         return kBitwiseXor;
    case kBitAnd:                                                         return kBitwiseAnd;
    case kEqual: case kNotEqual: case kStrictEqual: case kStrictNotEqual: return kEquality;
    case kLess: case kGreater: case kLessEqual: case kGreaterEqual:       return kRelational;
    case kShiftLeft: case kShiftRight: case kShiftRightUnsigned:          return kShift;
    case kPlus: case kMinus:                                              return kAdditive;
    case kStar: case kSlash: case kPercent:                               return kMultiplicative;
    default:                                                              return kNoOperator;
  }
  // clang-format on
}

bool IsUnaryOperator(TokenKind kind) {
  return kind == kNot || kind == kPlus || kind == kMinus || kind == kTilde || kind == kDelete ||
         kind == kTypeof || kind == kVoid || kind == kIncrement || kind == kDecrement;
}

Binary Combine(TokenKind operation, Node left, Node right) {
  const Precedence precedence = PrecedenceOf(operation);
  const bool compares = precedence == kEquality || precedence == kRelational;
  // These two operators hand back one of their operands, so the result is sure to be a boolean
  // just when both sides are.
  const bool picks_a_boolean =
      (operation == kAnd || operation == kOr) && left->yieldsBoolean() && right->yieldsBoolean();
  return {operation, left, right, compares || picks_a_boolean};
}

// Anything without an operator of its own. The generator refuses those that cannot be stored into.
bool IsLeftHandForm(Node node) {
  return !node->is<Postfix, Unary, Binary, Conditional, Assignment>();
}

}  // namespace

Node Parser::parseExpression() {
  // Grouped from the left: a, b, c becomes ((a, b), c). Null comes back only when the first
  // operand is missing, since the one after a comma is required.
  Node left = parseAssignment();
  while (left && accept(kComma)) {
    const int line = last_.line;
    left =
        newSyntaxNode(line, Combine(kComma, left, require(parseAssignment(), kInvalidExpression)));
  }
  return left;
}

Node Parser::parseAssignment() {
  const NestingLevel level = nest();
  const Node target = parseConditional();
  // For a + b = c this returns a + b with the = still unread, and the caller is left to report it.
  if (!target || !IsLeftHandForm(target)) return target;
  if (!accept(kAssign) && !accept(kCompoundAssign)) return target;

  // Both must be saved now, as parsing the value overwrites last_. A compound token carries the
  // operator it combines with in its operation.
  const int line = last_.line;
  const TokenKind operation = last_.kind == kAssign ? kAssign : last_.operation;
  Node value = parseAssignment();
  // parsePrimary knows no function expression, so one is picked up here, directly after a plain =.
  // The function goes to the tree's list and the value becomes an identifier with its internal
  // name. After a compound operator the value stays null and require() reports it.
  if (!value && operation == kAssign && at(kFunction)) {
    value = newSyntaxNode(line, Identifier{parseFunction().internal_name});
  }
  return newSyntaxNode(line, Assignment{operation, target, require(value, kInvalidExpression)});
}

Node Parser::parseConditional() {
  const Node condition = parseBinary(kLogicalOr);
  if (!condition || !accept(kQuestion)) return condition;
  const int line = last_.line;
  // Both arms are read by parseAssignment, so a ? b : c ? d : e nests in the second arm, and a
  // comma outside parentheses ends an arm.
  const Node if_true = require(parseAssignment(), kInvalidExpression);
  expect(kColon, "missing : in conditional expression");
  const Node if_false = require(parseAssignment(), kInvalidExpression);
  return newSyntaxNode(line, Conditional{condition, if_true, if_false});
}

// Recurses only for an operator that binds tighter, so a chain of any length is a loop.
Node Parser::parseBinary(int lowest_precedence) {
  Node left = parseUnary();
  while (left && PrecedenceOf(peekToken().kind) >= lowest_precedence) {
    const TokenKind operation = nextToken().kind;
    const int line = last_.line;
    const NestingLevel level = nest();
    // Asking for one level more groups equal operators from the left. In a - b - c the right side
    // is read at kMultiplicative, stops at the second minus and returns b, and the loop then
    // subtracts c from a - b. In a - b * c the star passes the test and b * c becomes the right
    // side.
    const Node right = require(parseBinary(PrecedenceOf(operation) + 1), kInvalidExpression);
    left = newSyntaxNode(line, Combine(operation, left, right));
  }
  return left;
}

Node Parser::parseUnary() {
  if (!IsUnaryOperator(peekToken().kind)) return parsePostfix();
  const TokenKind operation = nextToken().kind;
  const int line = last_.line;
  const NestingLevel level = nest();
  return newSyntaxNode(line, Unary{operation, require(parseUnary(), kInvalidExpression)});
}

Node Parser::parsePostfix() {
  const NestingLevel level = nest();
  Node operand = parseMember();
  if (!operand) return nullptr;
  while (accept(kLeftParen)) {
    const int line = last_.line;
    // The new call is the object of the accesses behind it and then of the next argument list, so
    // f(a).b(c) calls f, reads b and calls that.
    operand = parsePropertyAccesses(newSyntaxNode(line, Call{operand, parseArguments()}));
  }

  if (!at(kIncrement) && !at(kDecrement)) return operand;
  if (atLaterLine()) {  // then the operator begins the next statement
    warnOfMissingSemicolon();
    return operand;
  }
  const Token& token = nextToken();
  return newSyntaxNode(token.line, Postfix{token.kind, operand});
}

Node Parser::parseMember() {
  if (!accept(kNew)) {
    const Node primary = parsePrimary();
    return primary ? parsePropertyAccesses(primary) : nullptr;
  }
  const int line = last_.line;
  const NestingLevel level = nest();
  // Reads property accesses but no call, so the first argument list belongs to this new. In new
  // a.b(c).d the constructor is a.b, and d is read from the new object. In new new X(1)(2) the
  // inner new takes (1) and the outer one (2).
  const Node constructor = require(parseMember(), kInvalidExpression);
  if (!accept(kLeftParen)) return newSyntaxNode(line, New{constructor, {}});
  return parsePropertyAccesses(newSyntaxNode(line, New{constructor, parseArguments()}));
}

Node Parser::parsePropertyAccesses(Node object) {
  while (accept(kDot) || accept(kLeftBracket)) {
    const int line = last_.line;
    if (last_.kind == kDot) {
      object = newSyntaxNode(line, NamedProperty{object, expectIdentifier("illegal identifier")});
    } else {
      const Node index = require(parseExpression(), kInvalidExpression);
      expect(kRightBracket, "missing ] in index expression");
      object = newSyntaxNode(line, IndexedProperty{object, index});
    }
  }
  return object;
}

// After the opening parenthesis.
NodeList Parser::parseArguments() {
  NodeList arguments;
  while (!at(kRightParen)) {
    // parseAssignment stops at a comma, where parseExpression would swallow the whole list as one
    // comma expression.
    arguments.push_back(require(parseAssignment(), kInvalidExpression));
    if (!accept(kComma)) break;
  }
  expect(kRightParen, "missing ) after argument list");
  return arguments;
}

Node Parser::parsePrimary() {
  if (accept(kLeftBracket)) return parseArrayLiteral();
  if (accept(kLeftBrace)) return parseObjectLiteral();
  if (!accept(kLeftParen)) return parseSingleToken();
  const Node inner = require(parseExpression(), kInvalidExpression);
  expect(kRightParen, kInvalidExpression);
  // Parentheses leave no node behind, so (a) = 1 passes IsLeftHandForm just as a = 1 does.
  return inner;
}

Node Parser::parseSingleToken() {
  const int line = peekToken().line;
  switch (peekToken().kind) {
    case kThis:
    case kNull:
    case kTrue:
    case kFalse:
    case kUndefined:
      return newSyntaxNode(line, Keyword{nextToken().kind});
    case kIdentifier:
      return newSyntaxNode(line, Identifier{nextToken().text});
    case kInteger:
      return newSyntaxNode(line, IntegerLiteral{nextToken().integer});
    case kDouble:
      return newSyntaxNode(line, DoubleLiteral{nextToken().real});
    case kString:
      return newSyntaxNode(line, StringLiteral{nextToken().text});
    case kSlash:
      // An operand is due here, so the slash opens a regular expression. It must be consumed and
      // lookahead_ left empty, because the lexer reads on from behind the slash; a peek in between
      // would turn the start of the pattern into a token.
      nextToken();
      return newSyntaxNode(line, lexer_.readRegExpLiteral());
    default:
      return nullptr;
  }
}

// Every comma adds an element, a trailing one too.
Node Parser::parseArrayLiteral() {
  const int line = last_.line;
  ArrayLiteral array;
  if (!at(kRightBracket)) {
    do {
      // [1,,2] has three elements with undefined in the middle, and [,] has two, both undefined.
      const bool elided = at(kComma) || at(kRightBracket);
      array.elements.push_back(elided ? newSyntaxNode(last_.line, Keyword{kUndefined})
                                      : require(parseAssignment(), kInvalidExpression));
    } while (accept(kComma));
  }
  expect(kRightBracket, "missing ] after element list");
  return newSyntaxNode(line, std::move(array));
}

Node Parser::parseObjectLiteral() {
  const int line = last_.line;
  ObjectLiteral object;
  while (!at(kRightBrace)) {
    if (!at(kIdentifier) && !at(kString) && !at(kInteger)) {
      syntaxError(peekToken().line, "invalid property id");
    }
    const Node key = parseSingleToken();
    expect(kColon, "missing : after property id");
    object.properties.push_back({key, require(parseAssignment(), kInvalidExpression)});
    // A comma before the closing brace is accepted, as the loop condition looks for the brace
    // again.
    if (!accept(kComma)) break;
  }
  expect(kRightBrace, "missing } after property list");
  return newSyntaxNode(line, std::move(object));
}

}  // namespace tolvex

// The code of expressions.
#include "engine/compiler/generator.h"

namespace tolvex {
namespace {

using namespace syntax;
using enum Opcode;

// The instruction that is all there is to a keyword or to a binary operator.
Opcode OpcodeOf(TokenKind token) {
  // clang-format off
  switch (token) {
    case TokenKind::kBitOr:              return kBitOr;
    case TokenKind::kBitXor:             return kBitXor;
    case TokenKind::kBitAnd:             return kBitAnd;
    case TokenKind::kEqual:              return kEq;
    case TokenKind::kNotEqual:           return kNe;
    case TokenKind::kStrictEqual:        return kStrictEq;
    case TokenKind::kStrictNotEqual:     return kStrictNe;
    case TokenKind::kLess:               return kLt;
    case TokenKind::kGreater:            return kGt;
    case TokenKind::kLessEqual:          return kLe;
    case TokenKind::kGreaterEqual:       return kGe;
    case TokenKind::kShiftLeft:          return kShl;
    case TokenKind::kShiftRight:         return kShr;
    case TokenKind::kShiftRightUnsigned: return kUshr;
    case TokenKind::kPlus:               return kAdd;
    case TokenKind::kMinus:              return kSub;
    case TokenKind::kStar:               return kMul;
    case TokenKind::kSlash:              return kDiv;
    case TokenKind::kPercent:            return kMod;
    case TokenKind::kNull:               return kPushNull;
    case TokenKind::kTrue:               return kPushTrue;
    case TokenKind::kFalse:              return kPushFalse;
    default:                             return kPushUndefined;
  }
  // clang-format on
}

constexpr int kThisCell = 0;
constexpr int kLargestInlineInteger = 3;

}  // namespace

void Generator::generate(const Keyword& keyword) {
  if (keyword.word == TokenKind::kThis) {
    emit(kGetArg, kThisCell);
  } else {
    emit(OpcodeOf(keyword.word));
  }
}

// Arguments and locals are read and written in their cells, even inside with.
void Generator::generate(const Identifier& identifier) {
  if (const Binding* binding = scopes_.lookupName(identifier.name)) {
    emit(binding->kind == Binding::Kind::kLocal ? kGetLocal : kGetArg, binding->slot);
  } else {
    emitName(inside_with_ ? kGetName : kGetGlobal, identifier.name);
  }
}

void Generator::generate(const IntegerLiteral& literal) {
  if (literal.value >= 0 && literal.value <= kLargestInlineInteger) {
    emitInteger(static_cast<int32_t>(literal.value));
  } else {
    emit(kPushConst, assembly_.constants.internInteger(literal.value));
  }
}

void Generator::generate(const DoubleLiteral& literal) {
  emit(kPushConst, assembly_.constants.internDouble(literal.value));
}

void Generator::generate(const StringLiteral& literal) {
  emit(kPushConst, assembly_.constants.internString(literal.text));
}

void Generator::generate(const RegExpLiteral& literal) {
  emit(kPushConst, assembly_.constants.internRegExp(literal));
}

// The count is negative to tell Array that a single integer is an element, and not a length.
void Generator::generate(const ArrayLiteral& array) {
  const int count = std::ssize(array.elements);
  generateLastFirst(array.elements);
  emit(kPushInt, -count);
  emitName(kGetGlobal, "Array");
  emitNew(count);
}

void Generator::generate(const ObjectLiteral& object) {
  emitNewObject();
  for (auto property = object.properties.rbegin(); property != object.properties.rend();
       ++property) {
    emit(kDup);
    generateNode(property->value);
    emit(kSwap);
    if (const auto* identifier = property->key->as<Identifier>()) {
      emitName(kSetProp, identifier->name);
      continue;
    }
    if (const auto* integer = property->key->as<IntegerLiteral>()) {
      emitInteger(static_cast<int32_t>(integer->value));
    } else {
      generateNode(property->key);
    }
    emit(kSetElem);
  }
}

void Generator::generate(const NamedProperty& property) {
  generateNode(property.object);
  emitName(kGetProp, property.name);
}

void Generator::generate(const IndexedProperty& property) {
  generateNode(property.object);
  generateNode(property.index);
  emit(kGetElem);
}

void Generator::generate(const Call& call) {
  const int count = std::ssize(call.arguments);
  generateLastFirst(call.arguments);
  emitInteger(count);
  if (const auto* method = call.callee->as<NamedProperty>()) {
    generateNode(method->object);
    emitName(kCallMethod, method->name);
  } else {
    generateNode(call.callee);
    const auto* identifier = call.callee->as<Identifier>();
    if (identifier && inside_with_) {
      emitName(kCallName, identifier->name);
    } else {
      emit(kCall);
    }
  }
  emitCounted(kCollapse, count + 2);  // [arguments... count this result] to [result]
}

void Generator::generate(const New& construction) {
  const int count = std::ssize(construction.arguments);
  generateLastFirst(construction.arguments);
  emitInteger(count);
  generateNode(construction.constructor);
  emitNew(count);
}

void Generator::generate(const Postfix& postfix) {
  generateNode(postfix.operand);
  emit(kDup);
  emitStep(postfix.operation);
  genStore(postfix.operand);
}

void Generator::generate(const Unary& unary) {
  if (unary.operation == TokenKind::kDelete) return genDelete(unary.operand);
  generateNode(unary.operand);
  switch (unary.operation) {
    case TokenKind::kNot:
      return emit(kNot);
    case TokenKind::kMinus:
      return emit(kNeg);
    case TokenKind::kTypeof:
      return emit(kTypeof);
    case TokenKind::kTilde:
      generate(IntegerLiteral{-1});
      return emit(kBitXor);
    case TokenKind::kVoid:
      emit(kPop);
      return emit(kPushUndefined);
    case TokenKind::kIncrement:
    case TokenKind::kDecrement:
      emitStep(unary.operation);
      emit(kDup);
      return genStore(unary.operand);
    default:  // "+" converts nothing
      return;
  }
}

// a + b + c + ... leans to the left as far as it is long, so that side is walked by a loop.
void Generator::generate(const Binary& binary) {
  NodeList chain;
  Node leftmost = binary.left;
  for (; leftmost->is<Binary>(); leftmost = leftmost->as<Binary>()->left) chain.push_back(leftmost);

  generateNode(leftmost);
  for (; !chain.empty(); chain.pop_back()) {
    const ScopedValue line(line_, chain.back()->line);
    generateRightOperand(*chain.back()->as<Binary>());
  }
  generateRightOperand(binary);
}

// [left] to [result]
void Generator::generateRightOperand(const Binary& binary) {
  if (binary.operation == TokenKind::kComma) {
    emit(kPop);
    generateNode(binary.right);
  } else if (binary.operation == TokenKind::kAnd || binary.operation == TokenKind::kOr) {
    const Label decided = newLabel();
    emit(kDup);
    emitJumpIf(binary.operation == TokenKind::kOr, binary.left, decided);
    emit(kPop);
    generateNode(binary.right);
    place(decided);
  } else {
    generateNode(binary.right);
    emit(OpcodeOf(binary.operation));
  }
}

void Generator::generate(const Conditional& conditional) {
  const Label done = generateBranch({line_, conditional.condition, conditional.if_true});
  generateNode(conditional.if_false);
  place(done);
}

void Generator::generate(const Assignment& assignment) {
  const bool compound = assignment.operation != TokenKind::kAssign;
  if (compound) generateNode(assignment.target);
  generateNode(assignment.value);
  if (compound) emit(OpcodeOf(assignment.operation));
  emit(kDup);
  genStore(assignment.target);
}

// So that the first ends nearest the top.
void Generator::generateLastFirst(const NodeList& values) {
  for (auto value = values.rbegin(); value != values.rend(); ++value) generateNode(*value);
}

// [value] to []
void Generator::genStore(Node target) {
  if (const auto* identifier = target->as<Identifier>()) {
    if (const Binding* binding = scopes_.lookupName(identifier->name)) {
      emit(binding->kind == Binding::Kind::kLocal ? kSetLocal : kSetArg, binding->slot);
    } else {
      emitName(inside_with_ ? kSetName : kSetGlobal, identifier->name);
    }
  } else if (const auto* named = target->as<NamedProperty>()) {
    generateNode(named->object);
    emitName(kSetProp, named->name);
  } else if (const auto* indexed = target->as<IndexedProperty>()) {
    generateNode(indexed->object);
    generateNode(indexed->index);
    emit(kSetElem);
  } else {
    diagnostics_.error(target->line, "invalid assignment target");
  }
}

// Each of these instructions turns the cell on top into the result, undefined.
void Generator::genDelete(Node target) {
  if (const auto* identifier = target->as<Identifier>()) {
    emit(kPushNull);
    const Binding* binding = scopes_.lookupName(identifier->name);
    if (binding && !inside_with_) {
      emit(binding->kind == Binding::Kind::kLocal ? kReleaseLocal : kReleaseArg, binding->slot);
    } else {
      emitName(inside_with_ ? kDeleteName : kReleaseGlobal, identifier->name);
    }
  } else if (const auto* named = target->as<NamedProperty>()) {
    generateNode(named->object);
    emitName(kDeleteProp, named->name);
  } else if (const auto* indexed = target->as<IndexedProperty>()) {
    generateNode(indexed->object);
    generateNode(indexed->index);
    emit(kDeleteElem);
  } else {
    diagnostics_.error(target->line, "invalid delete operand");
  }
}

// The arithmetic of "++" or "--".
void Generator::emitStep(TokenKind operation) {
  emit(kPush1);
  emit(operation == TokenKind::kIncrement ? kAdd : kSub);
}

}  // namespace tolvex

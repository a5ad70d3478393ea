#include "engine/runtime/interpreter/interpreter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <compare>
#include <functional>
#include <thread>

#include "base/format.h"
#include "base/scope.h"
#include "engine/runtime/array.h"
#include "engine/runtime/collector.h"
#include "engine/runtime/context.h"
#include "engine/runtime/conversions.h"
#include "engine/runtime/function.h"
#include "engine/runtime/host_class.h"
#include "engine/runtime/instructions.h"
#include "engine/runtime/interpreter/calls.h"
#include "engine/runtime/interpreter/elements.h"
#include "engine/runtime/interpreter/operators.h"
#include "engine/runtime/interpreter/with_scopes.h"
#include "engine/runtime/property_table.h"
#include "engine/runtime/superinstructions.h"
#include "engine/runtime/value_properties.h"
#include "engine/runtime/warnings.h"

namespace tolvex {
namespace {

// Free cells that a call needs before it makes its frame.
constexpr int kCallHeadroom = 10;

struct Registers {
  ScriptValue* sp;  // the next free cell
  CallFrame frame;
  const CodeCell* pc;
};

[[gnu::noinline]] void CollectAndAskHook(EngineContext& ctx) {
  GcCollect(ctx);
  const int answer = ctx.hook ? ctx.hook(kHookAfterCollection, ctx.hook_data) : 0;
  if (answer != 0) RaiseRuntimeError(ctx, Format("hook break %d", answer));
}

[[noreturn, gnu::noinline]] void ThrowToNativeCaller(EngineContext& ctx, const ScriptValue& value) {
  SetEngineMessage(ctx, ValueToAnsi(ctx, value));
  throw ScriptUnwind();
}

// Leaves the innermost try body, and gives the registers with which its handler starts.
[[gnu::noinline]] Registers UnwindToHandler(EngineContext& ctx, ScriptValue caught) {
  const ErrorFrame entered = ctx.error_frames.back();
  ctx.error_frames.pop_back();
  const CallFrame frame(entered.frame_pointer);
  LeaveWithScopes(frame, static_cast<int>(frame.withObjects().size() - entered.with_count));
  *entered.stack_pointer = caught;
  return {entered.stack_pointer - 1, frame, entered.handler};
}

// Gives a function that was called with too few arguments a cell for each of its parameters, by
// moving its frame, `this` and the arguments that there are.
[[gnu::noinline]] void InsertArgumentCells(ScriptValue* sp, CallFrame frame, int supplied,
                                           int missing) {
  frame.link().supplied = static_cast<uint16_t>(supplied);
  frame.link().inserted = static_cast<uint16_t>(missing);
  ScriptValue* const gap = std::copy(sp + 1, &frame.argumentCell(supplied), sp + 1 - missing);
  std::fill_n(gap, missing, Undefined());
}

// The instructions. All of this is compiled into one function, so that the registers of the
// interpreter are those of the processor; whatever is long or rare is called with plain values.
class Machine {
 public:
  static void run(EngineContext& ctx, const Registers& registers);

 private:
  Machine(EngineContext& ctx, const Registers& registers)
      : ctx_(ctx),
        stack_limit_(ctx.stack.cells.data()),
        sp_(registers.sp),
        frame_(registers.frame),
        pc_(registers.pc) {}

  // Makes room for what the table says the instruction pushes, and runs it. An instruction that can
  // end the activation answers whether it goes on.
  template <Opcode kOpcode, typename Handler>
  bool execute(Handler handler) {
    if constexpr (InfoOf(kOpcode).stack_effect > 0) requireRoom(InfoOf(kOpcode).stack_effect);
    if constexpr (std::is_void_v<decltype(handler())>) {
      handler();
      return true;
    } else {
      return handler();
    }
  }

  // The stack and the code.

  ScriptValue& at(int depth) const { return sp_[depth]; }
  ScriptValue& top() const { return at(1); }
  void push(const ScriptValue& value) { Store(*sp_--, value); }
  const ScriptValue& pop() { return *++sp_; }
  CodeCell operand() { return *pc_++; }

  void requireRoom(int cells) const {
    if (sp_ < stack_limit_ + cells) [[unlikely]] {
      RaiseStackOverflow(ctx_);
    }
  }

  // Comes before anything that can reach native code or the collector, which use the stack too.
  EngineContext& leave() const {
    ctx_.stack.pointer = sp_;
    ctx_.stack.pc = pc_;
    return ctx_;
  }

  void collectIfDue() const {
    if (ctx_.heap.allocated >= ctx_.heap.threshold) [[unlikely]] {
      CollectAndAskHook(leave());
    }
  }

  void onPushUndefined() { push(Undefined()); }
  void onPushNull() { push(Null()); }
  void onPushFalse() { push(Boolean(false)); }
  void onPushTrue() { push(Boolean(true)); }
  void onPush0() { push(Integer(0)); }
  void onPush1() { push(Integer(1)); }
  void onPush2() { push(Integer(2)); }
  void onPush3() { push(Integer(3)); }
  void onPushInt() { push(Integer(operand())); }
  void onPushConst() { push(ctx_.constants[operand()]); }

  void onNop() {}
  void onDup() { push(top()); }
  void onPop() { pop(); }
  void onDrop() { sp_ += operand(); }
  void onInc() { top().integer = integer_operator::Add(top().integer, 1); }
  void onInc2() { top().integer = integer_operator::Add(top().integer, 2); }

  void onSwap() {
    std::swap(at(1).tag, at(2).tag);
    std::swap(at(1).integer, at(2).integer);
  }

  void onCollapse() {
    const ScriptValue& kept = top();
    sp_ += operand();
    Store(top(), kept);
  }

  void onRotate() {
    const int depth = operand();
    if (depth > 1) std::rotate(&at(1), &at(2), &at(depth + 1));
    if (depth < -1) std::rotate(&at(1), &at(-depth), &at(-depth + 1));
  }

  // Variables.

  ScriptValue readGlobal(AtomIndex name) const {
    const ScriptValue& value = ctx_.globals[name];
    if (value.isUndefined() && ctx_.warn_on_undefined_variables) [[unlikely]] {
      return Warn(ctx_, Warning::kUndefinedVariable, name);
    }
    return value;
  }

  void onGetLocal() { push(frame_.local(operand())); }
  void onSetLocal() { Store(frame_.local(operand()), pop()); }
  void onGetArg() { push(frame_.argumentCell(operand())); }
  void onSetArg() { Store(frame_.argumentCell(operand()), pop()); }
  // The one cell that the code names at run time, so the one that the loader could not check.
  void onArgAt() {
    const int64_t cell = top().integer;
    Store(top(), cell >= 0 && cell < argumentCells() ? frame_.argumentCell(cell) : Undefined());
  }

  // `this`, the count and the arguments, or as many as PadArgs made room for.
  int64_t argumentCells() const {
    const FrameLink& link = frame_.link();
    if (link.inserted) return link.supplied + link.inserted;
    return 2 + std::abs(frame_.argumentCell(1).integer);
  }
  void onGetGlobal() { push(readGlobal(operand())); }
  void onSetGlobal() { Store(ctx_.globals[operand()], pop()); }

  void release(ScriptValue& variable) {
    top() = Undefined();
    if (!variable.isHostObject()) return;
    leave();
    ReleaseHostObject(*std::exchange(variable, Undefined()).host);
  }

  void onReleaseGlobal() { release(ctx_.globals[operand()]); }
  void onReleaseLocal() { release(frame_.local(operand())); }
  void onReleaseArg() { release(frame_.argumentCell(operand())); }

  // Inside `with`.

  void onPushWith() { EnterWithScope(ctx_, frame_, pop()); }
  void onPopWith() { LeaveWithScopes(frame_, operand()); }

  void onGetName() {
    const AtomIndex name = operand();
    const std::optional<ScriptValue> value = GetFromWithScopes(leave(), frame_, name);
    push(value ? *value : readGlobal(name));
  }

  void onSetName() {
    const AtomIndex name = operand();
    if (!SetInWithScopes(leave(), frame_, name, top())) ctx_.globals[name] = top();
    pop();
    collectIfDue();
  }

  void onDeleteName() {
    DeleteFromWithScopes(ctx_, frame_, operand());
    top() = Undefined();
  }

  // Properties and elements.

  void onGetProp() {
    const AtomIndex name = operand();
    if (top().isObject()) {
      const ScriptValue* own = FindPropertySlot(ctx_.slot_hints, top().object, name);
      if (own) return Store(top(), *own);
    }
    const std::optional<ScriptValue> value = GetValueProperty(leave(), top(), name);
    Store(top(), value ? *value : Warn(ctx_, Warning::kUndefinedProperty, name));
  }

  void onSetProp() {
    const AtomIndex name = operand();
    ScriptValue* const own = top().isObject() ? FindPropertySlot(top().object, name) : nullptr;
    if (own) {
      Store(*own, at(2));
    } else {
      StoreValueProperty(leave(), at(1), name, at(2));
    }
    sp_ += 2;
    collectIfDue();
  }

  void onDeleteProp() {
    const AtomIndex name = operand();
    if (top().isObject()) DeleteProperty(ctx_, top().object, name);
    top() = Undefined();
  }

  void onGetElem() {
    if (at(1).isInteger()) {
      const ScriptValue* element = ArrayGetElement(at(2), static_cast<uint32_t>(at(1).integer));
      if (element) return replaceOperands(*element);
    }
    replaceOperands(GetElement(leave(), at(2), at(1)));
  }

  void onSetElem() {
    SetElement(leave(), at(2), at(1), at(3));
    sp_ += 3;
    collectIfDue();
  }

  void onDeleteElem() {
    DeleteElement(ctx_, at(2), at(1));
    replaceOperands(Undefined());
  }

  void onEnumNext() {
    const std::optional<ScriptValue> item = EnumerateAt(ctx_, at(2), at(1).integer);
    at(2) = item.value_or(Undefined());
    at(1) = Boolean(item.has_value());
  }

  // Operators. The left operand is at depth 2 and the right one on top.

  bool bothIntegers() const { return at(2).isInteger() && at(1).isInteger(); }

  void replaceOperands(const ScriptValue& result) {
    pop();
    Store(top(), result);
  }

  bool combineIntegers(IntegerOperator combine) {
    if (!bothIntegers()) [[unlikely]] {
      return false;
    }
    at(2).integer = combine(at(2).integer, at(1).integer);
    pop();
    return true;
  }

  // Two numbers, neither of them NaN, need no conversion: what follows is what the operators
  // give them, and anything else goes to the operators themselves.
  bool bothNumbers() const { return IsPlainNumber(at(2)) && IsPlainNumber(at(1)); }
  static bool IsPlainNumber(const ScriptValue& value) {
    return value.isInteger() || value.isDouble();
  }
  double left() const { return at(2).asDouble(); }
  double right() const { return at(1).asDouble(); }

  void onAdd() {
    if (combineIntegers(integer_operator::Add)) return;
    if (bothNumbers()) [[likely]] {
      replaceOperands(Double(left() + right()));
    } else {
      replaceOperands(AddValues(leave(), at(2), at(1)));
    }
    collectIfDue();
  }

  void onSub() {
    if (combineIntegers(integer_operator::Subtract)) return;
    if (bothNumbers()) [[likely]] {
      return replaceOperands(Double(left() - right()));
    }
    replaceOperands(SubtractValues(leave(), at(2), at(1)));
  }

  // A product that is NaN may have to be the NaN value rather than a double.
  void onMul() {
    if (combineIntegers(integer_operator::Multiply)) return;
    if (bothNumbers()) [[likely]] {
      const double product = left() * right();
      if (!std::isnan(product)) return replaceOperands(Double(product));
    }
    replaceOperands(MultiplyValues(leave(), at(2), at(1)));
  }

  void onMod() {
    if (at(1).integer > 0 && combineIntegers([](int64_t a, int64_t b) { return a % b; })) return;
    replaceOperands(RemainderOfValues(leave(), at(2), at(1)));
  }

  // Division by zero and a quotient that is NaN have rules of their own.
  void onDiv() {
    if (bothNumbers() && right() != 0) [[likely]] {
      const double quotient = left() / right();
      if (!std::isnan(quotient)) return replaceOperands(Double(quotient));
    }
    replaceOperands(DivideValues(leave(), at(2), at(1)));
  }

  void onNeg() {
    if (top().isInteger())
      return Store(top(), Integer(integer_operator::Subtract(0, top().integer)));
    if (top().isDouble()) return Store(top(), Double(-top().number));
    Store(top(), NegateValue(leave(), top()));
  }

  void onNot() { Store(top(), Boolean(!ValueToBoolean(top()))); }

  void onTypeof() {
    Store(top(), TypeOfValue(ctx_, top()));
    collectIfDue();
  }

  void bitwise(IntegerOperator combine) {
    if (combineIntegers(combine)) return;
    replaceOperands(CombineAsIntegers(leave(), at(2), at(1), combine));
  }

  void onBitAnd() { bitwise(integer_operator::And); }
  void onBitOr() { bitwise(integer_operator::Or); }
  void onBitXor() { bitwise(integer_operator::Xor); }
  void onShl() { bitwise(integer_operator::ShiftLeft); }
  void onShr() { bitwise(integer_operator::ShiftRight); }
  void onUshr() { bitwise(integer_operator::ShiftRightUnsigned); }

  template <bool (*test)(std::partial_ordering)>
  void compare() {
    if (bothIntegers()) [[likely]] {
      return replaceOperands(Boolean(test(at(2).integer <=> at(1).integer)));
    }
    if (bothNumbers()) return replaceOperands(Boolean(test(left() <=> right())));
    const auto order = CompareValues(leave(), at(2), at(1));
    replaceOperands(order ? Boolean(test(*order)) : Undefined());
  }

  void onLt() { compare<std::is_lt>(); }
  void onLe() { compare<std::is_lteq>(); }
  void onGt() { compare<std::is_gt>(); }
  void onGe() { compare<std::is_gteq>(); }

  // Two numbers are equal, loosely or strictly, when their values are.
  bool numbersEqual() const {
    return bothIntegers() ? at(2).integer == at(1).integer : left() == right();
  }
  bool looselyEqual() const {
    return bothNumbers() ? numbersEqual() : LooselyEqual(leave(), at(2), at(1));
  }
  bool strictlyEqual() const {
    return bothNumbers() ? numbersEqual() : StrictlyEqual(at(2), at(1));
  }

  void onEq() { replaceOperands(Boolean(looselyEqual())); }
  void onNe() { replaceOperands(Boolean(!looselyEqual())); }
  void onStrictEq() { replaceOperands(Boolean(strictlyEqual())); }
  void onStrictNe() { replaceOperands(Boolean(!strictlyEqual())); }

  // Jumps and try statements.

  void jumpIf(bool taken) { pc_ += taken ? *pc_ + 1 : 1; }

  void onJump() { jumpIf(true); }
  void onJumpIfSet() { jumpIf(pop().boolean()); }
  void onJumpIfClear() { jumpIf(!pop().boolean()); }
  void onJumpIfTrue() { jumpIf(ValueToBoolean(pop())); }
  void onJumpIfFalse() { jumpIf(!ValueToBoolean(pop())); }

  void onHalt() {
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  void onPushTry() {
    requireRoom(1);  // for the value that it may catch
    const CodeCell distance = operand();
    const auto with_count = static_cast<uint32_t>(frame_.withObjects().size());
    ctx_.error_frames.push_back({sp_, frame_.pointer(), pc_ + distance, with_count});
  }

  void onPopTry() {
    for (int count = operand(); count > 0 && !ctx_.error_frames.back().isNative(); --count) {
      ctx_.error_frames.pop_back();
    }
  }

  void onThrow() {
    if (ctx_.error_frames.back().isNative()) ThrowToNativeCaller(leave(), top());
    const Registers handler = UnwindToHandler(ctx_, top());
    sp_ = handler.sp;
    frame_ = handler.frame;
    pc_ = handler.pc;
  }

  // Calls and returns.

  void enter(FunctionCode* code) {
    requireRoom(kCallHeadroom);
    frame_ = CallFrame::create(sp_, static_cast<uint32_t>(frame_.pointer() - sp_), code, pc_);
    sp_ -= CallFrame::kCells;
    pc_ = code->cells.data();
  }

  void complete(const CallOutcome& outcome) {
    if (outcome.enter) return enter(outcome.enter);
    push(outcome.result);
  }

  void onCall() {
    if (!top().isFunction()) return complete(CallValue(leave(), top()));
    FunctionCode* const code = top().function->code;
    Store(top(), Null());
    enter(code);
  }

  void onCallMethod() {
    const AtomIndex name = operand();
    const CallOutcome outcome = CallMember(leave(), top(), name);
    complete(outcome);
    if (!outcome.enter) collectIfDue();
  }

  void onCallName() {
    const AtomIndex name = operand();
    const std::optional<CallOutcome> outcome = CallInWithScopes(leave(), frame_, top(), name);
    complete(outcome ? *outcome : CallValue(ctx_, top()));
    collectIfDue();
  }

  void onNew() {
    complete(ConstructValue(leave(), top()));
    collectIfDue();
  }

  void onPadArgs() {
    const int declared = operand();
    // An array literal's count is negative, and gets here when a script has replaced Array.
    const int supplied = 2 + std::abs(static_cast<int>(pop().integer) - 2);
    if (supplied >= declared) return;

    const int missing = declared - supplied;
    requireRoom(missing);
    InsertArgumentCells(sp_, frame_, supplied, missing);
    sp_ -= missing;
    frame_ = CallFrame(frame_.pointer() - missing);
  }

  void onReserve() {
    const int count = operand();
    requireRoom(count + kCallHeadroom);
    for (int i = 0; i < count; ++i) push(Undefined());
  }

  bool onReturn() {
    const FrameLink link = frame_.link();
    if (link.caller_distance == 0) return onEnd();

    const ScriptValue& result = top();
    ScriptValue* const link_cell = frame_.pointer() + link.inserted;  // where the caller put it
    pc_ = frame_.resume();
    if (link.inserted) {
      ScriptValue* const first = &frame_.argumentCell(0);
      std::copy_backward(first, first + link.supplied, link_cell + 1 + link.supplied);
    }
    Store(*link_cell, result);
    sp_ = link_cell - 1;
    frame_ = CallFrame(link_cell + link.caller_distance);
    return true;
  }

  bool onEnd() {
    // Code that leaves nothing has only the frame's last cell on top.
    leave().return_cell = top().tag == Tag::kFrameLink ? Undefined() : top();
    return false;
  }

  // Superinstructions (superinstructions.h). Each starts with the code pointer after its first
  // cell, as the instruction there would, and either runs its whole sequence or, where its
  // operands are not those it serves, the first instruction alone.

  template <Opcode kOpcode, typename Handler>
  void alone(Handler handler) {
    execute<kOpcode>(handler);
  }

  bool hasRoom(int cells) const { return sp_ >= stack_limit_ + cells; }

  // The operand of the sequence's instruction at this position.
  template <Superinstruction kSequence>
  CodeCell operandOf(int instruction) const {
    int offset = 0;
    for (int i = 0; i < instruction; ++i) {
      offset += InfoOf(InfoOf(kSequence).sequence[i]).operand == Operand::kNone ? 1 : 2;
    }
    return pc_[offset];
  }

  template <Superinstruction kSequence>
  void skip() {
    pc_ += InfoOf(kSequence).cells() - 1;
  }

  // x++ or x-- on a local that holds an integer. Answers whether it did.
  template <IntegerOperator kStep>
  bool stepLocal() {
    ScriptValue& local = frame_.local(pc_[0]);
    if (!local.isInteger() || !hasRoom(2)) {
      alone<Opcode::kGetLocal>([this] { onGetLocal(); });
      return false;
    }
    local.integer = kStep(local.integer, 1);
    return true;
  }

  void onIncrementLocal() {
    if (stepLocal<integer_operator::Add>()) skip<Superinstruction::kIncrementLocal>();
  }
  void onDecrementLocal() {
    if (stepLocal<integer_operator::Subtract>()) skip<Superinstruction::kDecrementLocal>();
  }

  // The end of a loop's body, which goes back to its test.
  void onIncrementAndJump() {
    if (!stepLocal<integer_operator::Add>()) return;
    pc_ += InfoOf(Superinstruction::kIncrementAndJump).cells() - 2;  // to the jump's distance
    jumpIf(true);
    // The test that the jump most often reaches runs here, without a dispatch of its own.
    if (*pc_ == static_cast<CodeCell>(Superinstruction::kLocalBelowArg)) {
      ++pc_;
      return onLocalBelowArg();
    }
    if (*pc_ == static_cast<CodeCell>(Superinstruction::kLocalBelowLocal)) {
      ++pc_;
      return onLocalBelowLocal();
    }
  }

  // Two locals that hold numbers, combined as the operator would, which then pushes the result.
  // Where the operator's own rules apply, nothing is combined.
  template <Superinstruction kSequence, IntegerOperator kIntegers, typename Doubles>
  std::optional<ScriptValue> combineLocals(Doubles doubles) const {
    const ScriptValue& a = frame_.local(pc_[0]);
    const ScriptValue& b = frame_.local(operandOf<kSequence>(1));
    if (!hasRoom(2)) return std::nullopt;
    if (a.isInteger() && b.isInteger()) return Integer(kIntegers(a.integer, b.integer));
    if (!IsPlainNumber(a) || !IsPlainNumber(b)) return std::nullopt;
    const double result = doubles(a.asDouble(), b.asDouble());
    if (std::isnan(result)) return std::nullopt;
    return Double(result);
  }

  template <Superinstruction kSequence>
  bool pushCombined(const std::optional<ScriptValue>& result) {
    if (!result) {
      alone<Opcode::kGetLocal>([this] { onGetLocal(); });
      return false;
    }
    push(*result);
    skip<kSequence>();
    return true;
  }

  // As Add, it may collect once it has made a sum that is no integer.
  void onAddOfLocals() {
    constexpr auto kSequence = Superinstruction::kAddOfLocals;
    const auto sum = combineLocals<kSequence, integer_operator::Add>(std::plus<double>());
    if (pushCombined<kSequence>(sum) && !sum->isInteger()) collectIfDue();
  }
  void onSubOfLocals() {
    constexpr auto kSequence = Superinstruction::kSubOfLocals;
    pushCombined<kSequence>(
        combineLocals<kSequence, integer_operator::Subtract>(std::minus<double>()));
  }
  void onMulOfLocals() {
    constexpr auto kSequence = Superinstruction::kMulOfLocals;
    pushCombined<kSequence>(
        combineLocals<kSequence, integer_operator::Multiply>(std::multiplies<double>()));
  }

  // An element of an array that a local holds, at an integer in another.
  void onLocalElement() {
    constexpr auto kSequence = Superinstruction::kLocalElement;
    const ScriptValue& key = frame_.local(operandOf<kSequence>(1));
    if (key.isInteger() && hasRoom(2)) {
      const auto index = static_cast<uint32_t>(key.integer);
      if (const ScriptValue* element = ArrayGetElement(frame_.local(pc_[0]), index)) {
        push(*element);
        return skip<kSequence>();
      }
    }
    alone<Opcode::kGetLocal>([this] { onGetLocal(); });
  }

  // A call that supplied every parameter, so that PadArgs has nothing to add.
  void onArgumentsComplete() {
    constexpr auto kSequence = Superinstruction::kArgumentsComplete;
    const int64_t cells = integer_operator::Add(frame_.argumentCell(1).integer, 2);
    const int supplied = 2 + std::abs(static_cast<int>(cells) - 2);
    if (supplied < operandOf<kSequence>(2) || !hasRoom(1)) {
      return alone<Opcode::kGetArg>([this] { onGetArg(); });
    }
    skip<kSequence>();
  }

  // An own property of an object.
  template <Superinstruction kSequence, typename Load>
  void property(const ScriptValue& holder, Load load) {
    if (holder.isObject() && hasRoom(1)) {
      if (const ScriptValue* own = FindPropertySlot(holder.object, operandOf<kSequence>(1))) {
        push(*own);
        return skip<kSequence>();
      }
    }
    alone<InfoOf(kSequence).head()>(load);
  }

  void onLocalProperty() {
    property<Superinstruction::kLocalProperty>(frame_.local(pc_[0]), [this] { onGetLocal(); });
  }
  void onArgProperty() {
    property<Superinstruction::kArgProperty>(frame_.argumentCell(pc_[0]), [this] { onGetArg(); });
  }

  // A store into an own property of an object, which then pops the value.
  template <Superinstruction kSequence, typename Load>
  void propertyStore(const ScriptValue& holder, Load load) {
    if (holder.isObject() && hasRoom(1)) {
      if (ScriptValue* own = FindPropertySlot(holder.object, operandOf<kSequence>(1))) {
        Store(*own, pop());
        skip<kSequence>();
        return collectIfDue();
      }
    }
    alone<InfoOf(kSequence).head()>(load);
  }

  void onSetLocalProperty() {
    propertyStore<Superinstruction::kSetLocalProperty>(frame_.local(pc_[0]),
                                                       [this] { onGetLocal(); });
  }
  void onSetArgProperty() {
    propertyStore<Superinstruction::kSetArgProperty>(frame_.argumentCell(pc_[0]),
                                                     [this] { onGetArg(); });
  }

  // Two locals added into a third.
  void onAddLocals() {
    constexpr auto kSequence = Superinstruction::kAddLocals;
    const ScriptValue& a = frame_.local(pc_[0]);
    const ScriptValue& b = frame_.local(operandOf<kSequence>(1));
    if (!a.isInteger() || !b.isInteger() || !hasRoom(2)) {
      return alone<Opcode::kGetLocal>([this] { onGetLocal(); });
    }
    frame_.local(operandOf<kSequence>(3)) = Integer(integer_operator::Add(a.integer, b.integer));
    skip<kSequence>();
  }

  // A loop's test: a local below a bound, or the jump out.
  template <Superinstruction kSequence, typename Load>
  void belowOrJump(const ScriptValue& a, const ScriptValue& b, Load load) {
    if (!a.isInteger() || !b.isInteger() || !hasRoom(2)) {
      return alone<InfoOf(kSequence).head()>(load);
    }
    pc_ += InfoOf(kSequence).cells() - 2;  // to the jump's distance
    jumpIf(a.integer >= b.integer);
  }

  void onLocalBelowArg() {
    constexpr auto kSequence = Superinstruction::kLocalBelowArg;
    belowOrJump<kSequence>(frame_.local(pc_[0]), frame_.argumentCell(operandOf<kSequence>(1)),
                           [this] { onGetLocal(); });
  }
  void onLocalBelowLocal() {
    constexpr auto kSequence = Superinstruction::kLocalBelowLocal;
    belowOrJump<kSequence>(frame_.local(pc_[0]), frame_.local(operandOf<kSequence>(1)),
                           [this] { onGetLocal(); });
  }

  template <Superinstruction kSequence, typename Load>
  void pair(const ScriptValue& first, const ScriptValue& second, Load load) {
    if (!hasRoom(2)) return alone<InfoOf(kSequence).head()>(load);
    push(first);
    push(second);
    skip<kSequence>();
  }

  void onLocalPair() {
    constexpr auto kSequence = Superinstruction::kLocalPair;
    pair<kSequence>(frame_.local(pc_[0]), frame_.local(operandOf<kSequence>(1)),
                    [this] { onGetLocal(); });
  }
  void onLocalAndArg() {
    constexpr auto kSequence = Superinstruction::kLocalAndArg;
    pair<kSequence>(frame_.local(pc_[0]), frame_.argumentCell(operandOf<kSequence>(1)),
                    [this] { onGetLocal(); });
  }
  void onArgPair() {
    constexpr auto kSequence = Superinstruction::kArgPair;
    pair<kSequence>(frame_.argumentCell(pc_[0]), frame_.argumentCell(operandOf<kSequence>(1)),
                    [this] { onGetArg(); });
  }

  void onAddToLocal() {
    if (!bothIntegers()) return alone<Opcode::kAdd>([this] { onAdd(); });
    const int64_t sum = integer_operator::Add(at(2).integer, at(1).integer);
    sp_ += 2;
    frame_.local(operandOf<Superinstruction::kAddToLocal>(1)) = Integer(sum);
    skip<Superinstruction::kAddToLocal>();
  }

  // A comparison of two numbers, and the jump that follows it when it does not hold.
  template <Superinstruction kSequence, typename Compare>
  void testOrJump(std::optional<bool> holds, Compare compare) {
    if (!holds) return alone<InfoOf(kSequence).head()>(compare);
    sp_ += 2;
    pc_ += 1;  // to the jump's distance
    jumpIf(!*holds);
  }

  template <bool (*test)(std::partial_ordering)>
  std::optional<bool> numbersOrdered() const {
    if (bothIntegers()) [[likely]] {
      return test(at(2).integer <=> at(1).integer);
    }
    if (bothNumbers()) return test(left() <=> right());
    return std::nullopt;
  }

  // Two numbers, or two strings, which are equal loosely and strictly alike.
  std::optional<bool> numbersEqualIfNumbers() const {
    if (bothNumbers()) return numbersEqual();
    if (at(2).isString() && at(1).isString()) return StringUnits(at(2)) == StringUnits(at(1));
    return std::nullopt;
  }
  std::optional<bool> numbersDifferIfNumbers() const {
    const std::optional<bool> equal = numbersEqualIfNumbers();
    return equal ? std::optional(!*equal) : std::nullopt;
  }

  void onLtOrJump() {
    testOrJump<Superinstruction::kLtOrJump>(numbersOrdered<std::is_lt>(), [this] { onLt(); });
  }
  void onLeOrJump() {
    testOrJump<Superinstruction::kLeOrJump>(numbersOrdered<std::is_lteq>(), [this] { onLe(); });
  }
  void onGtOrJump() {
    testOrJump<Superinstruction::kGtOrJump>(numbersOrdered<std::is_gt>(), [this] { onGt(); });
  }
  void onGeOrJump() {
    testOrJump<Superinstruction::kGeOrJump>(numbersOrdered<std::is_gteq>(), [this] { onGe(); });
  }
  void onEqOrJump() {
    testOrJump<Superinstruction::kEqOrJump>(numbersEqualIfNumbers(), [this] { onEq(); });
  }
  void onNeOrJump() {
    testOrJump<Superinstruction::kNeOrJump>(numbersDifferIfNumbers(), [this] { onNe(); });
  }
  void onStrictEqOrJump() {
    testOrJump<Superinstruction::kStrictEqOrJump>(numbersEqualIfNumbers(),
                                                  [this] { onStrictEq(); });
  }
  void onStrictNeOrJump() {
    testOrJump<Superinstruction::kStrictNeOrJump>(numbersDifferIfNumbers(),
                                                  [this] { onStrictNe(); });
  }

  EngineContext& ctx_;
  const ScriptValue* const stack_limit_;
  ScriptValue* sp_;
  CallFrame frame_;
  const CodeCell* pc_;
};

// Each instruction jumps straight to the next, which a processor predicts better than one shared
// jump. The loader has seen to it that every instruction cell holds an instruction. The machine is
// a local of this very function, since a compiler inlines none that has such jumps.
[[gnu::flatten]] void Machine::run(EngineContext& ctx, const Registers& registers) {
  Machine machine(ctx, registers);
  // clang-format off
#define TOLVEX_LABEL(name, operand, effect) &&run##name,
  // NOLINTNEXTLINE(bugprone-macro-parentheses): a statement, not an expression
#define TOLVEX_NEXT() goto* kLabels[ptrdiff_t{*machine.pc_++} - kFirstOpcode]
#define TOLVEX_CASE(name, operand, effect)                                               \
  run##name:                                                                             \
    if (!machine.execute<Opcode::k##name>([&] { return machine.on##name(); })) return;   \
    TOLVEX_NEXT();
  // clang-format on
#define TOLVEX_SUPER_LABEL(name, rule, ...) &&run##name,
#define TOLVEX_SUPER_CASE(name, rule, ...) \
  run##name : machine.on##name();          \
  TOLVEX_NEXT();
  static const void* const kLabels[] = {TOLVEX_INSTRUCTIONS(TOLVEX_LABEL)
                                            TOLVEX_SUPERINSTRUCTIONS(TOLVEX_SUPER_LABEL)};
  static_assert(std::size(kLabels) == kLastSuperinstruction - kFirstOpcode + 1);
  TOLVEX_NEXT();
  TOLVEX_INSTRUCTIONS(TOLVEX_CASE)
  TOLVEX_SUPERINSTRUCTIONS(TOLVEX_SUPER_CASE)
#undef TOLVEX_SUPER_CASE
#undef TOLVEX_SUPER_LABEL
#undef TOLVEX_CASE
#undef TOLVEX_NEXT
#undef TOLVEX_LABEL
}

Registers PushFirstFrame(EngineContext& ctx, const ScriptValue& this_value, FunctionCode* code,
                         ArgumentList arguments) {
  ScriptValue* sp = ctx.stack.pointer;
  if (sp - ctx.stack.cells.data() < arguments.size() + 2 + kCallHeadroom) RaiseStackOverflow(ctx);
  for (int i = arguments.size(); i-- > 0;) Store(*sp--, arguments[i]);
  Store(*sp--, Integer(arguments.size()));
  Store(*sp--, this_value);
  return {sp - CallFrame::kCells, CallFrame::create(sp, 0, code, nullptr), code->cells.data()};
}

// A script's try frames all belong to this activation: any other is behind a native frame.
void RunToEnd(EngineContext& ctx, Registers registers) {
  for (;;) {
    try {
      return Machine::run(ctx, registers);
    } catch (const std::exception& error) {
      if (ctx.error_frames.back().isNative()) throw;
      RecordException(ctx, error);
    }
    registers = UnwindToHandler(ctx, AnsiToStringValue(ctx, ctx.message));
  }
}

}  // namespace

void Interpret(EngineContext& ctx, const ScriptValue& this_value, const FunctionBlock& function,
               ArgumentList arguments) {
  const NativeDepthGuard depth(ctx);
  const ScopedValue nesting(ctx.activations, ctx.activations + 1);
  RunToEnd(ctx, PushFirstFrame(ctx, this_value, function.code, arguments));
  if (ctx.activations == 1) GcCollect(ctx);
}

}  // namespace tolvex

#include "engine/runtime/code_check.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

#include "engine/runtime/instruction_reader.h"

namespace tolvex {
namespace {

using enum Opcode;

// Where the compiler's code differs in shape at a join, it differs only by what a finally part
// holds, so a few shapes for each place are plenty. These limits bound the check's own work.
constexpr size_t kMaxShapesAtLabel = 32;
constexpr size_t kMaxStackCells = 1 << 16;
// The work allowed for a module, counted in cells looked at or made: a share for each byte of
// code, of which compiled code needs a few, and a little for any module, however short.
constexpr size_t kWorkPerByte = 1024;
constexpr size_t kWorkForAnyModule = size_t{1} << 16;

// What the check knows of a cell.
enum class Known : uint8_t {
  kAnything,
  kInteger,
  kConstant,    // an integer that the code pushed
  kCount,       // the function's count of arguments
  kCountPlus2,  // what PadArgs takes
  kBoolean,
  kTrue,
  kFalse,
};

struct Cell {
  Known known = Known::kAnything;
  int32_t constant = 0;

  bool operator==(const Cell&) const = default;

  bool isInteger() const {
    return known == Known::kInteger || known == Known::kConstant || known == Known::kCount ||
           known == Known::kCountPlus2;
  }
  bool isBoolean() const {
    return known == Known::kBoolean || known == Known::kTrue || known == Known::kFalse;
  }
};

constexpr Cell kAnything{};
constexpr Cell kSomeInteger{Known::kInteger};

Cell Join(const Cell& a, const Cell& b) {
  if (a == b) return a;
  if (a.isInteger() && b.isInteger()) return kSomeInteger;
  if (a.isBoolean() && b.isBoolean()) return {Known::kBoolean};
  return kAnything;
}

Known FlagOf(const Cell& cell) {
  return cell.known == Known::kTrue || cell.known == Known::kFalse ? cell.known : Known::kAnything;
}

// An open try frame: where its handler is, and how many cells it keeps.
struct Handler {
  size_t target;  // an index into the code
  size_t cells;

  bool operator==(const Handler&) const = default;
};

// The cells of every stack, in one arena, each lying on the cell below it: a stack is its top cell.
// Stacks that came from one place share the cells below where they differ, so that a join looks
// only at those, and a deep expression costs no copy of its cells at every label.
class CellArena {
 public:
  static constexpr uint32_t kEmpty = 0;

  void clear() { nodes_.assign(1, {}); }

  uint32_t push(uint32_t stack, Cell cell) {
    nodes_.push_back({cell, stack, depth(stack) + 1});
    return static_cast<uint32_t>(nodes_.size() - 1);
  }

  Cell top(uint32_t stack) const { return nodes_[stack].cell; }
  uint32_t below(uint32_t stack) const { return nodes_[stack].below; }
  uint32_t depth(uint32_t stack) const { return nodes_[stack].depth; }

  uint32_t drop(uint32_t stack, size_t cells) const {
    for (; cells > 0; --cells) stack = below(stack);
    return stack;
  }

  // 1 is the top.
  Cell at(uint32_t stack, size_t depth) const { return top(drop(stack, depth - 1)); }

 private:
  struct Node {
    Cell cell;
    uint32_t below = kEmpty;
    uint32_t depth = 0;
  };

  std::vector<Node> nodes_{1};
};

struct State {
  uint32_t stack = CellArena::kEmpty;  // above the locals
  std::vector<Handler> handlers;       // the innermost last
  int locals = 0;
  int argument_cells = 2;  // `this` and the count, until PadArgs
  bool reserved = false;
  bool padded = false;

  bool hasFrameOf(const State& other) const {
    return handlers == other.handlers && locals == other.locals &&
           argument_cells == other.argument_cells && reserved == other.reserved &&
           padded == other.padded;
  }
};

// These reach neither native code nor the collector, and fail only for want of room.
// clang-format off
constexpr bool IsQuiet(Opcode opcode) {
  switch (opcode) {
    case kPush0: case kPush1: case kPush2: case kPush3: case kPushInt: case kPushConst:
    case kPushUndefined: case kPushNull: case kPushFalse: case kPushTrue:
    case kDup: case kGetLocal: case kGetArg: case kSetLocal: case kSetArg:
    case kPop: case kDrop: case kSwap: case kCollapse: case kRotate: case kNop:
    case kInc: case kInc2: case kJump: case kJumpIfSet: case kJumpIfClear:
    case kPopTry: case kPopWith:
      return true;
    default:
      return false;
  }
}

// The cells under the top that an instruction works on. Those that it leaves are the table's.
std::optional<size_t> CellsTaken(Opcode opcode, int32_t operand) {
  switch (opcode) {
    case kCollapse:
    case kDrop:
      if (operand < 0) return std::nullopt;
      return opcode == kCollapse ? operand + 1 : operand;
    case kRotate:
      return std::abs(operand) > 1 ? std::abs(operand) : 0;
    case kSetElem:
      return 3;
    case kSwap: case kEnumNext: case kSetProp: case kGetElem: case kDeleteElem:
    case kUshr: case kShr: case kShl: case kBitXor: case kBitOr: case kBitAnd:
    case kMod: case kDiv: case kMul: case kAdd: case kSub:
    case kStrictNe: case kStrictEq: case kGe: case kLe: case kGt: case kLt: case kNe: case kEq:
      return 2;
    case kCallName: case kCall: case kCallMethod: case kNew:
      return 2;  // the count and the callee; the arguments are counted where the call is checked
    case kInc2: case kInc: case kJumpIfSet: case kJumpIfClear: case kThrow: case kPushWith:
    case kArgAt: case kPadArgs: case kDeleteProp: case kTypeof: case kReturn:
    case kJumpIfTrue: case kJumpIfFalse: case kNot: case kNeg: case kGetProp:
    case kSetLocal: case kSetArg: case kSetGlobal: case kPop: case kDup: case kSetName:
    case kDeleteName: case kReleaseGlobal: case kReleaseLocal: case kReleaseArg:
      return 1;
    default:
      return 0;
  }
}
// clang-format on

// Collapse and Drop shrink the stack by their operand, which the table cannot say.
size_t CellsGiven(Opcode opcode, size_t taken) {
  if (opcode == kCollapse) return 1;
  if (opcode == kDrop) return 0;
  return taken + InfoOf(opcode).stack_effect;
}

// Whether the instruction gives a cell that the check knows more of than that it is anything.
// clang-format off
constexpr bool MovesKnownCells(Opcode opcode) {
  switch (opcode) {
    case kPush0: case kPush1: case kPush2: case kPush3: case kPushInt: case kPushTrue:
    case kPushFalse: case kGetArg: case kDup: case kSwap: case kRotate: case kCollapse:
    case kInc: case kInc2: case kCall: case kCallName: case kCallMethod: case kNew:
      return true;
    default:
      return false;
  }
}
// clang-format on

// What one of those instructions leaves of the cells that it takes, and what it adds, at the end
// of `stack`.
void MoveCells(std::vector<Cell>& stack, Opcode opcode, int32_t operand, size_t taken) {
  const auto taken_from = stack.end() - static_cast<ptrdiff_t>(taken);
  switch (opcode) {
    case kPush0:
    case kPush1:
    case kPush2:
    case kPush3:
      return stack.push_back(
          {Known::kConstant, static_cast<int>(kPush0) - static_cast<int>(opcode)});
    case kPushInt:
      return stack.push_back({Known::kConstant, operand});
    case kPushTrue:
      return stack.push_back({Known::kTrue});
    case kPushFalse:
      return stack.push_back({Known::kFalse});
    case kGetArg:
      return stack.push_back(operand == 1 ? Cell{Known::kCount} : kAnything);
    case kDup:
      return stack.push_back(stack.back());
    case kSwap:
      return std::iter_swap(stack.end() - 1, stack.end() - 2);
    case kRotate:
      if (operand > 1) std::rotate(taken_from, stack.end() - 1, stack.end());
      if (operand < -1) std::rotate(taken_from, taken_from + 1, stack.end());
      return;
    case kCollapse: {
      const Cell kept = stack.back();
      stack.erase(taken_from, stack.end());
      return stack.push_back(kept);
    }
    case kInc:
    case kInc2:
      stack.back() = opcode == kInc2 && stack.back().known == Known::kCount
                         ? Cell{Known::kCountPlus2}
                         : kSomeInteger;
      return;
    case kCall:
    case kCallName:
    case kCallMethod:
    case kNew:
      // arguments count callee -> arguments count this result, where a callee may change its
      // arguments but never their count
      std::fill(taken_from, stack.end() - 2, kAnything);
      stack.back() = kAnything;
      return stack.push_back(kAnything);
    default:
      return;
  }
}

class CodeCheck {
 public:
  CodeCheck(std::span<const ConstantKind> constants, size_t code_size)
      : constants_(constants), work_left_(kWorkPerByte * code_size + kWorkForAnyModule) {}

  // One check serves all the functions of a module, and keeps its buffers from one to the next.
  bool passes(ByteSpan body) {
    body_ = body;
    code_.clear();
    queue_.clear();
    for (std::vector<Shape>& shapes : shapes_) shapes.clear();
    cells_.clear();
    if (!decode()) return false;
    if (!flowTo(0, State{})) return false;
    while (!queue_.empty()) {
      const auto [label, shape] = queue_.front();
      queue_.pop_front();
      shapes_[label][shape].queued = false;
      if (!walkFrom(label, shapes_[label][shape].state)) return false;
    }
    return true;
  }

 private:
  struct Shape {
    State state;
    bool queued;
  };

  // The code as a list, with the End that the loader appends at its end.
  bool decode() {
    std::vector<int32_t>& index_at = index_at_;
    index_at.assign(body_.size() + 1, -1);
    for (ByteReader reader(body_); !reader.atEnd();) {
      const std::optional<EncodedInstruction> instruction = ReadInstruction(reader);
      if (!instruction || !operandIsValid(*instruction)) return false;
      index_at[instruction->offset] = static_cast<int32_t>(code_.size());
      code_.push_back(*instruction);
    }
    index_at.back() = static_cast<int32_t>(code_.size());
    const auto end = static_cast<uint32_t>(body_.size());
    code_.push_back({end, static_cast<uint8_t>(kEnd), 0, end});

    targets_.assign(code_.size(), kNoTarget);
    is_label_.assign(code_.size(), false);
    is_label_[0] = true;
    for (size_t i = 0; i < code_.size(); ++i) {
      if (code_[i].operandKind() != Operand::kJump) continue;
      const int64_t offset = int64_t{code_[i].end} + code_[i].operand;
      if (offset < 0 || offset >= std::ssize(index_at) || index_at[offset] < 0) return false;
      targets_[i] = static_cast<size_t>(index_at[offset]);
      is_label_[targets_[i]] = true;
    }
    shapes_.resize(code_.size());
    return true;
  }

  bool operandIsValid(const EncodedInstruction& instruction) const {
    switch (instruction.operandKind()) {
      case Operand::kConstant:
        return static_cast<uint32_t>(instruction.operand) < constants_.size();
      case Operand::kName: {
        const uint32_t index = instruction.operand & kNameIndexMask;
        return index < constants_.size() && constants_[index] == ConstantKind::kName;
      }
      default:
        return true;
    }
  }

  // Hostile code can make the check walk its paths again and again, with ever more cells.
  bool spend(size_t work) {
    if (work > work_left_) return false;
    work_left_ -= work;
    return true;
  }

  // Takes the state along the code from a label, up to where the path ends or meets another.
  bool walkFrom(size_t index, State state) {
    for (;;) {
      if (!spend(1)) return false;
      const EncodedInstruction& instruction = code_[index];
      bool falls_through = true;
      if (instruction.isOpcode() && !execute(instruction, targets_[index], state, falls_through)) {
        return false;
      }
      if (!falls_through) return true;
      if (++index == code_.size()) return false;
      if (is_label_[index]) return flowTo(index, state);
    }
  }

  bool flowTo(size_t label, const State& state) {
    if (depth(state) > kMaxStackCells) return false;
    std::vector<Shape>& shapes = shapes_[label];
    for (size_t i = 0; i < shapes.size(); ++i) {
      if (!hasShapeOf(shapes[i].state, state)) continue;
      const std::optional<bool> changed = join(shapes[i].state, state);
      if (!changed) return false;
      if (*changed && !shapes[i].queued) enqueue(label, i);
      return true;
    }
    if (shapes.size() == kMaxShapesAtLabel) return false;
    shapes.push_back({state, false});
    enqueue(label, shapes.size() - 1);
    return true;
  }

  uint32_t depth(const State& state) const { return cells_.depth(state.stack); }

  // Visits the cells of two stacks of one depth, from the top down to those they share. False
  // when the visit says so, or when the work runs out.
  template <typename Visit>
  bool visitDifferentCells(uint32_t one, uint32_t other, Visit visit) {
    for (; one != other; one = cells_.below(one), other = cells_.below(other)) {
      if (!spend(1) || !visit(cells_.top(one), cells_.top(other))) return false;
    }
    return true;
  }

  // The flags that the code pushed are part of the shape: a finally part runs with an exception
  // under its flag or without one, and only the flag tells which.
  bool hasShapeOf(const State& shape, const State& state) {
    return depth(shape) == depth(state) && shape.hasFrameOf(state) &&
           visitDifferentCells(shape.stack, state.stack,
                               [](const Cell& a, const Cell& b) { return FlagOf(a) == FlagOf(b); });
  }

  // Takes the state's cells into the shape's. Whether that changed them; nothing when the work ran
  // out.
  std::optional<bool> join(State& shape, const State& state) {
    std::vector<Cell> joined;  // from the top down
    bool changed = false;
    const bool visited =
        visitDifferentCells(shape.stack, state.stack, [&](const Cell& mine, const Cell& theirs) {
          joined.push_back(Join(mine, theirs));
          changed |= joined.back() != mine;
          return true;
        });
    if (!visited) return std::nullopt;
    if (!changed) return false;
    uint32_t stack = cells_.drop(shape.stack, joined.size());
    for (auto cell = joined.rbegin(); cell != joined.rend(); ++cell)
      stack = cells_.push(stack, *cell);
    shape.stack = stack;
    return true;
  }

  void enqueue(size_t label, size_t shape) {
    shapes_[label][shape].queued = true;
    queue_.push_back({label, shape});
  }

  // An instruction that can fail goes on in the innermost handler, if there is one, with the
  // cells that it kept. The instruction must leave those alone.
  bool mayFail(const State& state, size_t taken) {
    if (state.handlers.empty()) return true;
    const Handler& handler = state.handlers.back();
    if (depth(state) < taken || depth(state) - taken < handler.cells) return false;
    State caught = state;
    caught.stack = cells_.drop(state.stack, depth(state) - handler.cells);
    caught.handlers.pop_back();
    const std::optional<bool> taken_in = handlerTakesIn(caught, handler.target);
    if (!taken_in) return false;
    if (*taken_in) return true;
    caught.stack = cells_.push(caught.stack, kAnything);
    return flowTo(handler.target, caught);
  }

  // Whether the handler already starts from a state that these kept cells would not change.
  // Nearly every instruction in a try body can fail, and this spares a new cell for each.
  std::optional<bool> handlerTakesIn(const State& kept, size_t handler) {
    for (const Shape& shape : shapes_[handler]) {
      const State& start = shape.state;
      if (depth(start) != depth(kept) + 1 || !start.hasFrameOf(kept)) continue;
      bool takes_in = true;
      const bool visited = visitDifferentCells(
          cells_.below(start.stack), kept.stack, [&](const Cell& mine, const Cell& theirs) {
            takes_in = FlagOf(mine) == FlagOf(theirs) && Join(mine, theirs) == mine;
            return takes_in;
          });
      if (!visited && takes_in) return std::nullopt;  // the work ran out
      if (takes_in) return true;
    }
    return false;
  }

  // Under the cells that a handler keeps, only quiet instructions may run, and only as far up as
  // the room that PushTry made sure of.
  bool checkFailure(const State& state, Opcode opcode, size_t taken) {
    const size_t given = CellsGiven(opcode, taken);
    if (!IsQuiet(opcode)) return mayFail(state, taken);
    if (given <= taken || state.handlers.empty()) return true;
    const size_t kept = state.handlers.back().cells;
    if (depth(state) - taken >= kept) return mayFail(state, taken);
    return depth(state) - taken + given <= kept + 1;
  }

  bool execute(const EncodedInstruction& instruction, size_t target, State& state,
               bool& falls_through) {
    const Opcode opcode = instruction.opcode();
    const int32_t operand = instruction.operand;
    std::optional<size_t> taken = CellsTaken(opcode, operand);
    if (!taken || *taken > depth(state)) return false;
    if (opcode == kCall || opcode == kCallName || opcode == kCallMethod || opcode == kNew) {
      const Cell count = cells_.at(state.stack, 2);
      if (count.known != Known::kConstant) return false;
      const size_t arguments = static_cast<size_t>(std::abs(int64_t{count.constant}));
      if (arguments > depth(state) - 2) return false;
      taken = *taken + arguments;
    }
    if (!checkFailure(state, opcode, *taken) || !checkOperand(state, opcode, operand)) {
      return false;
    }
    if (!changeFrame(state, opcode, operand, target)) return false;

    const Cell top = *taken > 0 ? cells_.top(state.stack) : kAnything;
    if (!moveCells(state, opcode, operand, *taken)) return false;
    return goOn(opcode, top, target, state, falls_through);
  }

  // Takes the cells off the stack, works on them as the instruction does, and puts back the result.
  bool moveCells(State& state, Opcode opcode, int32_t operand, size_t taken) {
    const size_t given = CellsGiven(opcode, taken);
    if (!spend(taken + given)) return false;
    if (!MovesKnownCells(opcode)) return giveAnything(state, taken, given), true;
    taken_cells_.resize(taken);
    for (auto cell = taken_cells_.rbegin(); cell != taken_cells_.rend(); ++cell) {
      *cell = cells_.top(state.stack);
      state.stack = cells_.below(state.stack);
    }
    MoveCells(taken_cells_, opcode, operand, taken);
    for (const Cell& cell : taken_cells_) state.stack = cells_.push(state.stack, cell);
    return true;
  }

  // Most instructions give cells of which nothing is known. Where those that they take were no
  // better known, they stay, and the stacks that share them go on sharing them.
  void giveAnything(State& state, size_t taken, size_t given) {
    const uint32_t base = cells_.drop(state.stack, taken);
    if (given <= taken) {
      const uint32_t kept = cells_.drop(state.stack, taken - given);
      bool unknown = true;
      for (uint32_t cell = kept; cell != base && unknown; cell = cells_.below(cell)) {
        unknown = cells_.top(cell) == kAnything;
      }
      if (unknown) {
        state.stack = kept;
        return;
      }
    }
    state.stack = base;
    for (size_t i = 0; i < given; ++i) state.stack = cells_.push(state.stack, kAnything);
  }

  // What an instruction does besides its cells: the try frames, the arguments and the locals.
  bool changeFrame(State& state, Opcode opcode, int32_t operand, size_t target) const {
    switch (opcode) {
      case kInc:
      case kInc2:
        return cells_.top(state.stack).isInteger();
      case kPadArgs:
        if (cells_.top(state.stack).known != Known::kCountPlus2) return false;
        if (state.padded || state.reserved) return false;
        if (!state.handlers.empty()) return false;
        state.padded = true;
        state.argument_cells = std::max(state.argument_cells, int{operand});
        return true;
      case kReserve:
        if (state.reserved || depth(state) > 0 || !state.handlers.empty()) return false;
        if (operand < 0) return false;
        state.reserved = true;
        state.locals = operand;
        return true;
      case kPushTry:
        state.handlers.push_back({target, depth(state)});
        return true;
      case kPopTry:
        if (operand < 0 || static_cast<size_t>(operand) > state.handlers.size()) return false;
        state.handlers.resize(state.handlers.size() - operand);
        return true;
      case kReturn:
        return state.handlers.empty();
      default:
        return true;
    }
  }

  // Where the code goes on after the instruction.
  bool goOn(Opcode opcode, const Cell& top, size_t target, State& state, bool& falls_through) {
    switch (opcode) {
      case kJump:
        falls_through = false;
        return flowTo(target, state);
      case kJumpIfSet:
      case kJumpIfClear:
      case kJumpIfTrue:
      case kJumpIfFalse:
        return branch(opcode, top, target, state, falls_through);
      case kReturn:
      case kThrow:
      case kEnd:
      case kHalt:
        falls_through = false;
        return true;
      default:
        return true;
    }
  }

  // Both ways, unless the code itself pushed the value tested.
  bool branch(Opcode opcode, const Cell& tested, size_t target, State& state, bool& falls_through) {
    const bool jumps_if_true = opcode == kJumpIfSet || opcode == kJumpIfTrue;
    const bool known = tested.known == Known::kTrue || tested.known == Known::kFalse;
    const bool jumps = (tested.known == Known::kTrue) == jumps_if_true;
    if (known) falls_through = !jumps;
    return known && !jumps ? true : flowTo(target, state);
  }

  // Whether the local or argument cell that an instruction names is there.
  static bool checkOperand(const State& state, Opcode opcode, int32_t operand) {
    switch (opcode) {
      case kGetLocal:
      case kSetLocal:
      case kReleaseLocal:
        return operand >= 0 && operand < state.locals;
      case kGetArg:
        return operand >= 0 && operand < state.argument_cells;
      case kSetArg:
      case kReleaseArg:
        return operand >= 2 && operand < state.argument_cells;
      default:
        return true;
    }
  }

  static constexpr size_t kNoTarget = SIZE_MAX;

  ByteSpan body_;
  std::vector<int32_t> index_at_;  // of each offset in the body: an instruction's index, or -1
  std::span<const ConstantKind> constants_;
  std::vector<EncodedInstruction> code_;
  std::vector<size_t> targets_;
  std::vector<bool> is_label_;
  std::vector<std::vector<Shape>> shapes_;
  std::deque<std::pair<size_t, size_t>> queue_;
  CellArena cells_;
  std::vector<Cell> taken_cells_;
  size_t work_left_ = 0;
};

}  // namespace

bool CheckFunctionCode(std::span<const ByteSpan> bodies, std::span<const ConstantKind> constants) {
  size_t code_size = 0;
  for (const ByteSpan body : bodies) code_size += body.size();
  CodeCheck check(constants, code_size);
  return std::ranges::all_of(bodies, [&check](ByteSpan body) { return check.passes(body); });
}

}  // namespace tolvex

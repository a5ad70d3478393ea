// The optimiser's one pass that needs to know where a local's value may still be read.
#include <iterator>
#include <utility>
#include <vector>

#include "engine/compiler/optimizer.h"

namespace tolvex {
namespace {

using enum Opcode;

// One bit for each of the first slots. The others are never taken for dead.
using SlotSet = uint32_t;
constexpr int kTrackedSlots = 32;

SlotSet SlotBit(int slot) {
  return slot < kTrackedSlots ? SlotSet{1} << slot : 0;
}

// Finds, for each instruction, the locals whose present value may yet be read: the live ones.
class Liveness {
 public:
  explicit Liveness(const AssemblyFunction& function)
      : code_(function.code),
        is_handler_(function.label_count),
        at_label_(function.label_count),
        before_(code_.size()) {
    for (const Instruction& instruction : code_) {
      if (instruction.is(kPushTry)) is_handler_[instruction.operand] = true;
    }
    while (walkBackwards()) {
    }
  }

  bool isLiveBefore(size_t index, int slot) const {
    return slot >= kTrackedSlots || (before_[index] & SlotBit(slot)) != 0;
  }

 private:
  // True when a label's set grew, which a loop may have to carry to instructions already passed.
  bool walkBackwards() {
    bool changed = false;
    SlotSet live = 0;
    // Anything between a PUSH_TRY and its handler may throw, so what the handler reads is live all
    // the way, whatever is stored. The innermost entry includes those below it.
    std::vector<SlotSet> read_by_handler{0};
    size_t index = code_.size();
    for (auto at = code_.rbegin(); at != code_.rend(); ++at) {
      if (at->isJump()) live |= at_label_[at->operand];
      if (at->is(kSetLocal)) live &= ~SlotBit(at->operand);
      if (at->is(kGetLocal) || at->is(kReleaseLocal)) live |= SlotBit(at->operand);
      live |= read_by_handler.back();
      before_[--index] = live;

      if (at->is(kPushTry)) read_by_handler.pop_back();
      if (!at->is_label) continue;
      changed |= std::exchange(at_label_[at->operand], live) != live;
      if (is_handler_[at->operand]) read_by_handler.push_back(live);
    }
    return changed;
  }

  const InstructionList& code_;
  std::vector<bool> is_handler_;
  std::vector<SlotSet> at_label_;
  std::vector<SlotSet> before_;
};

}  // namespace

void RemoveDeadStores(AssemblyFunction& function) {
  InstructionList& code = function.code;
  const Liveness liveness(function);
  const size_t count = code.size();
  auto store = code.begin();
  for (size_t index = 0; index + 2 < count; ++index) {
    const auto load = std::next(store);
    if (store->is(kSetLocal) && load->is(kGetLocal) && store->operand == load->operand &&
        !liveness.isLiveBefore(index + 2, store->operand)) {
      store = code.erase(store, std::next(load));
      ++index;
    } else {
      store = load;
    }
  }
}

}  // namespace tolvex

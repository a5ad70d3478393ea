/*
 * Finds sequences in a function's cells and marks the first cell of each. StartsAt looks only
 * ahead of the marking position, so it still compares plain opcodes.
 */
#include "engine/runtime/superinstructions.h"

namespace tolvex {
namespace {

int CellsOf(CodeCell opcode) {
  return InfoOf(static_cast<Opcode>(opcode)).operand == Operand::kNone ? 1 : 2;
}

// Whether the sequence starts at this cell. The cells are those of the image, none marked yet
// beyond it.
bool StartsAt(const std::vector<CodeCell>& cells, size_t first, const SuperinstructionInfo& info) {
  std::array<size_t, kLongestSequence> starts{};
  size_t cell = first;
  for (int i = 0; i < info.length; ++i) {
    if (cell >= cells.size() || cells[cell] != static_cast<CodeCell>(info.sequence[i])) {
      return false;
    }
    starts[i] = cell;
    cell += CellsOf(cells[cell]);
  }
  switch (info.rule) {
    case FusionRule::kAny:
      return true;
    case FusionRule::kSameLocal:
      // Operands sit one cell after their instruction, so this compares the local of the first
      // with that of the fourth.
      return cells[first + 1] == cells[starts[3] + 1];
    case FusionRule::kCountCell:
      return cells[first + 1] == 1;
  }
  return false;
}

}  // namespace

void MarkSuperinstructions(std::vector<CodeCell>& cells) {
  for (size_t cell = 0; cell < cells.size();) {
    const CodeCell opcode = cells[cell];
    for (int marked = kFirstSuperinstruction; marked <= kLastSuperinstruction; ++marked) {
      if (StartsAt(cells, cell, InfoOf(static_cast<Superinstruction>(marked)))) {
        cells[cell] = marked;
        break;
      }
    }
    // Steps by the saved opcode, as the cell may now be marked. It passes one instruction, not the
    // sequence, so a shorter sequence inside gets its own mark.
    cell += CellsOf(opcode);
  }
}

}  // namespace tolvex

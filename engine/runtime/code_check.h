// Whether the code of a function uses the machine as the interpreter trusts it to.
//
// The interpreter checks nothing that an image could get wrong: a cell it reads is there, a local
// or an argument cell it names exists, a call's count tells how many arguments lie under it, and a
// try frame outlives neither its function nor the cells its handler starts from. This check proves
// all of that for every path through the code, by following the stack from the function's entry:
//
// - Every operand lies inside the image: a constant or a name constant that the module has, and a
//   jump to the start of an instruction of the same function, or to the end that the loader adds.
// - No instruction takes more cells than the stack holds above the locals, and where two paths
//   meet, both have the same cells, try frames, locals and arguments.
// - A call's count is a number that the code pushed, and that many arguments lie under it.
// - PadArgs follows the count of arguments plus 2, before any local is reserved; Reserve comes
//   once, with nothing on the stack. Locals and argument cells are named only where they exist,
//   and only the function's own arguments are written (never `this` or the count).
// - Inc and Inc2 change only cells that hold integers.
// - Every instruction that can fail, or that can reach native code or the collector, finds all the
//   cells in place from which the innermost try handler starts. Return leaves no try frame open.
//
// It cannot know how deep recursion goes or how long a loop runs: those are the interpreter's.
#pragma once

#include <span>

#include "base/bytes.h"
#include "engine/runtime/compiled_image.h"

namespace tolvex {

// Whether the code of every function passes. `constants` are the kinds of the module's constants,
// in order.
bool CheckFunctionCode(std::span<const ByteSpan> bodies, std::span<const ConstantKind> constants);

}  // namespace tolvex

// Four passes that shorten the generator's code. None of them changes what a program does.
#pragma once

#include "engine/compiler/assembly.h"

namespace tolvex {

// All of the passes below, in this order, on every function.
void Optimize(Assembly& assembly);

// Drops copies that are made only to be popped, and decides jumps on a constant.
void SimplifySequences(AssemblyFunction& function);

// Sends a jump that lands on another jump straight on.
void ThreadJumps(AssemblyFunction& function);

// Leaves a value on the stack when it would be stored in a local only to be read back, once.
void RemoveDeadStores(AssemblyFunction& function);

// Removes unused labels, code that nothing reaches, and jumps to the next instruction.
void RemoveUnreachableCode(AssemblyFunction& function);

}  // namespace tolvex

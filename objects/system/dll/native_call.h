// Calling 32-bit x86 code whose signature is known only at run time.
#pragma once

#include "base/bytes.h"

namespace tolvex {

struct NativeResult {
  uint64_t registers;     // EDX:EAX
  double floating_point;  // what the function left on the FPU's stack, else 0
};

// Whether the thread's stack holds so many bytes of arguments and still lets the function work.
bool FitsOnStack(uint64_t argument_size);

// The arguments are whole words, the first parameter first. The stack pointer is put back
// afterwards, whoever should have removed them, so this serves both stdcall and cdecl.
NativeResult CallNative(const void* function, ByteSpan arguments);

// The memory that can be read from the address on without a fault. Empty for a bad address.
ByteSpan ReadableMemoryAt(uintptr_t address);

}  // namespace tolvex

#include "objects/system/dll/native_call.h"

#include <windows.h>

namespace tolvex {
namespace {

[[gnu::naked]] uint64_t __cdecl PushAndCall(const void* /*function*/, const void* /*arguments*/,
                                            size_t /*argument_size*/, double* /*floating_point*/) {
  asm(R"(
      push  %ebp
      mov   %esp, %ebp
      mov   12(%ebp), %edx
      mov   16(%ebp), %ecx

      # Leave a gap that makes the first argument land on a multiple of 16.
      mov   %esp, %eax
      sub   %ecx, %eax
      and   $15, %eax
      sub   %eax, %esp

      # Word by word from the last, so that the stack's guard page is touched in its turn.
      jecxz 2f
  1:  pushl -4(%edx, %ecx)
      sub   $4, %ecx
      jnz   1b
  2:  call  *8(%ebp)

      # Pop the FPU's stack unless it is empty (C3 and C0 set), whatever result was declared.
      mov   %eax, %ecx
      fxam
      fnstsw %ax
      and   $0x45, %ah
      cmp   $0x41, %ah
      je    3f
      mov   20(%ebp), %eax
      fstpl (%eax)
  3:  mov   %ecx, %eax
      leave
      ret
  )");
}

bool IsReadable(const MEMORY_BASIC_INFORMATION& region) {
  constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                              PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  return region.State == MEM_COMMIT && region.Protect & kReadable && !(region.Protect & PAGE_GUARD);
}

}  // namespace

bool FitsOnStack(uint64_t argument_size) {
  constexpr uint64_t kRoomForFunction = 256 * 1024;
  MEMORY_BASIC_INFORMATION stack = {};
  if (!VirtualQuery(&stack, &stack, sizeof stack)) return false;
  const uintptr_t room =
      reinterpret_cast<uintptr_t>(&stack) - reinterpret_cast<uintptr_t>(stack.AllocationBase);
  return argument_size + kRoomForFunction <= room;
}

NativeResult CallNative(const void* function, ByteSpan arguments) {
  NativeResult result = {};
  result.registers =
      PushAndCall(function, arguments.data(), arguments.size(), &result.floating_point);
  return result;
}

ByteSpan ReadableMemoryAt(uintptr_t address) {
  const auto* const start = reinterpret_cast<const uint8_t*>(address);
  const uint8_t* end = start;
  MEMORY_BASIC_INFORMATION region;
  while (VirtualQuery(end, &region, sizeof region) && IsReadable(region)) {
    end = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize;
  }
  return {start, end};
}

}  // namespace tolvex

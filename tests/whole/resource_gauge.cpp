// Counts what the calling process holds. A script loads it with Dll.
//
// Wine does not keep the counts that Windows does, so these try every handle in turn. It takes a
// handle's index alone for the handle.
#include <windows.h>

#include <iterator>

#define GAUGE extern "C" __declspec(dllexport) int WINAPI

namespace {

constexpr UINT_PTR kHandleLimit = 0x2000;

template <typename Handle>
int CountHandles(UINT_PTR first, UINT_PTR step, bool (*exists)(Handle)) {
  int count = 0;
  for (UINT_PTR index = first; index < kHandleLimit; index += step) {
    count += exists(reinterpret_cast<Handle>(index));
  }
  return count;
}

bool IsIcon(HICON icon) {
  ICONINFO info;
  if (!GetIconInfo(icon, &info)) return false;
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return true;
}

bool IsUserObject(HANDLE handle) {
  DWORD process = 0;
  GetWindowThreadProcessId(static_cast<HWND>(handle), &process);
  return process == GetCurrentProcessId() || IsMenu(static_cast<HMENU>(handle)) ||
         IsIcon(static_cast<HICON>(handle)) ||
         CopyAcceleratorTableA(static_cast<HACCEL>(handle), nullptr, 0) > 0;
}

}  // namespace

GAUGE GdiObjects() {
  return CountHandles<HGDIOBJ>(1, 1, [](HGDIOBJ object) { return GetObjectType(object) != 0; });
}

GAUGE UserObjects() {
  return CountHandles<HANDLE>(0x20, 2, IsUserObject);
}

GAUGE KernelHandles() {
  return CountHandles<HANDLE>(4, 4, [](HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
  });
}

GAUGE HeapBytes() {
  HANDLE heaps[32];
  const DWORD count = GetProcessHeaps(std::size(heaps), heaps);
  int total = 0;
  for (DWORD i = 0; i < count && i < std::size(heaps); ++i) {
    for (PROCESS_HEAP_ENTRY entry = {}; HeapWalk(heaps[i], &entry);) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
    }
  }
  return total;
}

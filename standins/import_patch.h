// Putting a function of a DLL in the place of a system call, for the program that loaded the DLL.
#pragma once

#include <windows.h>

#include <cstring>

namespace tolvex::standin {

// False when the program does not import the function.
template <typename Function>
bool ReplaceImport(const char* name, Function* replacement) {
  auto* const base = reinterpret_cast<char*>(GetModuleHandleA(nullptr));
  const auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const DWORD imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  bool found = false;
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name;
       ++library) {
    auto* slot = reinterpret_cast<Function**>(base + library->FirstThunk);
    for (auto* entry = reinterpret_cast<DWORD*>(base + library->OriginalFirstThunk); *entry;
         ++entry, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(*entry) || std::strcmp(base + *entry + sizeof(WORD), name) != 0)
        continue;
      DWORD protection;
      VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
      *slot = replacement;
      found = true;
    }
  }
  return found;
}

}  // namespace tolvex::standin

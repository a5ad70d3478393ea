// The DLL that the stand-in lives in.
#pragma once

#include <string>

#include "framework/com.h"

namespace tolvex::standin {

// As flash.idl has them.
inline constexpr CLSID kClassId = {
    0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr IID kMembersId = {
    0x7A1C52E1, 0x3B64, 0x4D0E, {0x9F, 0x27, 0x5C, 0x81, 0xD6, 0xA4, 0xB9, 0x01}};
inline constexpr IID kEventsId = {
    0x7A1C52E2, 0x3B64, 0x4D0E, {0x9F, 0x27, 0x5C, 0x81, 0xD6, 0xA4, 0xB9, 0x01}};

HINSTANCE ModuleHandle();
std::string ModulePath();

// From the DLL's own resource, so that an unregistered copy has it too.
ComPtr<ITypeLib> LoadOwnTypeLibrary();

}  // namespace tolvex::standin

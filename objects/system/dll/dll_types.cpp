#include "objects/system/dll/dll_types.h"

#include "base/ascii.h"

namespace tolvex {
namespace {

using enum DllBaseType;

constexpr bool kByPointer = true;

constexpr std::pair<std::string_view, DllParam> kDllTypeTable[] = {
    {"void*", {kRawPointer}},
    {"char", {kChar}},
    {"char*", {kChar, kByPointer}},
    {"string", {kChar, kByPointer}},
    {"byte", {kChar}},
    {"byte*", {kChar, kByPointer}},
    {"short", {kShort}},
    {"short*", {kShort, kByPointer}},
    {"widestring", {kShort, kByPointer}},
    {"ushort", {kShort}},
    {"ushort*", {kShort, kByPointer}},
    {"long", {kLong}},
    {"long*", {kLong, kByPointer}},
    {"ulong", {kLong}},
    {"ulong*", {kLong, kByPointer}},
    {"longlong", {kLongLong}},
    {"float", {kFloat}},
    {"float*", {kFloat, kByPointer}},
    {"double", {kDouble}},
    {"double*", {kDouble, kByPointer}},
};

}  // namespace

uint32_t DllParam::elementSize() const {
  switch (base) {
    case kChar:
      return 1;
    case kShort:
      return 2;
    case kLong:
    case kFloat:
    case kRawPointer:
      return 4;
    case kLongLong:
    case kDouble:
      return 8;
    case kVoid:
    case kBuffer:
      break;
  }
  return buffer_size;
}

uint64_t DllParam::stackSize() const {
  return by_pointer ? 4 : (uint64_t{elementSize()} + 3) / 4 * 4;
}

DllParam DllParamFromTypeName(std::string_view name) {
  for (const auto& [type_name, type] : kDllTypeTable) {
    if (EqualsIgnoringCase(name, type_name)) return type;
  }
  return {};
}

}  // namespace tolvex

/*
 * Finds a named resource in the running executable, checks that its bytes lie within the loaded
 * image, and hands them out as a copy or unpacked. LockedResource is the one way to the bytes, so
 * its exception passes through each loader that takes a name. Damage inside a packed block is no
 * exception: it comes back as nullopt, and the Reporting variants show the user the text first.
 */
#include "projector/resources/resource_loader.h"

#include <windows.h>

#include "framework/exception.h"
#include "projector/resources/packed_block.h"

namespace tolvex {
namespace {

// The system hands out a resource's place and size as the executable states them, unchecked.
bool LiesInsideTheImage(const void* data, DWORD size) {
  const auto image = reinterpret_cast<const uint8_t*>(GetModuleHandleA(nullptr));
  const auto& dos_header = *reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  const auto& headers = *reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos_header.e_lfanew);
  const uintptr_t image_size = headers.OptionalHeader.SizeOfImage;
  const auto start = reinterpret_cast<uintptr_t>(data), base = reinterpret_cast<uintptr_t>(image);
  // Subtracts instead of adding, so that no sum can wrap round. In an image of 0x5000 bytes, data
  // that starts at 0x4000 may have up to 0x1000 bytes.
  return start >= base && start - base <= image_size && size <= image_size - (start - base);
}

// The result is a view into the loaded image, not a copy, so there is nothing to free.
ByteSpan LockedResource(const char* name, const char* type) {
  const HRSRC resource = FindResourceA(nullptr, name, type);
  const DWORD size = resource ? SizeofResource(nullptr, resource) : 0;
  const HGLOBAL loaded = size > 0 ? LoadResource(nullptr, resource) : nullptr;
  const void* const data = loaded ? LockResource(loaded) : nullptr;
  if (!data) throw CQivBaseException();
  if (!LiesInsideTheImage(data, size)) {
    SetLastError(ERROR_FILE_CORRUPT);  // so the exception says so
    throw CQivBaseException();
  }
  return {static_cast<const uint8_t*>(data), size};
}

}  // namespace

Bytes CopyResourceBlock(const char* name, const char* type) {
  const ByteSpan bytes = LockedResource(name, type);
  return {bytes.begin(), bytes.end()};
}

std::optional<Bytes> LoadPackedResource(const char* name, const char* type) {
  UnpackedBlock block = DecodePackedBlock(LockedResource(name, type));
  if (block.failure) return std::nullopt;
  return std::move(block.bytes);
}

std::optional<Bytes> LoadPackedResourceReporting(const char* name, const char* type) {
  return DecodePackedBlockReporting(LockedResource(name, type));
}

std::optional<Bytes> DecodePackedBlockReporting(ByteSpan block) {
  UnpackedBlock unpacked = DecodePackedBlock(block);
  if (!unpacked.failure) return std::move(unpacked.bytes);
  ReportException(CZipException(unpacked.failure));
  return std::nullopt;
}

}  // namespace tolvex

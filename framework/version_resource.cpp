#include "framework/version_resource.h"

#include <windows.h>

#include <cstring>

#include "base/byte_reader.h"
#include "base/format.h"

namespace tolvex {

std::optional<VersionResource> VersionResource::Read(const std::string& path) {
  DWORD unused = 0;
  Bytes block(GetFileVersionInfoSizeA(path.c_str(), &unused));
  if (block.empty() || !GetFileVersionInfoA(path.c_str(), 0, block.size(), block.data())) {
    return std::nullopt;
  }
  return VersionResource(std::move(block));
}

ByteSpan VersionResource::Query(const std::string& path) const {
  void* value = nullptr;
  UINT size = 0;
  if (!VerQueryValueA(block_.data(), path.c_str(), &value, &size)) return {};
  // The size is the file's own claim.
  ByteReader reader(block_);
  reader.skip(reinterpret_cast<uintptr_t>(value) - reinterpret_cast<uintptr_t>(block_.data()));
  return reader.bytesUpTo(size);
}

std::optional<VersionResource::Versions> VersionResource::GetVersions() const {
  VS_FIXEDFILEINFO info;
  const ByteSpan root = Query("\\");
  if (root.size() != sizeof info) return std::nullopt;
  std::memcpy(&info, root.data(), sizeof info);
  return Versions{uint64_t{info.dwFileVersionMS} << 32 | info.dwFileVersionLS,
                  uint64_t{info.dwProductVersionMS} << 32 | info.dwProductVersionLS};
}

std::optional<uint32_t> VersionResource::GetTranslation() const {
  ByteReader reader(Query(R"(\VarFileInfo\Translation)"));
  const uint32_t language = reader.u16();
  const uint32_t code_page = reader.u16();
  if (!reader.ok()) return std::nullopt;
  return language << 16 | code_page;
}

std::string VersionResource::GetText(uint32_t translation, const char* key) const {
  return std::string(
      UpToNul(AsText(Query(Format(R"(\StringFileInfo\%08X\%s)", translation, key)))));
}

}  // namespace tolvex

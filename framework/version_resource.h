// The version resource of a program or library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace tolvex {

class VersionResource {
 public:
  // Each has its four 16-bit numbers in one, the major version highest.
  struct Versions {
    uint64_t file;
    uint64_t product;
  };

  // Nothing when the file has none.
  static std::optional<VersionResource> Read(const std::string& path);

  std::optional<Versions> GetVersions() const;

  // The first one listed: its language in the high word and its code page in the low.
  std::optional<uint32_t> GetTranslation() const;

  // Empty when the key is missing.
  std::string GetText(uint32_t translation, const char* key) const;

 private:
  explicit VersionResource(Bytes block) : block_(std::move(block)) {}
  ByteSpan Query(const std::string& path) const;

  Bytes block_;
};

}  // namespace tolvex

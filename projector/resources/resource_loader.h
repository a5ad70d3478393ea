// Reading what the builder has packed into the executable's resources.
//
// Every loader throws CQivBaseException for a resource that is missing or empty, or that reaches
// outside the executable's image.
#pragma once

#include <optional>

#include "base/bytes.h"

namespace tolvex {

inline constexpr char kProjectorResourceType[] = "TOLVEX";
inline constexpr char kScriptResourceType[] = "NUVEL";
inline constexpr char kSupportResourceType[] = "SUPPORT";

// A resource as it is stored.
Bytes CopyResourceBlock(const char* name, const char* type);

// The content of a resource that is a packed block, or nothing when the block is damaged.
std::optional<Bytes> LoadPackedResource(const char* name, const char* type);

// The same, and the user is told about the damage.
std::optional<Bytes> LoadPackedResourceReporting(const char* name, const char* type);

std::optional<Bytes> DecodePackedBlockReporting(ByteSpan block);

}  // namespace tolvex

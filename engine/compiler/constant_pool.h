// The names and literals of one compilation, each held once, as the bytes of its entry in an image.
// Two constants are the same exactly when those bytes are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "engine/compiler/token.h"

namespace tolvex {

// A constant's number in the pool. Its index in the image is settled only by the image writer,
// which leaves out those that the optimiser has made unused.
using ConstantId = int32_t;

class ConstantPool {
 public:
  ConstantId internName(std::string_view name);
  ConstantId internInteger(int64_t value);
  ConstantId internDouble(double value);
  ConstantId internString(std::string_view ansi);
  ConstantId internRegExp(const RegExpLiteral& literal);

  size_t size() const { return entries_.size(); }
  ByteSpan entry(ConstantId id) const { return AsBytes(*entries_[id]); }

 private:
  ConstantId internConstant(const Bytes& entry);

  std::unordered_map<std::string, ConstantId> ids_;
  std::vector<const std::string*> entries_;  // the keys of ids_, which never move
};

}  // namespace tolvex

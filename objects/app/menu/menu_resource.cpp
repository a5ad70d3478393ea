#include "objects/app/menu/menu_resource.h"

#include "base/settings_stream.h"

namespace tolvex {
namespace {

// All of an item but the items of a popup.
StoredMenuItem ReadItem(ByteReader& stream) {
  StoredMenuItem item = {.flags = stream.u32()};
  stream.skip(2 * sizeof(uint32_t));  // the builder's own
  item.command = ReadStreamStringAlloc(stream).value_or("");
  item.caption = ReadStreamStringAlloc(stream).value_or("");
  item.icon_file = ReadStreamStringAlloc(stream).value_or("");
  return item;
}

std::vector<StoredMenuItem> ReadItems(ByteReader& stream, int depth) {
  if (depth > kMaxMenuDepth) stream.fail();
  std::vector<StoredMenuItem> items;
  for (uint32_t left = stream.u32(); left > 0 && stream.ok(); --left) {
    StoredMenuItem& item = items.emplace_back(ReadItem(stream));
    if (item.flags & StoredMenuItem::kPopup) item.items = ReadItems(stream, depth + 1);
  }
  return items;
}

}  // namespace

std::optional<std::vector<StoredMenuItem>> ParseMenuResource(ByteSpan data) {
  ByteReader stream(data);
  ReadItem(stream);  // the root has the form of an item, and says nothing
  std::vector<StoredMenuItem> items = ReadItems(stream, 0);
  if (!stream.ok()) return std::nullopt;
  return items;
}

}  // namespace tolvex

#include "framework/command_target.h"

namespace tolvex {

bool CCmdTarget::RouteCommand(UINT id, UINT code) {
  return Route(MessageEntry::Kind::kCommand, id, code, &id);
}

bool CCmdTarget::RouteUpdate(CCmdUI& item) {
  return Route(MessageEntry::Kind::kUpdateUI, item.id(), 0, &item);
}

bool CCmdTarget::Route(MessageEntry::Kind kind, UINT id, UINT code, void* argument) {
  for (CCmdTarget* target = this; target; target = target->GetNextTarget()) {
    if (const MessageEntry* entry = target->FindEntry(kind, id, code)) {
      entry->call(*target, argument);
      return true;
    }
  }
  return false;
}

const MessageEntry* CCmdTarget::FindEntry(MessageEntry::Kind kind, UINT id, UINT code) const {
  for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
    for (const MessageEntry& entry : map->entries) {
      if (entry.kind == kind && entry.first <= id && id <= entry.last && entry.code == code) {
        return &entry;
      }
    }
  }
  return nullptr;
}

}  // namespace tolvex

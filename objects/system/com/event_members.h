// The events of COM objects, by name. Each interface is read once for all objects of an engine.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "framework/ole/type_info.h"

namespace tolvex {

struct EventMember {
  DISPID id;
  std::vector<UINT> out_parameters;  // their places in DISPPARAMS, which has the last one first
};

class EventMemberCache {
 public:
  // The interfaces through which the object may raise events. When it does not name its own class,
  // these are the default sources of every class in its type library.
  std::vector<IID> learnSourcesOf(IDispatch* object);

  // From the first of the interfaces that has the name, in any case.
  const EventMember* find(std::span<const IID> sources, std::string_view name) const;

 private:
  struct Interface {
    IID id;
    std::map<std::string, EventMember> members;  // by the name in lower case
  };

  const Interface* findInterface(REFIID id) const;
  void learn(const EventInterface& source);

  std::vector<Interface> interfaces_;
};

}  // namespace tolvex

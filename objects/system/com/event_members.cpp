#include "objects/system/com/event_members.h"

#include <ocidl.h>

#include <algorithm>

#include "base/ascii.h"

namespace tolvex {
namespace {

constexpr size_t kMaxOutParameters = 16;

std::vector<ComPtr<ITypeInfo>> PossibleClassesOf(IDispatch* object) {
  std::vector<ComPtr<ITypeInfo>> classes;
  if (const auto provider = ComQuery<IProvideClassInfo>(object)) {
    provider->GetClassInfo(classes.emplace_back().put());
  } else if (const ComPtr<ITypeLib> library = TypeLibraryOf(object)) {
    for (UINT i = 0; i < library->GetTypeInfoCount(); ++i) {
      TYPEKIND kind = TKIND_MAX;
      library->GetTypeInfoType(i, &kind);
      if (kind == TKIND_COCLASS) library->GetTypeInfo(i, classes.emplace_back().put());
    }
  }
  return classes;
}

EventMember DescribeEvent(const FUNCDESC& function) {
  EventMember event{function.memid};
  for (int i = 0; i < function.cParams && event.out_parameters.size() < kMaxOutParameters; ++i) {
    if (function.lprgelemdescParam[i].paramdesc.wParamFlags & PARAMFLAG_FOUT) {
      event.out_parameters.push_back(function.cParams - i - 1);
    }
  }
  return event;
}

}  // namespace

std::vector<IID> EventMemberCache::learnSourcesOf(IDispatch* object) {
  std::vector<IID> sources;
  for (const ComPtr<ITypeInfo>& class_info : PossibleClassesOf(object)) {
    const std::optional<EventInterface> source = DefaultSourceOf(class_info.get());
    // Classes can share a source, and a sink that listened twice would hear each event twice.
    if (!source || std::count(sources.begin(), sources.end(), source->id)) continue;
    sources.push_back(source->id);
    if (!findInterface(source->id)) learn(*source);
  }
  return sources;
}

const EventMember* EventMemberCache::find(std::span<const IID> sources,
                                          std::string_view name) const {
  const std::string key = ToLowerAscii(name);
  for (const IID& source : sources) {
    const auto& members = findInterface(source)->members;
    if (const auto member = members.find(key); member != members.end()) return &member->second;
  }
  return nullptr;
}

const EventMemberCache::Interface* EventMemberCache::findInterface(REFIID id) const {
  for (const Interface& known : interfaces_) {
    if (known.id == id) return &known;
  }
  return nullptr;
}

void EventMemberCache::learn(const EventInterface& source) {
  ITypeInfo* const type = source.type.get();
  Interface learnt{source.id};
  const UINT count = AttributesOf(type).value_or(TYPEATTR{}).cFuncs;
  for (UINT i = 0; i < count; ++i) {
    if (const UniqueFuncDesc function = FunctionOf(type, i)) {
      learnt.members.emplace(ToLowerAscii(MemberNameOf(type, function->memid).ansi()),
                             DescribeEvent(*function));
    }
  }
  interfaces_.push_back(std::move(learnt));
}

}  // namespace tolvex

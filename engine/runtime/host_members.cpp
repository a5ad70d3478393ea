#include "engine/runtime/host_members.h"

#include <algorithm>

#include "base/code_page.h"

namespace tolvex {

// Ties an instance to its script object.
struct InstanceBinding {
  static void attach(HostInstance& instance, HostObject* object) { instance.object_ = object; }

  static void finalise(void* data) {
    auto& instance = *static_cast<HostInstance*>(data);
    instance.object_ = nullptr;
    instance.release();
  }

  static void mark(EngineContext& ctx, void* data) { static_cast<HostInstance*>(data)->mark(ctx); }
};

namespace {

// The members of one kind, by atom. Classes are registered before any script runs, so their atoms
// are small numbers.
class MemberIndex {
 public:
  void add(AtomIndex atom, const Member& member) {
    members_.resize(std::max<size_t>(members_.size(), atom + 1));
    members_[atom] = &member;
  }

  bool empty() const { return members_.empty(); }

  // Null also for an instance's member where there is no instance.
  const Member* find(AtomIndex atom, const ScriptValue& self) const {
    const Member* member = static_cast<size_t>(atom) < members_.size() ? members_[atom] : nullptr;
    const bool has_instance = !self.isHostObject() || self.host->data;
    return member && (member->is_static || has_instance) ? member : nullptr;
  }

 private:
  std::vector<const Member*> members_;
};

// The class data of every class that is made here.
struct NamesRecord {
  const ClassDefinition* identity;
  ClassDefinition definition;
  MemberIndex methods;
  MemberIndex properties;
  std::u16string to_string;
  std::unique_ptr<ClassState> state;
};

NamesRecord& RecordOf(const HostClass& host_class) {
  return *static_cast<NamesRecord*>(host_class.data);
}

bool Run(Operation operation, HostCall&& call, ScriptValue& result) {
  const ScriptValue value = operation ? operation(call) : Undefined();
  if (call.declined()) return false;
  result = value;
  return true;
}

bool Run(Setter setter, HostCall&& call) {
  if (setter) setter(call);
  return !call.declined();
}

bool DispatchMethod(EngineContext& ctx, HostClass& host_class, const ScriptValue& self,
                    AtomIndex name, ArgumentList arguments, ScriptValue& result) {
  const NamesRecord& record = RecordOf(host_class);
  if (const Member* member = record.methods.find(name, self)) {
    if (Run(member->get, {ctx, host_class, self, arguments, name, member->key.value}, result)) {
      return true;
    }
  }
  if (name == kToStringAtom && !record.to_string.empty()) {
    result = StaticStringValue(ctx, record.to_string);
    return true;
  }
  const Operation other = record.definition.other_method;
  return other && Run(other, {ctx, host_class, self, arguments, name}, result);
}

bool DispatchProperty(EngineContext& ctx, HostClass& host_class, const ScriptValue& self,
                      AtomIndex name, Access access, ScriptValue& value) {
  const bool reading = access == Access::kRead;
  const auto offer = [&](Operation get, Setter set, int key) {
    if (reading) return Run(get, {ctx, host_class, self, {}, name, key}, value);
    return Run(set, {ctx, host_class, self, std::span<const ScriptValue>(&value, 1), name, key});
  };

  const NamesRecord& record = RecordOf(host_class);
  const Member* const member = record.properties.find(name, self);
  if (member && offer(member->get, member->set, member->key.value)) return true;

  const ClassDefinition& definition = record.definition;
  const bool has_other =
      reading ? definition.other_get != nullptr : definition.other_set != nullptr;
  return has_other && offer(definition.other_get, definition.other_set, 0);
}

ScriptValue DispatchCall(EngineContext& ctx, HostClass& host_class, const ScriptValue& self,
                         ArgumentList arguments) {
  HostCall call(ctx, host_class, self, arguments);
  return RecordOf(host_class).definition.call(call);
}

ScriptValue DispatchConstruct(EngineContext& ctx, HostClass& host_class, ArgumentList arguments) {
  HostCall call(ctx, host_class, Undefined(), arguments);
  return RecordOf(host_class).definition.construct(call);
}

std::unique_ptr<NamesRecord> InternNames(EngineContext& ctx, const ClassDefinition& definition) {
  auto record = std::make_unique<NamesRecord>(NamesRecord{&definition, definition});
  for (const Member& member : definition.members) {
    MemberIndex& index = member.is_method ? record->methods : record->properties;
    index.add(InternAtom(ctx, member.name), member);
  }
  record->to_string =
      AnsiToUtf16(definition.to_string ? definition.to_string
                                       : "[object " + std::string(definition.name) + "]");
  return record;
}

}  // namespace

HostClass& DefineUnboundClass(EngineContext& ctx, const ClassDefinition& definition,
                              std::unique_ptr<ClassState> state) {
  std::unique_ptr<NamesRecord> record = InternNames(ctx, definition);
  record->state = std::move(state);

  HostClass& host_class = NewHostClass(ctx);
  if (definition.call) host_class.call = DispatchCall;
  if (definition.construct) host_class.construct = DispatchConstruct;
  if (!record->methods.empty() || !record->to_string.empty() || definition.other_method) {
    host_class.method = DispatchMethod;
  }
  if (!record->properties.empty() || definition.other_get || definition.other_set ||
      definition.accepts_properties) {
    host_class.property = DispatchProperty;
  }
  host_class.finalise_instance = InstanceBinding::finalise;
  host_class.mark = InstanceBinding::mark;
  host_class.data = record.release();
  host_class.finalise_data = [](void* data) { delete static_cast<NamesRecord*>(data); };
  return host_class;
}

ScriptValue DefineClass(EngineContext& ctx, const ClassDefinition& definition,
                        std::unique_ptr<ClassState> state) {
  const ScriptValue global =
      MakeHostObject(ctx, DefineUnboundClass(ctx, definition, std::move(state)));
  SetGlobal(ctx, definition.name, global);
  return global;
}

void DefineValueClass(EngineContext& ctx, const ClassDefinition& definition,
                      std::initializer_list<Tag> tags) {
  HostClass* const host_class = DefineClass(ctx, definition).host->host_class;
  for (const Tag tag : tags) ctx.class_of_tag[static_cast<size_t>(tag)] = host_class;
}

void DefineFunction(EngineContext& ctx, const char* name, Operation run,
                    std::unique_ptr<ClassState> state) {
  const ClassDefinition definition{.name = name, .call = run, .to_string = ""};
  RecordOf(*DefineClass(ctx, definition, std::move(state)).host->host_class).identity = nullptr;
}

void DefineFunctions(EngineContext& ctx, std::span<const GlobalFunction> functions) {
  for (const GlobalFunction& function : functions) DefineFunction(ctx, function.name, function.run);
}

void DefineConstants(EngineContext& ctx, std::span<const GlobalConstant> constants) {
  for (const auto& [name, value] : constants) SetGlobal(ctx, name, Integer(value));
}

ScriptValue MakeDatalessInstance(HostCall& call) {
  return MakeHostObject(call.ctx, call.hostClass());
}

HostClass& ClassOf(EngineContext& ctx, const ClassDefinition& definition) {
  for (HostClass* host_class : ctx.classes) {
    if (RecordOf(*host_class).identity == &definition) return *host_class;
  }
  RaiseRuntimeError(ctx, std::string(definition.name) + " is not registered");
}

const ClassDefinition& DefinitionOf(const HostClass& host_class) {
  return RecordOf(host_class).definition;
}

ScriptValue AdoptInstance(EngineContext& ctx, HostClass& host_class,
                          std::unique_ptr<HostInstance> instance) {
  const ScriptValue value = MakeHostObject(ctx, host_class, instance.get());
  InstanceBinding::attach(*instance.release(), value.host);
  return value;
}

ClassState* StateOfClass(const HostClass& host_class) {
  return RecordOf(host_class).state.get();
}

std::optional<std::string> HostCall::ansi(int index) const {
  if (!arg(index).isString()) return std::nullopt;
  return StringValueToAnsi(arg(index));
}

}  // namespace tolvex

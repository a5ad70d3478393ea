// Prints the projector's script classes in the order of their registration, each on a line:
// its name, then its members, a method with "()" behind it.
#include <cstdio>

#include "engine/runtime/host_members.h"
#include "engine/script_engine.h"
#include "script_classes.h"

int main() {
  using namespace tolvex;
  const UniqueEngine engine = CreateScriptEngine({.registrations = ScriptClasses()});
  if (!engine) return 1;
  for (const HostClass* host_class : engine->context->classes) {
    const ClassDefinition& definition = DefinitionOf(*host_class);
    std::printf("%s", definition.name);
    for (const Member& member : definition.members) {
      std::printf(" %s%s", member.name, member.is_method ? "()" : "");
    }
    std::printf("\n");
  }
}

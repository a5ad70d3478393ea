// Prints the projector's script classes in the order of their registration, each on a line:
// its name, then "+new" if it can be constructed and "+call" if it can be called, then its
// members, a method with "()" behind it and one that needs no instance with "@" before it.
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
    std::printf("%s%s%s", definition.name, definition.construct ? " +new" : "",
                definition.call ? " +call" : "");
    for (const Member& member : definition.members) {
      std::printf(" %s%s%s", member.is_static ? "@" : "", member.name,
                  member.is_method ? "()" : "");
    }
    std::printf("\n");
  }
}

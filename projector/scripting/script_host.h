// The projector's one script engine, and the ways into it.
//
// The engine is made when a script first needs it and lives until it is told to end; a later script
// gets a new one. It never ends under a running script, however that script was entered: the end is
// put off until the message loop is idle or the next command comes.
#pragma once

#include <map>
#include <span>
#include <string>

#include "engine/runtime/context.h"
#include "engine/runtime/loader.h"
#include "engine/runtime/trace.h"
#include "engine/script_engine.h"
#include "objects/host/class_host.h"

namespace tolvex {

// The application holds this for the run; the functions below reach it through the application.
struct ScriptHost {
  // The classes that every engine is made with. The list must outlast the engines.
  std::span<const Registration> registrations;
  // Handed to every engine, for the classes. It outlives them.
  ScriptClassHost* class_host = nullptr;
  // 0 collects garbage at every chance, as the engine's own stress mode does, so that a script
  // value that native code forgot to keep alive is freed at once and found.
  size_t collection_threshold = kDefaultCollectionThreshold;
  // Not ended with the application when it is left running: its finalisers would reach classes
  // and windows that are gone by then, and the process ends right after.
  ScriptEngine* engine = nullptr;
  // The compiled scripts read so far, by the name in lower case. An entry stays where it is while
  // scripts add others.
  std::map<std::string, ImageSectionList> cache;
  // Every engine's, so that a trace file that a script opened goes on with the next engine. An
  // engine that is left running is never run again.
  TraceOutput trace;
  int nesting = 0;
  bool end_requested = false;
  bool ending = false;
};

// Null while there is no engine.
EngineContext* CurrentScriptContext();

// Runs the compiled script resource of that name, if there is one.
void RunNamedScript(const std::string& name);

void RunScriptText(const std::string& source);
void RunScriptFromFile(const std::string& path);

// Runs "Initialize". False when that script returned false, to stop the start-up.
bool RunInitializeScript();

void EndScriptEngine();

// Closes the trace file that a script opened, if any.
void CloseScriptTrace();

// Ends the engine now if its end was put off and may no longer be.
void FinishEndingScriptEngine();

// True while a script runs, or native code that called one is not done: the window must not close.
bool AreScriptsBusy();

// What ScriptNesting (objects/host/class_host.h) does for the projector and the classes alike: the
// first keeps AreScriptsBusy() true until the matching second, and begins by ending an engine whose
// end was put off.
void EnterScriptNesting();
void LeaveScriptNesting();

}  // namespace tolvex

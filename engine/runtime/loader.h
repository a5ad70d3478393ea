// From a compiled image to functions that can run.
//
// The loader rejects an image whose indices, jumps or functions lead outside it. It does not prove
// that the code keeps its stack in order: a compiled script is trusted as any program is.
#pragma once

#include "engine/runtime/compiled_image.h"
#include "engine/runtime/value.h"

namespace tolvex {

// Adds the module's constants to the engine, unless the list has a constants base already, binds
// each function to the global of its name, and runs the top-level code. True with the result in
// ctx.return_cell, or false with the error in ctx.message.
bool LoadModule(EngineContext& ctx, ImageSectionList& module);

// All of that but the running: gives the top-level code, if there is any. Raises its errors.
FunctionCode* DefineModule(EngineContext& ctx, ImageSectionList& module);

}  // namespace tolvex

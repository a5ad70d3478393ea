// From a compiled image to functions that can run.
//
// The loader checks the whole image before it loads any of it (image_check.h), and refuses one
// that is not sound with "Malformed compiled script", so that no bytes can lead the interpreter
// outside what it was given.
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

// The script class Image, and how other classes make and read its values.
#pragma once

#include "engine/runtime/context.h"
#include "imaging/image_data.h"
#include "objects/host/class_hooks.h"

namespace tolvex {

void RegisterImageScriptClass(EngineContext& ctx);

// A scanner that is at work sees every message first.
void InstallImageHooks(ScriptClassHooks& hooks);

// A new Image that holds the pixels, or null when there are none.
ScriptValue NewImageValue(EngineContext& ctx, std::optional<ImageData> image);

// The pixels of an Image that has some, and otherwise null. They last until script code next runs.
const ImageData* GetImageData(const ScriptValue& value);

}  // namespace tolvex

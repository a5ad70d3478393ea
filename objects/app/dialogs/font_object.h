// FontObject: a font, its size in points and a colour, as scripts choose and pass them.
#pragma once

#include <windows.h>

#include "engine/runtime/context.h"

namespace tolvex {

void RegisterFontObjectScriptClass(EngineContext& ctx);

ScriptValue NewFontObject(EngineContext& ctx, const LOGFONTA& font, COLORREF color, int points);

// Fills in the font, with the height that its points have on that device, and gives the colour.
// For a value that is no FontObject it gives CLR_INVALID and leaves `font` as it is.
COLORREF FontObjectToLogFont(HDC dc, const ScriptValue& value, LOGFONTA& font);

}  // namespace tolvex

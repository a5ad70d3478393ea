// Hot keys written with the system's names of their keys, which follow the keyboard's layout.
#pragma once

#include "objects/app/hot_key_text.h"

namespace tolvex {

// As HotKeyText, with the name that the system gives the key.
std::string FormatHotKeyText(HotKey hot_key);

}  // namespace tolvex

// The number under which an application keeps its own icon and accelerator table, so that windows
// of the framework can show the same icon. The resource compiler reads this too.
#pragma once

#define IDR_MAINFRAME 128

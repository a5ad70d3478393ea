/*
 * Gathers in one place what connects the script classes to the rest of the program. ScriptClasses
 * lists the registration functions, and ScriptHooks collects the functions through which the
 * projector calls back into some of those classes. The two are independent: a class that the
 * projector never calls needs only an entry in the list, while one that it does call needs an
 * install function as well.
 */
#include "script_classes.h"

#include "engine/builtins/builtins.h"
#include "imaging/image_class.h"
#include "net/classes/net_classes.h"
#include "objects/app/application/app_functions.h"
#include "objects/app/application/application.h"
#include "objects/app/configuration/configuration.h"
#include "objects/app/dialogs/dialogs.h"
#include "objects/app/dialogs/font_object.h"
#include "objects/app/flash_player/flash_player.h"
#include "objects/app/flash_player/movie_clip.h"
#include "objects/app/menu/menu.h"
#include "objects/app/window/desktop_toy.h"
#include "objects/app/window/splash_window.h"
#include "objects/app/window/window.h"
#include "objects/system/com/active_x_control.h"
#include "objects/system/com/active_x_object.h"
#include "objects/system/com/enumerator.h"
#include "objects/system/crypto/encryption.h"
#include "objects/system/directx/directx.h"
#include "objects/system/disk/disk_info.h"
#include "objects/system/dll/dll.h"
#include "objects/system/files/drive.h"
#include "objects/system/files/folder.h"
#include "objects/system/machine/sys_info.h"
#include "objects/system/mci/mci.h"
#include "objects/system/printer/printer.h"
#include "objects/system/registry/data_file.h"
#include "objects/system/registry/ini.h"
#include "objects/system/registry/reg_key.h"
#include "objects/system/registry/reg_value.h"
#include "objects/system/shell/shell.h"
#include "objects/system/shell/shortcuts.h"
#include "objects/system/sound/sound.h"
#include "objects/system/streams/file_stream.h"
#include "objects/system/streams/string_stream.h"

namespace tolvex {

// Returns a view of a table of functions and calls none of them itself. The table is static
// because a span owns nothing: over an ordinary local array it would dangle on return. Put a new
// entry at the end where possible, since one in the middle shifts the numbers for every entry
// behind it, and reordering does the same.
std::span<const Registration> ScriptClasses() {
  // The order fixes the numbers of the atoms.
  // clang-format off
  static constexpr Registration kRegistrations[] = {
      RegisterGlobalFunctions,
      RegisterDate,
      RegisterFolderScriptClass,
      RegisterDriveScriptClass,
      RegisterFileStreamScriptClass,
      RegisterStringStreamScriptClass,
      RegisterMath,
      RegisterRegExp,
      RegisterArray,
      RegisterBoolean,
      RegisterFunction,
      RegisterNumber,
      RegisterStringScriptClass,
      RegisterObject,
      RegisterActiveXObjectScriptClass,
      RegisterEnumeratorScriptClass,
      RegisterRegKeyScriptClass,
      RegisterRegValueScriptClass,
      RegisterIniScriptClass,
      RegisterDialogsScriptClass,
      RegisterFontObjectScriptClass,
      RegisterShellScriptClass,
      RegisterShortcutScriptClass,
      RegisterUrlShortcutScriptClass,
      RegisterMciScriptClass,
      RegisterCreateControlFunction,
      RegisterFlashPlayerScriptClass,
      RegisterMovieClipScriptClass,
      RegisterAppFunctions,
      RegisterWindowScriptClass,
      RegisterMailScriptClass,
      RegisterSendMailScriptClass,
      RegisterRecvMailScriptClass,
      RegisterInetScriptClass,
      RegisterIPConfigScriptClass,
      RegisterSysInfoScriptClass,
      RegisterSocketScriptClass,
      RegisterMenuScriptClass,
      RegisterApplicationScriptClass,
      RegisterSplashWndScriptClass,
      RegisterImageScriptClass,
      RegisterPrinterScriptClass,
      RegisterDirectXScriptClass,
      RegisterDllScriptClasses,
      RegisterSoundScriptClass,
      RegisterEncryptionScriptClass,
      RegisterDiskInfoScriptClass,
      RegisterDesktopToyScriptClass,
      RegisterDataFileScriptClass,
  };
  // clang-format on
  return kRegistrations;
}

// Each installer receives the same object in turn and fills in its part. A hook that no installer
// sets keeps the value that ScriptClassHooks gives it by default, so a new group of hooks takes
// effect only with a call here.
ScriptClassHooks ScriptHooks() {
  ScriptClassHooks hooks;
  InstallApplicationHooks(hooks);
  InstallTrayHooks(hooks);
  InstallMenuHooks(hooks);
  InstallImageHooks(hooks);
  InstallSoundHooks(hooks);
  // Returned by value, so the caller has a set of its own, and each call builds a fresh one.
  return hooks;
}

}  // namespace tolvex

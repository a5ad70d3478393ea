// What the projector calls in the script classes. The projector holds one record for the whole run;
// the classes fill it in when the projector takes them on, before the first script, so neither side
// names a function of the other. An entry that no class fills in does nothing, and so does each one
// while no handler is set. An entry that takes an engine is called only while there is one, with
// the engine of the moment; one that takes the host looks for the engine itself (CurrentEngine).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tolvex {

class CCmdUI;
class ScriptClassHost;
struct EngineContext;

struct ScriptClassHooks {
  // Application: onGetMovie, onGetFlashPlayer and onMovieLoaded.
  using PathQuery = std::optional<std::string> (*)(ScriptClassHost& host);
  PathQuery query_movie_path = [](ScriptClassHost&) { return std::optional<std::string>(); };
  PathQuery query_flash_player_path = [](ScriptClassHost&) { return std::optional<std::string>(); };
  void (*movie_loaded)(ScriptClassHost& host, const std::string& path) = [](ScriptClassHost&,
                                                                            const std::string&) {};

  // Menu: onCommand and onUpdateItem, the hot keys of its items, and their icons (null for none).
  void (*menu_command)(EngineContext& ctx, UINT id) = [](EngineContext&, UINT) {};
  void (*menu_update_item)(EngineContext& ctx, CCmdUI& item) = [](EngineContext&, CCmdUI&) {};
  bool (*translate_menu_accelerators)(EngineContext& ctx, MSG& message) = [](EngineContext&, MSG&) {
    return false;
  };
  using IconQuery = HICON (*)(EngineContext& ctx, UINT id);
  IconQuery menu_command_icon = [](EngineContext&, UINT) -> HICON { return nullptr; };

  // SysTray: the mouse on the icon, while the tray's default handler is off.
  void (*tray_mouse)(EngineContext& ctx, UINT mouse_message) = [](EngineContext&, UINT) {};

  // Image: a scanner that is at work must see every message before the main frame does.
  void (*scanner_message)(ScriptClassHost& host, MSG& message) = [](ScriptClassHost&, MSG&) {};

  // Sound: the two parameters of MM_MIXM_CONTROL_CHANGE.
  void (*mixer_control_change)(ScriptClassHost& host, HANDLE mixer,
                               DWORD control_id) = [](ScriptClassHost&, HANDLE, DWORD) {};
};

}  // namespace tolvex

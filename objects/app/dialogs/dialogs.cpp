#include "objects/app/dialogs/dialogs.h"

#include "base/byte_reader.h"
#include "engine/runtime/host_members.h"
#include "framework/ansi_text.h"
#include "framework/color.h"
#include "framework/common_dialogs.h"
#include "framework/item_list.h"
#include "objects/app/dialogs/font_object.h"
#include "objects/app/system_message.h"
#include "objects/host/class_host.h"

namespace tolvex {
namespace {

constexpr DWORD kFileDialogFlags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY;
constexpr size_t kOnePathSize = MAX_PATH + 1;
constexpr size_t kManyPathsSize = 4096;
constexpr int kTenthsPerPoint = 10;

// What a method gives when its dialog was cancelled or has failed.
ScriptValue NoChoice(HostCall& call, ScriptValue result = Boolean(false)) {
  FormatSystemError(call.ctx, CommDlgExtendedError());
  return result;
}

const char* TextOrNull(const std::optional<std::string>& text) {
  return text ? text->c_str() : nullptr;
}

ScriptValue MsgBox(HostCall& call) {
  const std::string text = call.has(0) ? call.toAnsi(0) : "";
  const std::string caption = call.has(1) ? call.toAnsi(1) : "Tolvex";
  return Integer(MessageBoxA(HostOf(call.ctx).MainWindow(), text.c_str(), caption.c_str(),
                             call.int32(2).value_or(MB_OK)));
}

// Shows a file dialog for the arguments (filter, defExt, fileName). Gives the buffer that it
// filled: one text or several, each with its NUL.
std::optional<std::string> AskForFiles(HostCall& call, decltype(&GetOpenFileNameA) show,
                                       DWORD flags, size_t buffer_size = kOnePathSize) {
  std::optional<std::string> filter = call.ansi(0);
  if (filter) filter = ToFilterList(*filter);
  const std::optional<std::string> extension = call.ansi(1);
  std::string buffer = call.ansi(2).value_or("").substr(0, MAX_PATH);
  buffer.resize(buffer_size);

  OPENFILENAMEA dialog = {.lStructSize = OPENFILENAME_SIZE_VERSION_400A,
                          .hwndOwner = HostOf(call.ctx).MainWindow(),
                          .lpstrFilter = TextOrNull(filter),
                          .lpstrFile = buffer.data(),
                          .nMaxFile = buffer.size(),
                          .Flags = kFileDialogFlags | flags,
                          .lpstrDefExt = TextOrNull(extension)};
  if (!show(&dialog)) return std::nullopt;
  return buffer;
}

ScriptValue OpenSeveralFiles(HostCall& call) {
  const auto buffer = AskForFiles(call, GetOpenFileNameA, OFN_ALLOWMULTISELECT, kManyPathsSize);
  if (!buffer) return NoChoice(call);

  const ScriptValue names = NewArrayValue(call.ctx);
  ByteReader list(AsBytes(*buffer));
  for (std::string_view name = list.cString(); !name.empty(); name = list.cString()) {
    ArrayAppend(call.ctx, names, call.string(name));
  }
  return names;
}

ScriptValue FileOpen(HostCall& call) {
  if (call.boolean(3) == true) return OpenSeveralFiles(call);
  const auto path = AskForFiles(call, GetOpenFileNameA, 0);
  return path ? call.string(path->c_str()) : NoChoice(call);
}

ScriptValue FileSave(HostCall& call) {
  // There is no hook and no template for these flags to refer to.
  constexpr DWORD kCustomizing = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE;
  const DWORD flags = call.int32(3).value_or(0) & ~kCustomizing;
  const auto path = AskForFiles(call, GetSaveFileNameA, OFN_OVERWRITEPROMPT | flags);
  return path ? call.string(path->c_str()) : NoChoice(call);
}

ScriptValue ChooseAColor(HostCall& call) {
  const std::optional<int32_t> initial = call.int32(0);
  COLORREF custom_colors[kCustomColorCount] = {};
  CHOOSECOLORA dialog = {.lStructSize = sizeof dialog,
                         .hwndOwner = HostOf(call.ctx).MainWindow(),
                         .rgbResult = SwapRedAndBlue(initial.value_or(0)),
                         .lpCustColors = custom_colors,
                         .Flags = CC_FULLOPEN | CC_ANYCOLOR};
  if (initial) dialog.Flags |= CC_RGBINIT;
  return ChooseColorA(&dialog) ? Integer(SwapRedAndBlue(dialog.rgbResult)) : NoChoice(call);
}

ScriptValue ChooseAFont(HostCall& call) {
  LOGFONTA font{};
  const COLORREF color = FontObjectToLogFont(ClientDC().get(), call.arg(0), font);
  CHOOSEFONTA dialog = {.lStructSize = sizeof dialog,
                        .hwndOwner = HostOf(call.ctx).MainWindow(),
                        .lpLogFont = &font,
                        .Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS,
                        .rgbColors = color == CLR_INVALID ? RGB(0, 0, 0) : color};
  if (!ChooseFontA(&dialog)) return NoChoice(call, Null());
  return NewFontObject(call.ctx, font, dialog.rgbColors, dialog.iPointSize / kTenthsPerPoint);
}

int CALLBACK FollowSelectedFolder(HWND dialog, UINT event, LPARAM items, LPARAM first_folder) {
  if (event == BFFM_INITIALIZED) {
    SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, first_folder);
  } else if (event == BFFM_SELCHANGED) {
    char path[MAX_PATH];
    if (!SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(items), path)) path[0] = '\0';
    SendMessageA(dialog, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
  }
  return 0;
}

// A first folder whose path is too long to select is not selected.
ScriptValue Browse(HostCall& call) {
  const std::optional<std::string> title = call.ansi(0), folder = AnsiPath(call.ansi(1));
  const UINT wanted = call.toBoolean(2) ? BIF_BROWSEFORCOMPUTER : BIF_RETURNONLYFSDIRS;
  char display_name[MAX_PATH];
  BROWSEINFOA dialog = {.hwndOwner = HostOf(call.ctx).MainWindow(),
                        .pszDisplayName = display_name,
                        .lpszTitle = TextOrNull(title),
                        .ulFlags = wanted | BIF_STATUSTEXT,
                        .lpfn = folder ? FollowSelectedFolder : nullptr,
                        .lParam = reinterpret_cast<LPARAM>(TextOrNull(folder))};
  const auto path = PathOfItemList(UniqueItemList(SHBrowseForFolderA(&dialog)));
  return path ? call.string(*path) : NoChoice(call);
}

constexpr Member kMembers[] = {
    StaticMethod("msgBox", MsgBox),          StaticMethod("fileOpen", FileOpen),
    StaticMethod("fileSave", FileSave),      StaticMethod("chooseColor", ChooseAColor),
    StaticMethod("chooseFont", ChooseAFont), StaticMethod("browse", Browse),
};
constexpr ClassDefinition kClass = {"Dialogs", kMembers, MakeDatalessInstance};

}  // namespace

void RegisterDialogsScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex

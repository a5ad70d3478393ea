#include "objects/system/files/folder.h"

#include <bit>

#include "base/code_page.h"
#include "engine/builtins/date.h"
#include "framework/ansi_text.h"
#include "framework/handles.h"
#include "framework/path_buffer.h"
#include "framework/paths.h"
#include "objects/system/file_time.h"
#include "objects/system/files/disk_space.h"
#include "objects/system/files/folder_tree.h"
#include "objects/system/files/wildcard.h"
#include "objects/system/results.h"

namespace tolvex {
namespace {

struct Folder : HostInstance {
  explicit Folder(const std::string& full_path)
      : path(full_path), is_directory(IsDirectory(full_path)) {}

  std::string path;
  const bool is_directory;  // when the object was made
};

const std::string& Path(HostCall& call) {
  return call.self<Folder>().path;
}

bool IsFolder(HostCall& call) {
  return call.self<Folder>().is_directory;
}

UniqueHandle OpenPath(HostCall& call, DWORD access, DWORD sharing) {
  const DWORD flags = IsFolder(call) ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL;
  return UniqueHandle(NullIfInvalid(
      CreateFileA(Path(call).c_str(), access, sharing, nullptr, OPEN_EXISTING, flags, nullptr)));
}

ScriptValue MakeFolderValue(HostCall& call) {
  const auto written = AnsiPath(call.ansi(0));
  const auto path = written ? NormalizePath(*written) : std::nullopt;
  if (!path || (!PathExists(*path) && !CreateDirectoryA(path->c_str(), nullptr))) return Null();
  return call.newInstance<Folder>(*path);
}

ScriptValue Exists(HostCall& call) {
  const auto path = AnsiPath(call.ansi(0));
  return Boolean(path && PathExists(*path));
}

ScriptValue Copy(HostCall& call) {
  const auto destination = AnsiPath(call.ansi(0));
  if (!destination) return Boolean(false);
  if (IsFolder(call)) return Boolean(CopyFolderTree(Path(call), *destination));
  return Boolean(CopyFileOver(Path(call), *destination));
}

ScriptValue Remove(HostCall& call) {
  const char* const path = Path(call).c_str();
  return Boolean(IsFolder(call) ? RemoveDirectoryA(path) : DeleteFileA(path));
}

ScriptValue Move(HostCall& call) {
  const auto destination = AnsiPath(call.ansi(0));
  return Boolean(destination && MoveFileA(Path(call).c_str(), destination->c_str()));
}

ScriptValue ListPaths(HostCall& call, auto is_wanted) {
  if (!IsFolder(call)) return call.decline();
  std::vector<std::string> paths;
  for (const FolderEntry& entry : ListFolder(Path(call)).value_or(std::vector<FolderEntry>())) {
    if (is_wanted(entry)) paths.push_back(entry.path);
  }
  return StringArray(call, paths);
}

// Both the method and the property, which has no argument.
ScriptValue Files(HostCall& call) {
  const std::u16string_view patterns = call.units(0).value_or(u"*");
  return ListPaths(call, [&](const FolderEntry& entry) {
    return !entry.is_directory && MatchesAnyPattern(AnsiToUtf16(entry.name), patterns);
  });
}

ScriptValue SubFolders(HostCall& call) {
  return ListPaths(call, [](const FolderEntry& entry) { return entry.is_directory; });
}

ScriptValue IsRootFolder(HostCall& call) {
  return IsFolder(call) ? Boolean(IsDriveRoot(Path(call))) : call.decline();
}

// A file does not know a folder's properties, so a script may keep its own under those names.
void IgnoreOnFolder(HostCall& call) {
  if (!IsFolder(call)) call.decline();
}

ScriptValue GetAttributes(HostCall& call) {
  return Integer(GetFileAttributesA(Path(call).c_str()));
}

void SetAttributes(HostCall& call) {
  if (call.number(0)) SetFileAttributesA(Path(call).c_str(), call.toInt32(0));
}

// In the order of GetFileTime's and SetFileTime's parameters.
enum TimeKind { kCreated, kAccessed, kModified, kTimeKinds };

ScriptValue GetTime(HostCall& call) {
  const UniqueHandle file = OpenPath(call, GENERIC_READ, 0);
  FILETIME times[kTimeKinds];
  if (!file || !GetFileTime(file.get(), &times[kCreated], &times[kAccessed], &times[kModified])) {
    return call.key() == kCreated ? NaN() : Boolean(false);
  }
  return Integer(TimeValueOfFileTime(std::bit_cast<uint64_t>(times[call.key()])));
}

void SetTime(HostCall& call) {
  const auto time_value = call.number(0) ? call.number(0) : TimeOfDate(call.arg(0));
  const auto ticks = time_value ? FileTimeOfTimeValue(*time_value) : std::nullopt;
  const UniqueHandle file = ticks ? OpenPath(call, GENERIC_WRITE, 0) : nullptr;
  if (!file) return;
  const auto time = std::bit_cast<FILETIME>(*ticks);
  const FILETIME* times[kTimeKinds] = {};
  times[call.key()] = &time;
  SetFileTime(file.get(), times[kCreated], times[kAccessed], times[kModified]);
}

ScriptValue GetDrive(HostCall& call) {
  return call.string(Path(call)[1] == ':' ? Path(call).substr(0, 2) : "");
}

ScriptValue GetName(HostCall& call) {
  return call.string(PathFileName(Path(call)));
}

void SetName(HostCall& call) {
  const auto name = call.ansi(0);
  if (!name) return;
  const std::string renamed = PathFolderPart(Path(call)).append(UpToNul(*name));
  if (renamed.size() < MAX_PATH && MoveFileA(Path(call).c_str(), renamed.c_str())) {
    call.self<Folder>().path = renamed;
  }
}

ScriptValue GetParentPath(HostCall& call) {
  const std::string with_backslash = PathFolderPart(Path(call));
  return call.string(with_backslash.substr(0, with_backslash.size() - 1));
}

ScriptValue GetPath(HostCall& call) {
  return call.string(Path(call));
}

ScriptValue GetShortName(HostCall& call) {
  return call.string(PathFileName(ShortPathOf(Path(call)).value_or("")));
}

ScriptValue GetShortPath(HostCall& call) {
  return call.string(ShortPathOf(Path(call)).value_or(""));
}

ScriptValue GetSize(HostCall& call) {
  if (IsDriveRoot(Path(call))) {
    const auto space = DiskSpaceOfRoot(Path(call));
    return space ? Integer(space->total - space->available) : NaN();
  }
  if (IsFolder(call)) return Integer(FolderSize(Path(call)));
  const UniqueHandle file = OpenPath(call, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  BY_HANDLE_FILE_INFORMATION info;
  if (!file || !GetFileInformationByHandle(file.get(), &info)) return Integer(0);
  return Integer(uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow);
}

ScriptValue GetType(HostCall& call) {
  return Integer(IsFolder(call));
}

constexpr Member kMembers[] = {
    StaticMethod("exists", Exists),
    Method("copy", Copy),
    Method("remove", Remove),
    Method("move", Move),
    Method("files", Files),
    Property("attributes", GetAttributes, SetAttributes),
    Property("dateCreated", GetTime, SetTime, kCreated),
    Property("dateLastAccessed", GetTime, SetTime, kAccessed),
    Property("dateLastModified", GetTime, SetTime, kModified),
    Property("drive", GetDrive),
    Property("isRootFolder", IsRootFolder, IgnoreOnFolder),
    Property("name", GetName, SetName),
    Property("parentPath", GetParentPath),
    Property("path", GetPath),
    Property("shortName", GetShortName),
    Property("shortPath", GetShortPath),
    Property("size", GetSize),
    Property("subFolders", SubFolders, IgnoreOnFolder),
    Property("files", Files, IgnoreOnFolder),
    Property("type", GetType),
};

constexpr ClassDefinition kClass = {"Folder", kMembers, MakeFolderValue, MakeFolderValue};

}  // namespace

void RegisterFolderScriptClass(EngineContext& ctx) {
  SetGlobal(ctx, "File", DefineClass(ctx, kClass));
}

}  // namespace tolvex

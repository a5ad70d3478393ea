/*
 * Finds a Flash control to use, in three steps. A path supplied by the hook wins; next comes an
 * installed control that is new enough and can really be created; last is the control carried as a
 * resource, written to the temporary folder. The answer is a file's path, while the empty text
 * stands for the installed control and also for a carried one that could not be prepared.
 */
#include "projector/flash_provisioning.h"

#include "framework/application.h"
#include "framework/com.h"
#include "framework/exception.h"
#include "framework/paths.h"
#include "framework/registry.h"
#include "objects/host/flash_calls.h"
#include "projector/projector_app.h"
#include "projector/resources/resource_loader.h"
#include "projector/support_libraries.h"

namespace tolvex {
namespace {

constexpr uint64_t kOldestUsableFlash = FileVersion(7, 0, 32, 0);
constexpr char kServerKey[] = "CLSID\\{D27CDB6E-AE6D-11CF-96B8-444553540000}\\InProcServer32";

std::string CarriedControlPath() {
  return ProjectorApp().TempFolder().path() + "flash.ocx";
}

std::optional<uint64_t> GetInstalledFlashVersion() {
  const auto server = ReadRegistryString(OpenRegistryKey(HKEY_CLASSES_ROOT, kServerKey).get(), "");
  return server ? ReadFileVersion(*server) : std::nullopt;
}

bool IsInstalledControlUsable() {
  // The version comes first, so that the code of a control that is too old is never loaded.
  ComPtr<IDispatch> control;
  // A version that cannot be read counts as 0, and so as too old.
  return GetInstalledFlashVersion().value_or(0) >= kOldestUsableFlash &&
         ProjectorApp().IsOleStarted() &&
         SUCCEEDED(CoCreateInstance(kFlashClassId, nullptr, CLSCTX_SERVER, IID_IDispatch,
                                    control.putVoid()));
}

// Turns a failed load into an empty result, which PrepareFlashControlFile answers with the empty
// text.
std::optional<Bytes> LoadCarriedControl() try {
  return LoadPackedResource("FP", kProjectorResourceType);
} catch (const CException&) {
  return std::nullopt;
}

// So that the control finds the libraries that were written beside it.
void AppendToSearchPath(const std::string& folder) {
  // The first call counts the terminating null and the second does not: for "C:\a" they give 5 and
  // 4, so the resize drops the null.
  std::string path(GetEnvironmentVariableA("path", nullptr, 0), '\0');
  path.resize(GetEnvironmentVariableA("path", path.data(), path.size()));
  SetEnvironmentVariableA("path", (path + ';' + folder).c_str());
}

}  // namespace

std::string PrepareFlashControlFile() {
  if (const auto path = ClassHooks().query_flash_player_path(ProjectorApp().ClassHost()))
    return *path;
  if (IsInstalledControlUsable()) return "";

  std::string path = CarriedControlPath();
  if (GetModuleHandleA(path.c_str())) return path;  // another window of this run is using it
  const auto control = LoadCarriedControl();
  const std::string& folder = ProjectorApp().TempFolder().path();
  if (!control || !EnsureSupportLibraries(folder)) return "";
  AppendToSearchPath(folder);
  WriteFileOrThrow(path, *control);
  return path;
}

}  // namespace tolvex

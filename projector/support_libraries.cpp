/*
 * Checks that four system libraries can be loaded by name, and unpacks carried copies of those
 * that cannot. OLEAUT32 must also reach a minimum version, and the installed file is overwritten
 * only if the user agrees. Failures to unpack are shown to the user where they happen and travel
 * up as false.
 */
#include "projector/support_libraries.h"

#include "framework/application.h"
#include "framework/exception.h"
#include "framework/path_buffer.h"
#include "framework/paths.h"
#include "framework/version_resource.h"
#include "projector/resources/resource_loader.h"

namespace tolvex {
namespace {

bool CanLoadLibrary(const char* name) {
  return UniqueLibrary(LoadLibraryA(name)) != nullptr;
}

// The answer, and the file of a library that is there but too old.
std::pair<bool, std::string> IsLibraryVersionAtLeast(const char* name, uint64_t version) {
  const UniqueLibrary library(LoadLibraryA(name));
  if (!library) return {false, ""};
  char path[MAX_PATH + 1] = "";
  // The buffer is zeroed and one byte longer than the size passed, so a path that is cut off still
  // ends in a null.
  GetModuleFileNameA(library.get(), path, MAX_PATH);
  // A file that states no version counts as new enough, because value_or supplies the required
  // version itself.
  return {ReadFileVersion(path).value_or(version) >= version, path};
}

bool ExtractSupportLibrary(const char* resource, const std::string& path) try {
  const auto bytes = LoadPackedResourceReporting(resource, kSupportResourceType);
  if (bytes) WriteFileOrThrow(path, *bytes);
  return bytes.has_value();
} catch (const CException& error) {
  // A missing resource or a failed write ends here, so callers see the same false as for a damaged
  // block.
  ReportException(error);
  return false;
}

bool EnsureSupportLibrary(const char* resource, const char* name, const std::string& folder) {
  // The two are joined as they stand, so a folder that is not empty must end in a backslash.
  return CanLoadLibrary(name) || ExtractSupportLibrary(resource, folder + name);
}

bool EnsureOleAutomationLibrary(const char* resource, const char* name, uint64_t version,
                                const std::string& folder) {
  const auto [new_enough, installed_path] = IsLibraryVersionAtLeast(name, version);
  if (new_enough) return true;
  const std::string carried_path = folder + name;
  if (!ExtractSupportLibrary(resource, carried_path)) return false;

  constexpr char kQuestion[] =
      "The OleAut32.dll in your system is too old to run this application. "
      "Do you want to update it?\n\n"
      "If you decide to update the dll, be sure to close any other running applications.";
  if (ShowMessageBox(kQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  if (CopyFileA(carried_path.c_str(), installed_path.c_str(), FALSE)) return true;
  ShowMessageBox("Failed to update the OleAut32.dll!", MB_OK);
  return false;
}

std::string SystemFolder() {
  return AddTrailingBackslash(ReadPath(GetSystemDirectoryA).value_or(""));
}

}  // namespace

std::optional<uint64_t> ReadFileVersion(const std::string& path) {
  const auto resource = VersionResource::Read(path);
  const auto versions = resource ? resource->GetVersions() : std::nullopt;
  if (!versions) return std::nullopt;
  return versions->file;
}

bool EnsureSupportLibraries(const std::string& folder) {
  return EnsureSupportLibrary("$1", "MSVCRT.DLL", folder) &&
         EnsureOleAutomationLibrary("$2", "OLEAUT32.DLL", FileVersion(2, 20), folder) &&
         EnsureSupportLibrary("$3", "URLMON.DLL", SystemFolder()) &&
         EnsureSupportLibrary("$4", "WININET.DLL", SystemFolder());
}

}  // namespace tolvex

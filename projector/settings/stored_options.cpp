/*
 * Picks the options from the user's registry copy or from the executable, depending on whether
 * their stamps match. A matching copy is used as it is, and nothing is written back. Otherwise the
 * packed settings are read, saved as the new copy and then stamped. Both ways go through
 * ReadOptions, so embedded files are extracted in either case.
 */
#include "projector/settings/stored_options.h"

#include "framework/application.h"
#include "framework/paths.h"
#include "projector/resources/resource_loader.h"
#include "projector/settings/options_stream.h"

namespace tolvex {
namespace {

constexpr char kSection[] = "Settings";
constexpr char kOptionsEntry[] = "Options";
constexpr char kStampEntry[] = "crc";

ProjectorOptions ReadOptions(ByteSpan stream, const std::string& folder) {
  ProjectorOptions options;
  ReadProjectorSettings(options, stream, folder, WriteFileOrThrow);
  return options;
}

}  // namespace

ProjectorOptions LoadProjectorOptions(const CWinApp& app, const std::string& folder) {
  const Bytes stamp = CopyResourceBlock("CS", kProjectorResourceType);
  // An entry that is absent equals no stamp, so a first run takes the executable's settings.
  const bool in_sync = app.GetProfileBinary(kSection, kStampEntry) == stamp;
  if (in_sync) {
    if (const auto copy = app.GetProfileBinary(kSection, kOptionsEntry))
      return ReadOptions(*copy, folder);
  }

  // A damaged block is read as an empty stream, which leaves the defaults.
  ProjectorOptions options = ReadOptions(
      LoadPackedResourceReporting("ST", kProjectorResourceType).value_or(Bytes()), folder);
  // The stamp goes last, or a failure above would make the old copy pass for the new one.
  if (SaveProjectorOptions(app, options) && !in_sync) {
    app.WriteProfileBinary(kSection, kStampEntry, stamp);
  }
  return options;
}

bool SaveProjectorOptions(const CWinApp& app, const ProjectorOptions& options) {
  return app.WriteProfileBinary(kSection, kOptionsEntry, WriteProjectorSettings(options));
}

}  // namespace tolvex

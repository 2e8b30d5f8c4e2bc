#include "network_management/build_engine_files.h"

#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

#include "common/result_field.h"
#include "common/show_message.h"
#include "dialogs/network/n_load.h"
#include "network/state/build_mark.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "network_management/build_settings_carried.h"
#include "network_management/network_entering.h"
#include "network_management/network_loading.h"
#include "tamix/network_file_names.h"
#include "win/backup_copy.h"
#include "win/file_system_object.h"
#include "win/paths.h"

namespace corvane {

namespace {

// "Attrib.txt" for the engine, one line per link; the bar of NLoad counts the links. Why it
// cannot be written, or nothing when it is.
std::optional<std::string> write_attribute_text(const std::string& folder,
                                                const std::vector<double>& values,
                                                std::int32_t feature_count, bool has_field) {
  const win::FileSystemObject files;
  files.DeleteFile(AttributeTextFile(folder), true);
  if (!has_field)
    files.DeleteFile(win::join_path(folder, tamix::attribute_file), true);
  auto& bar = gNLoadForm().ProgressBar1;
  if (feature_count > 0)
    bar.SetMax(feature_count);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(feature_count));
  for (std::int32_t i = 0; i < feature_count; ++i) {
    bar.SetValue(i + 1);
    lines.push_back(has_field ? settings::attribute_line(values[static_cast<std::size_t>(i)])
                              : std::string(settings::NoClassLine));
  }
  return settings::write_attribute_text(folder, lines);
}

// The engine's part, in the NLoad window; `files_made` once the engine has replaced the network
// files. False when the network could not be made or loaded (the user has been told why).
bool build_engine_network(tamix::NetBase& tantest, const std::vector<double>& values,
                          std::int32_t feature_count, bool has_field, std::int32_t links_to_carry,
                          const std::function<void()>& files_made) {
  auto& state = shared_state();
  bool succeeded = false;
  RunWithProgressWindow("Creating Network", "Creating Topology Network", [&] {
    auto& bar = gNLoadForm().ProgressBar1;
    state.gEngineResult = tantest.CreateNetwork(state.gNetworkLayerName, links_to_carry, "");
    if (!EngineCallSucceeded(tantest, NetworkNotCreated))
      return;
    files_made();
    if (const auto unwritten =
            write_attribute_text(state.gNetworkFolder, values, feature_count, has_field)) {
      show_message("Network could not be created: " + *unwritten, "Error", forms::Icon::Critical);
      return;
    }
    bar.SetValue(0);
    bar.SetMax(100);
    // A failed attribute file would leave the links without their classes: it counts as a
    // failed build, like the two calls around it.
    state.gEngineResult = tantest.CreateAttributeFile(std::string(AttributeTextFileName));
    if (!EngineCallSucceeded(tantest, NetworkNotCreated))
      return;
    bar.SetMax(100);
    succeeded = LoadEngineNetwork(tantest);
  });
  return succeeded;
}

// How many of the old settings name links by number: with none, the engine need not compare
// the old links with the new ones.
std::int32_t links_to_carry(const OldSettings& old) {
  const auto& links = old.ini.closed_links;
  const auto& speeds = old.ini.temp_speeds;
  return static_cast<std::int32_t>((links ? links->size() : 0) + (speeds ? speeds->size() : 0));
}

} // namespace

bool PutBuildMarkOrSayWhy(const std::string& folder) {
  errno = 0;
  if (PutBuildMark(folder))
    return true;
  const auto mark = BuildMarkFile(folder);
  show_message("The network cannot be built: " + mark + " cannot be written (" +
                   win::WriteFailureReason(mark, errno) + ").",
               "Error", forms::Icon::Critical);
  return false;
}

bool MakeEngineNetwork(tamix::NetBase& tantest, host::HostFeatureClass& features,
                       const BuildChoices& choices, const OldSettings& old) {
  // Said as soon as the engine has replaced the files, so that a later failure or a kill still
  // lets the next build carry the closures over.
  const auto files_made = [&] {
    if (LinksCarried(old, tantest.LinksOfReplacedNetwork()))
      MarkLinksKept(shared_state().gNetworkFolder);
  };
  return build_engine_network(tantest, choices.values, choices.feature_count,
                              !choices.field.empty(), links_to_carry(old), files_made) &&
         EnsureResultField(&features);
}

} // namespace corvane

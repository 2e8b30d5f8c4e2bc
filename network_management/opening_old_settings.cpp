#include "network_management/opening_old_settings.h"

#include <cstdint>

#include "com/numbers.h"
#include "network/state/handler_end.h"
#include "network_management/link_count.h"
#include "network_management/opening_rebuild.h"

namespace corvane {

bool ReadOldSettings(host::HostFeatureClass& features, const FolderSettings& files,
                     OpeningDecision decision, OldSettings& old, SettingsNotes& notes) {
  // The stored link numbers name links of the network the settings were written for: the
  // layer as it is when it is loaded, the one of "RECORD NO" links when it is built again.
  std::int32_t link_count = 0;
  try {
    link_count = LinkCount(features);
  } catch (const HostCallFailed&) {
    if (decision == OpeningDecision::Load)
      throw;
    TellLayerUnreadable();
    return false;
  }
  if (const auto stored_count = com::to_int32(files.build_facts.record_count());
      decision == OpeningDecision::Rebuild && stored_count && *stored_count > 0)
    link_count = *stored_count;
  // Bytes that are no text hold no setting worth carrying.
  if (!files.ini_text.binary())
    old.ini = ReadStoredSettings(files.ini_text, files.ini, link_count, notes);
  if (!old.speeds_unreadable)
    old.classes = ReadStoredRoadClasses(files.speed_text, files.speed_file, notes);
  return true;
}

} // namespace corvane

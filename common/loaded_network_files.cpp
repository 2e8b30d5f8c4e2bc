#include "common/loaded_network_files.h"

#include "command/folder_turn.h"
#include "common/engine_error_text.h"
#include "common/show_message.h"
#include "network/state/network_loaded.h"
#include "network/state/shared_state.h"
#include "tamix/net_base.h"

namespace corvane {

namespace {

constexpr std::string_view what_to_do =
    "To work on the network as it is now, close the network, then create it again.";

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k)
    text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
  return text;
}

// What became of the loaded network's files since they were kept: those gone, and whether the
// links were written with other bytes. Files found whole with the bytes they had count as kept.
struct NetworkFilesNow {
  std::vector<std::string> removed;
  bool links_written = false;
  bool classes_written = false;

  // Another network than the one loaded here: other links, or a file of it gone.
  bool built_again() const { return links_written || !removed.empty(); }
};

NetworkFilesNow network_files_now() {
  auto& snapshot = shared_state().gFolderSnapshot;
  auto links = snapshot.network_files.rewritten();
  auto classes = snapshot.class_file.rewritten();
  NetworkFilesNow now;
  now.removed = std::move(links.removed);
  now.removed.insert(now.removed.end(), classes.removed.begin(), classes.removed.end());
  now.links_written = !links.written.empty();
  now.classes_written = !classes.written.empty();
  return now;
}

} // namespace

void KeepLoadedNetworkFiles() {
  auto& state = shared_state();
  state.gFolderSnapshot.see_network_files(state.gNetworkFolder);
}

bool LoadedNetworkBuiltAgain() {
  return network_files_now().built_again();
}

void RefuseOldNetwork() {
  if (CurrentTurnFor() != TurnFor::loaded_network)
    return;
  const auto now = network_files_now();
  if (!now.built_again() || !network_loaded())
    return;
  const auto& state = shared_state();
  // A file gone is said as such: no build removes one and leaves it so, whoever removed it.
  const auto what = now.links_written
                        ? "Another program has built the network in " + state.gNetworkFolder +
                              " again since it was loaded here"
                        : "The network file" + std::string(now.removed.size() > 1 ? "s " : " ") +
                              listed(now.removed) + " of " + state.gNetworkFolder +
                              (now.removed.size() > 1 ? " were" : " was") +
                              " removed since the network was loaded here";
  RefuseTurn(what + ", so nothing was done. " + std::string(what_to_do), "Network Change");
}

void TakeNewRoadClasses() {
  auto& state = shared_state();
  if (state.gNetworkState != NetworkLoaded)
    return;
  const auto now = network_files_now();
  if (!now.classes_written || now.built_again() || !network_loaded())
    return;
  auto& engine = *require(state.gNetBase, "NetBase");
  const bool had_node_index = engine.HasNodeIndex();
  // The engine loads the links it holds again with the classes: the closures and temporary
  // speeds it drops are sent again before every calculation.
  state.gEngineResult = engine.LoadNetwork();
  if (state.gEngineResult == 0 && had_node_index)
    state.gEngineResult = engine.CreateNodeIndex();
  if (state.gEngineResult != 0) {
    const auto reason = engine.LastErrorText();
    RefuseTurn("The road classes another program gave the network in " + state.gNetworkFolder +
                   " could not be loaded: Error = " + EngineErrorText(state.gEngineResult) +
                   (reason.empty() ? "" : "\n" + reason) + "\n" + std::string(what_to_do),
               "Network Change");
  }
  KeepLoadedNetworkFiles();
  show_message("Another program has updated the road classes of the network in " +
                   state.gNetworkFolder + ". They are in use here now.",
               "Network Change", forms::Icon::Information);
}

} // namespace corvane

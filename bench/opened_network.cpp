/*
 * Prepares a network the way a user would open it. It copies the benchmark roads into a fresh
 * folder, registers the engine, adds the layer to a new host application and lets a scripted user
 * answer the dialogs of a first CreateNetwork click, which builds the network. It then writes
 * closed links and temporary speeds into the network's settings file for a later open_network call
 * to read. said checks the messages gathered since open_network last cleared them.
 */
#include "opened_network.h"

#include <vector>

#include "com/create.h"
#include "com/registration.h"
#include "command/app_path.h"
#include "host/layer.h"
#include "network/network_opening.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "sample_host.h"
#include "tiled_network.h"

namespace corvane::bench {

namespace fs = std::filesystem;

void open_network(OpenedNetwork& o) {
  // The scripted user is made the current one and its messages are emptied, so said sees only this
  // opening's message boxes.
  forms::set_user(o.person);
  o.person->messages.clear();
  o.person->expect("Polylines", [](forms::IForm& form) {
    form.Perform("Combo1", {forms::Gesture::Select, "roads"});
    form.Perform("CmdOk", {forms::Gesture::Click, ""});
  });
  OpenNetwork(&o.application->document(), create<tamix::NetBase>(tamix::NetBaseProgId));
}

bool said(const OpenedNetwork& o, const std::string& text) {
  for (const auto& message : o.person->messages)
    if (message.text == text)
      return true;
  return false;
}

std::int32_t spread_link(std::int32_t index, std::int32_t count, std::int32_t links,
                         std::int32_t offset) {
  // The product is taken in 64 bits so that index * (links - 2) cannot overflow. For index below
  // count the result before the offset lies in 1 .. links - 2; index 3 of 10 over 1000 links gives
  // 1 + 2994 / 10 = 300.
  return 1 + static_cast<std::int32_t>(static_cast<std::int64_t>(index) * (links - 2) / count) +
         offset;
}

OpenedNetwork make_opened_network(const std::string& folder_name, int columns, int rows,
                                  std::int32_t listed) {
  OpenedNetwork o;
  o.listed = listed;
  o.folder = bench_data(folder_name) /
             (std::to_string(columns) + "x" + std::to_string(rows) + "-" + std::to_string(listed));
  // Any earlier folder of the same name is deleted, so every call starts from freshly copied roads
  // and no earlier network files or settings.
  fs::remove_all(o.folder);
  fs::create_directories(o.folder);
  for (const char* extension : {".shp", ".shx", ".dbf"})
    fs::copy_file(tamix::bench::network_folder(columns, rows) / (std::string("roads") + extension),
                  o.folder / (std::string("roads") + extension));
  fs::copy_file(fs::path(CORVANE_SOURCE_DIR) / "data/sample/gothenburg/roads.prj",
                o.folder / "roads.prj");

  // must ends the process on failure, so every later step can take the engine as registered.
  must(com::register_module(fs::path(AppPath()) / "libtamix.so") == com::S_OK, "engine");
  shared_state().gNetCalc = create<tamix::NetCalc>(tamix::NetCalcProgId);
  o.application = com::make<host::Application>();
  o.application->document().map().SetDistanceUnits(host::Kilometers);
  add_layer(o.application->document().map(), o.folder, "roads");
  o.person = com::make<forms::testing::ScriptedUser>();
  // The build asks for the road-class field.
  o.person->expect("Polylines1", [](forms::IForm& form) {
    form.Perform("Combo1", {forms::Gesture::Select, "CLASS"});
    form.Perform("CmdOk", {forms::Gesture::Click, ""});
  });
  open_network(o);
  // Only the first opening builds, and the success message is the sign that it did.
  must(said(o, "Network created successfully"), "the first opening builds the network");
  std::int32_t count = 0;
  must(open_class(o.folder, "roads")->FeatureCount(nullptr, &count) == com::S_OK, "count");
  o.links = count;

  std::vector<std::int32_t> closed;
  std::vector<TempSpeedRow> speeds;
  for (std::int32_t row = 0; row < listed; ++row) {
    // Closures take the spread links and speeds take the link just after each one; 18.64116 mph is
    // the 30 km/h in miles.
    closed.push_back(spread_link(row, listed, o.links, 0));
    speeds.push_back({.Link = static_cast<double>(spread_link(row, listed, o.links, 1)),
                      .SpeedKmph = 30,
                      .SpeedMph = 18.64116});
  }
  settings::Changes changes;
  settings::replace_closed_links(changes, closed);
  settings::replace_temp_speeds(changes, speeds);
  // commit's result counts as an error flag here: a false or zero result means the rows were
  // written.
  must(!settings::commit(NetworkIniFile(o.folder.string()), changes), "rows written");
  return o;
}

} // namespace corvane::bench

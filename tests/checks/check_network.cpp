/*
 * Gives the check tests a RouteNetworkTest with a host Application, whose document is put into the
 * shared state so that commands run against it. build_check_network and build_square lay down
 * fixed road networks, with the sample projection copied beside them unless a test asks otherwise.
 * run, results, selected, shown and stamped then read back what a command did: its return codes,
 * the network's codes, the selection, the boxes shown and the settings stamp.
 */
#include "check_network.h"

#include <filesystem>

#include "host/layer.h"
#include "network/state/shared_state.h"
#include "routing/route_output.h"

namespace corvane::testing {

namespace {

// The sample network's coordinate system (UTM zone 32N, metres).
void write_projection(const std::string& to) {
  // Overwriting lets a test write the projection again over one already in the folder.
  std::filesystem::copy_file(
      std::filesystem::path(CORVANE_SOURCE_DIR) / "data/sample/gothenburg/roads.prj", to,
      std::filesystem::copy_options::overwrite_existing);
}

} // namespace

void CheckTest::SetUp() {
  RouteNetworkTest::SetUp();
  app_ = com::make<host::Application>();
  document_ = com::ComPtr<host::Document>(&app_->document());
  // Commands read the document from the shared state, so it must be set before any of them runs.
  shared_state().gDocument = app_->Document();
}

void CheckTest::TearDown() {
  RouteNetworkTest::TearDown();
  app_ = nullptr;
}

void CheckTest::build_check_network(bool with_projection) {
  if (with_projection)
    write_projection(path("roads.prj"));
  // A square 1-4 with diagonal 5; a spur 6; link 7 up to a triangle 8-10; link 11 bending below 1
  // between the same ends; a detached pair 12-13; a lone link 14; and a loop 15 that starts and
  // ends at (0,1000).
  build_network({{{{0, 0}, {1000, 0}}, "1"},
                 {{{1000, 0}, {1000, 1000}}, "2"},
                 {{{1000, 1000}, {0, 1000}}, "3"},
                 {{{0, 1000}, {0, 0}}, "4"},
                 {{{0, 0}, {1000, 1000}}, "5"},
                 {{{1000, 0}, {2000, 0}}, "6"},
                 {{{1000, 1000}, {1500, 1500}}, "7"},
                 {{{1500, 1500}, {2000, 1500}}, "8"},
                 {{{2000, 1500}, {1500, 2000}}, "9"},
                 {{{1500, 2000}, {1500, 1500}}, "10"},
                 {{{0, 0}, {500, -300}, {1000, 0}}, "11"},
                 {{{5000, 5000}, {6000, 5000}}, "12"},
                 {{{6000, 5000}, {6000, 6000}}, "13"},
                 {{{8000, 0}, {9000, 0}}, "14"},
                 {{{0, 1000}, {-300, 1300}, {-300, 1000}, {0, 1000}}, "15"}});
}

void CheckTest::build_square() {
  write_projection(path("roads.prj"));
  build_network({{{{0, 0}, {1000, 0}}, "1"},
                 {{{1000, 0}, {1000, 1000}}, "2"},
                 {{{1000, 1000}, {0, 1000}}, "3"},
                 {{{0, 1000}, {0, 0}}, "4"}});
}

bool CheckTest::run(const com::ComPtr<host::ICommand>& command) {
  // The && means OnClick is never called when OnCreate fails, and either failing code makes the
  // run false.
  return command->OnCreate(app_.get()) == com::S_OK && command->OnClick() == com::S_OK;
}

std::vector<double> CheckTest::results() {
  // One CV_RESULT value per link of the network layer "roads", read from its file.
  return numbers(*open_features("roads"), "CV_RESULT");
}

std::vector<std::int32_t> CheckTest::selected() {
  return com::ComPtr<host::HostFeatureLayer>(NetworkLayer(map()))
      .as<host::HostFeatureSelection>()
      ->SelectedIds();
}

std::vector<std::string> CheckTest::shown() const {
  std::vector<std::string> texts;
  for (const auto& message : person_->messages)
    texts.push_back(message.title + ": " + message.text);
  return texts;
}

bool CheckTest::stamped() const {
  // Any settings text containing "EDITED" counts as stamped.
  return settings_text().find("EDITED") != std::string::npos;
}

} // namespace corvane::testing

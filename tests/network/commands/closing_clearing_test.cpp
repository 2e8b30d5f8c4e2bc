/*
 * Tests closing the network, clearing results and the readiness check that comes before work on
 * the network. CloseLoadedNetwork and ReleaseSharedEngine are driven through the scripted engine,
 * and the real create and close commands are checked for which of the two is enabled. ClearResults
 * removes the output layers and table, the labels and markers named by the shared counters, and
 * the result look of the road layer, and it resets those counters. CheckNetworkReady checks in a
 * fixed order, and the first failing check gives the message; StampNetworkEdited writes the edit
 * stamp into the settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "com/create.h"
#include "common/check_network_ready.h"
#include "common/marker_graphic.h"
#include "common/result_field.h"
#include "common/stamp_network_edited.h"
#include "host/color.h"
#include "host/element.h"
#include "host/fields.h"
#include "host/graphics_container.h"
#include "host/layer.h"
#include "host/renderer.h"
#include "host/row.h"
#include "host/symbol.h"
#include "map/document.h"
#include "module_command.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "network_fixture.h"
#include "network_management/network_closing.h"
#include "network_management/result_clearing.h"
#include "win/clock.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using testing::point;

class Closing : public testing::NetworkTest {};

// The first close finds the engine loaded, unloads it, reports, and marks the network closed while
// keeping settings such as the closed-link count. The second call finds nothing to unload, so it
// says nothing and leaves the stale state as it was, but it still releases the document.
TEST_F(Closing, AClickUnloadsOnceAndAlwaysLetsGoOfTheDocument) {
  auto& s = shared_state();
  engine_->loaded = true;
  s.gNetworkState = NetworkLoaded;
  s.gClosedLinkCount = 3;
  s.gDocument = document_;
  CloseLoadedNetwork();
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Network Closed Successfully"});
  EXPECT_EQ(user_->messages.back().title, "Close Network");
  EXPECT_EQ(s.gNetworkState, NetworkClosed);
  EXPECT_FALSE(s.gDocument);
  EXPECT_EQ(s.gClosedLinkCount, 3) << "closing keeps the settings";

  s.gDocument = document_;
  s.gNetworkState = NetworkLoaded; // as a stale state would be
  CloseLoadedNetwork();
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(s.gNetworkState, NetworkLoaded);
  EXPECT_FALSE(s.gDocument);
}

// ReleaseSharedEngine returns whether it unloaded the engine, and only then does it mark the
// network closed. It clears both engine pointers in either case and never shows a message.
TEST_F(Closing, ShutdownUnloadsSilentlyAndReleasesTheEngine) {
  auto& s = shared_state();
  for (const bool loaded : {true, false}) {
    s.gNetBase = engine_;
    engine_->loaded = loaded;
    s.gNetworkState = NetworkLoaded;
    EXPECT_EQ(ReleaseSharedEngine(), loaded);
    EXPECT_EQ(s.gNetworkState, loaded ? NetworkClosed : NetworkLoaded);
    EXPECT_FALSE(s.gNetBase);
    EXPECT_FALSE(s.gNetCalc);
    EXPECT_TRUE(user_->messages.empty());
  }
}

// The two network commands as the host makes them, over the real engine.
TEST_F(Closing, CreateNetworkIsOfferedExactlyWhileItsNetworkIsNotOpen) {
  // The document is replaced by the application's own, so that the commands and the fixture work
  // on the same map. The chosen answers give the layer and the class field that the create command
  // asks for.
  const auto application = com::make<host::Application>();
  document_ = com::ComPtr<host::Document>(&application->document());
  map()->SetDistanceUnits(host::Kilometers);
  add_roads();
  const auto create = make_command("Corvane.CreateNetwork");
  const auto close = make_command("Corvane.CloseNetwork");
  ASSERT_TRUE(create && close);
  ASSERT_EQ(create->OnCreate(application.get()), com::S_OK);
  ASSERT_EQ(close->OnCreate(application.get()), com::S_OK);
  user_->choose("Polylines", "roads");
  user_->choose("Polylines1", "CLASS");

  EXPECT_TRUE(enabled(create));
  EXPECT_FALSE(enabled(close));
  ASSERT_EQ(create->OnClick(), com::S_OK);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Network created successfully"});
  EXPECT_FALSE(enabled(create));
  EXPECT_TRUE(enabled(close));

  ASSERT_EQ(close->OnClick(), com::S_OK);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Network Closed Successfully"});
  EXPECT_TRUE(enabled(create));
  EXPECT_FALSE(enabled(close));

  // The second create finds the files of the first build and loads them instead of creating them,
  // so its message differs.
  ASSERT_EQ(create->OnClick(), com::S_OK);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Network loaded successfully"});
  EXPECT_FALSE(enabled(create));
  EXPECT_TRUE(enabled(close));
}

class Clearing : public testing::NetworkTest {
protected:
  // ClearResults looks up the network folder and the layer name in the shared state, so both are
  // set before any test runs.
  void SetUp() override {
    NetworkTest::SetUp();
    add_roads();
    shared_state().gNetworkFolder = path();
    shared_state().gNetworkLayerName = "roads";
  }
  host::HostGraphicsContainer& graphics() {
    return *com::ComPtr<host::HostMap>(map()).as<host::HostGraphicsContainer>();
  }
  void add_label(const std::string& name) {
    const auto label = com::create_object<host::HostTextElement>(host::TextElementClass);
    label->SetText(name);
    const auto element = label.as<host::HostElement>();
    element->SetGeometry(point(500150, 6400050).get());
    ASSERT_EQ(graphics().AddElement(element.get(), 0), com::S_OK);
  }
  // Resets the container's iteration before reading. Only text elements are collected, so markers
  // are counted by ElementCount alone.
  std::vector<std::string> labels() {
    std::vector<std::string> names;
    graphics().Reset();
    while (const auto element = graphics().Next())
      if (const auto text = element.as<host::HostTextElement>())
        names.push_back(text->Text());
    return names;
  }
  std::vector<std::string> layer_names() {
    std::vector<std::string> names;
    for (int i = 0; i < map()->LayerCount(); ++i)
      names.push_back(map()->Layer(i)->Name());
    return names;
  }
  void clear() { ClearResults(document_.get()); }
};

// "Route" from the network folder goes under both of its layer names. The Route made with "other"
// keeps its layer, so layers are matched by their data source and not by name alone. The
// closenodes, IsoPoly and BatchIsochrone layers go, and so does the BatchRoute table.
TEST_F(Clearing, RemovesTheOutputsOfTheNetworkFolderOnly) {
  const auto route =
      shapefile("Route", host::geometry_polyline, {{{500000, 6400000}, {500100, 6400000}}});
  add_layer(route, "Route");
  add_layer(route, "Route again");
  add_layer(shapefile("Route", host::geometry_polyline, {{{500000, 6400000}, {500100, 6400000}}},
                      "other"),
            "Route elsewhere");
  add_layer(shapefile("closenodes", host::geometry_point, {{{500000, 6400000}}}), "closenodes");
  add_layer(
      shapefile("IsoPoly", host::geometry_polygon,
                {{{500000, 6400000}, {500000, 6400100}, {500100, 6400100}, {500000, 6400000}}}),
      "IsoPoly");
  add_layer(shapefile("BatchIsochrone", host::geometry_polyline,
                      {{{500000, 6400000}, {500100, 6400000}}}),
            "BatchIsochrone");
  const auto table = com::create_object<host::HostStandaloneTable>(host::StandaloneTableClass);
  table->SetName("BatchRoute");
  const auto tables = com::ComPtr<host::HostMap>(map()).as<host::HostStandaloneTableCollection>();
  ASSERT_EQ(tables->AddStandaloneTable(table.get()), com::S_OK);

  clear();
  EXPECT_EQ(layer_names(), (std::vector<std::string>{"Route elsewhere", "roads"}));
  EXPECT_EQ(tables->StandaloneTableCount(), 0);
}

// With two route stops, "Start", "End", "1" and "2" are deleted. "start", "0", "3" and "01" stay,
// so names match exactly and "01" is not read as 1. The marker at the stored batch point goes too,
// which leaves four elements.
TEST_F(Clearing, DeletesNamedGraphicsByTheStopCountsAndMarkersAtStoredPoints) {
  auto& s = shared_state();
  for (const char* name : {"Start", "start", "End", "0", "1", "2", "3", "01"})
    add_label(name);
  s.gRouteStopCount = 2;
  s.gMultiStopCount = 0;
  s.gMarkerCount = 4;
  s.gBatchIsoPointCount = 1;
  s.gBatchIsoPoints[1] = {500300, 6400000};
  AddMarkerGraphic(map(), point(500300, 6400000).get(), MarkerStar);
  const int markers = 1;
  ASSERT_EQ(graphics().ElementCount(), 8 + markers);

  clear();
  EXPECT_EQ(labels(), (std::vector<std::string>{"start", "0", "3", "01"}));
  EXPECT_EQ(graphics().ElementCount(), 4) << "the marker at the batch centre went too";
  EXPECT_EQ(s.gBatchIsoPointCount, 0);
  EXPECT_EQ(s.gBatchIsoPoints[1].X, 0);
  EXPECT_EQ(s.gRouteStopCount, 0);
  EXPECT_EQ(s.gMarkerCount, 0);

  // With three multi stops, "0" and "3" go as well, while "start" and "01" still stay.
  s.gMultiStopCount = 3;
  clear();
  EXPECT_EQ(labels(), (std::vector<std::string>{"start", "01"}));
  EXPECT_EQ(s.gMultiStopCount, 0);
}

// Without a shown result, the renderer object stays the same one. With a shown result, it becomes
// a simple line of RGB 0, 135, 148, width 1 and style 0, and the flag is cleared.
TEST_F(Clearing, GivesTheNetworkLayerItsPlainLookOnlyWhenAResultIsShown) {
  const auto layer = roads_.as<host::HostGeoFeatureLayer>();
  const auto before = layer->Renderer();
  clear();
  EXPECT_EQ(layer->Renderer().get(), before.get());

  shared_state().gNetworkResultPresent = true;
  clear();
  const auto renderer = layer->Renderer().as<host::HostSimpleRenderer>();
  ASSERT_TRUE(renderer);
  const auto line = renderer->Symbol().as<host::HostSimpleLineSymbol>();
  ASSERT_TRUE(line);
  const auto colour = line->Color().as<host::HostRgbColor>();
  EXPECT_EQ((std::vector<int>{colour->Red(), colour->Green(), colour->Blue()}),
            (std::vector<int>{0, 135, 148}));
  EXPECT_EQ(line->Width(), 1.0);
  EXPECT_EQ(line->Style(), 0);
  EXPECT_FALSE(shared_state().gNetworkResultPresent);
}

// During an edit session the clear only reports and keeps the counters. Without the layer it
// returns silently and removes nothing, yet it still resets the counters.
TEST_F(Clearing, EndsEarlyWithoutTheNetworkLayerAndRefusesDuringAnEditSession) {
  auto& s = shared_state();
  add_label("Start");
  s.gRouteStopCount = 2;
  s.gEditSessionActive = true;
  clear();
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Session in edit mode"});
  EXPECT_EQ(s.gRouteStopCount, 2);

  s.gEditSessionActive = false;
  ASSERT_EQ(map()->DeleteLayer(roads_.get()), com::S_OK);
  clear();
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(labels(), std::vector<std::string>{"Start"}) << "nothing is removed";
  EXPECT_EQ(s.gRouteStopCount, 0) << "the counters are reset all the same";
}

class PreCheck : public testing::NetworkTest {
protected:
  // The record count " 4" matches the four links. The result field is made before the build is
  // recorded, so the check does not count it as a change of the layer.
  void SetUp() override {
    NetworkTest::SetUp();
    add_roads();
    shared_state().gNetworkFolder = path();
    shared_state().gNetworkLayerName = "roads";
    settings::write(ini(), settings::Info, settings::RecordNo, " 4");
    ASSERT_TRUE(EnsureResultField(features().get()));
    record_build("CLASS");
  }
  com::ComPtr<host::HostFeatureClass> features() {
    com::ComPtr<host::HostFeatureClass> features = roads_->FeatureClass();
    return features;
  }
};

// The edit session is reported while the settings file is also missing, so it is checked first.
// The other checks follow in order: missing file, no build record (shown without an icon), missing
// layer. A null map skips the layer check and passes.
TEST_F(PreCheck, TheFirstFailingTestSpeaks) {
  auto& s = shared_state();
  EXPECT_TRUE(CheckNetworkReady(map()));
  EXPECT_TRUE(take_messages().empty());

  s.gEditSessionActive = true;
  std::filesystem::rename(ini(), ini() + ".aside");
  EXPECT_FALSE(CheckNetworkReady(map()));
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Session in edit mode"});

  s.gEditSessionActive = false;
  EXPECT_FALSE(CheckNetworkReady(map()));
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{
                "One of the required file are missing\nClose network and create again"});
  std::filesystem::rename(ini() + ".aside", ini());

  std::filesystem::remove(path("Corvane.ini.layer"));
  EXPECT_FALSE(CheckNetworkReady(map())) << "no record of the build";
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Network layer has been modified. Re-Create the network again "
                                     "(close the network, then create it again)."});
  EXPECT_EQ(user_->messages.back().icon, forms::Icon::None);

  record_build("CLASS");
  ASSERT_EQ(map()->DeleteLayer(roads_.get()), com::S_OK);
  EXPECT_FALSE(CheckNetworkReady(map()));
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Network layer not found"});
  EXPECT_TRUE(CheckNetworkReady(nullptr)) << "without a map the layer is not looked for";
}

TEST_F(PreCheck, TheStampCarriesTheTimeOneMinuteAhead) {
  const char* zone = std::getenv("TZ");
  const std::string saved = zone ? zone : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  win::clock::set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + 23h + 59min + 30s);
  // The settings are stamped ten minutes away from the layer, and readiness still holds: it
  // compares the layer with the build record, not the times of the files.
  set_modified("Corvane.ini", "roads.shp", -10min);
  StampNetworkEdited();
  EXPECT_EQ(ini_value(settings::Info, settings::Edited), "03/04/26 12.00.30 AM");
  EXPECT_TRUE(CheckNetworkReady(map())) << "the layer is what the network was built from";
  if (zone)
    ::setenv("TZ", saved.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

// Whatever the times of the settings, the layer is compared with what the network was built
// from: a change of its shapes or of its road classes alone, a second after the build, is seen;
// the result field the system writes into the same table is no change.
TEST_F(PreCheck, SeesEveryChangeOfTheLayerSinceTheBuildButNotItsResults) {
  // Each case records the build afresh and drops the old messages before its change, so each
  // change is judged alone against a matching record.
  const struct {
    const char* name;
    std::function<void()> change;
    bool ready;
  } cases[] = {
      {"settings stamped an hour after the layer",
       [this] { set_modified("Corvane.ini", "roads.shp", 1h); }, true},
      {"settings stamped an hour before the layer",
       [this] { set_modified("Corvane.ini", "roads.shp", -1h); }, true},
      {"results written into the table",
       [this] {
         // Writes 0, 12.5, 25 and 37.5 into the result field of the four links; these are values
         // the system itself writes there, and they must not count as a change.
         const auto index = features()->FindField("CV_RESULT");
         for (std::int32_t link = 0; link < 4; ++link) {
           com::ComPtr<host::HostFeature> feature;
           ASSERT_EQ(features()->GetFeature(link, &feature), com::S_OK);
           ASSERT_EQ(feature->SetValue(index, 12.5 * link), com::S_OK);
           ASSERT_EQ(feature->Store(), com::S_OK);
         }
       },
       true},
      {"shapes saved again a second after the build",
       [this] { set_modified("roads.shp", "roads.shp", 1s); }, false},
      {"shapes saved again within the same second",
       [this] {
         const auto file = path("roads.shp");
         // Moves the time by one nanosecond, so a save within the same second is still seen.
         std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + 1ns);
       },
       false},
      {"road classes edited alone",
       [this] {
         testing::write_classes(*features(), {1, 2, 3, 3});
       },
       false},
      {"road-class field removed",
       [this] {
         const auto fields = features()->Fields();
         ASSERT_EQ(features()->DeleteField(fields->Field(fields->FindField("CLASS")).get()),
                   com::S_OK);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    record_build("CLASS");
    take_messages();
    c.change();
    EXPECT_EQ(CheckNetworkReady(map()), c.ready);
    EXPECT_EQ(take_messages(), c.ready
                                   ? std::vector<std::string>{}
                                   : std::vector<std::string>{
                                         "Network layer has been modified. Re-Create the network "
                                         "again (close the network, then create it again)."});
  }
}

// After a computed result only the stamp is missing, and the message says no more than that.
TEST_F(PreCheck, AStampThatCannotBeWrittenSaysWhatIsNotSaved) {
  // With the settings file read-only the stamp fails, and the message names only "EDITED" as not
  // saved. Permissions are restored before the check so that cleanup can remove the file.
  std::filesystem::permissions(ini(), std::filesystem::perms::owner_read);
  take_messages();
  StampNetworkEdited();
  std::filesystem::permissions(ini(), std::filesystem::perms::owner_all);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{
                ini() + " could not be written: it is read-only. The edit stamp (\"EDITED\") is "
                        "not saved."});
}

} // namespace
} // namespace corvane

/*
 * Tests the batch isochrone command end to end through the BatchIsoTest fixture, in each of its
 * modes: zone polygons, link isochrones and nearest-centre zones. Each test places a point layer
 * and sets options in shared_state(), which run() reads. It then calls run() (or drives the
 * dialogs) and checks the messages, the output layer's fields and values, the renderer's legend,
 * flags(), leftover temporary files and whether the settings were stamped. Several tests loop over
 * cases in one fixture, so each run starts from the files and layers the previous run left behind.
 * One test forks a child process that holds the network folder, to check how the command handles a
 * folder it cannot get.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "batch_iso_fixture.h"
#include "com/create.h"
#include "command/folder_turn.h"
#include "dialogs/isochrones/legend.h"
#include "files/folder_lock.h"
#include "host/fields.h"
#include "host/renderer.h"
#include "host/row.h"
#include "network/state/shared_state.h"

namespace corvane::testing {
namespace {

using Texts = std::vector<std::string>;
using Numbers = std::vector<double>;

// Three points on the drawn network; the island is beyond every zone.
const std::vector<LabelledPoint> Points{
    {"a", BatchRouteTest::A}, {"c", BatchRouteTest::C}, {"d", BatchRouteTest::D}};

// Turns a unique-value renderer into one "heading/value=label" text per value, in the renderer's
// own order, so one comparison checks the values, their labels and their order. For example, value
// "1" with heading "COST" and label "0 - 1 Kilometers" gives "COST/1=0 - 1 Kilometers".
Texts labels(host::HostUniqueValueRenderer& renderer) {
  Texts out;
  for (int i = 0; i < renderer.ValueCount(); ++i)
    out.push_back(renderer.Heading(renderer.Value(i)) + "/" + renderer.Value(i) + "=" +
                  renderer.Label(renderer.Value(i)));
  return out;
}

// Overlap::Allowed gives each point its own zones with its name and ID; Overlap::None gives one
// merged set from all points with only COST_END.
TEST_F(BatchIsoTest, ZonePolygonsPerPointOrForAllPointsAtOnce) {
  point_layer("stops", Points);
  struct Case {
    Overlap overlap;
    bool doughnut;
    Texts fields;
    Numbers ids;
    Numbers cost_start;
    Numbers cost_end;
  };
  // With the zone limits 1 and 2 km, each of the three points gets two rows when overlap is
  // allowed, so IDs run 0,0,1,1,2,2. Doughnut zones start at the previous limit, so Cost_start
  // becomes 0,1 instead of 0,0.
  const Case cases[] = {
      {Overlap::Allowed,
       false,
       {"NAME", "Cost_start", "Cost_end", "ID"},
       {0, 0, 1, 1, 2, 2},
       {0, 0, 0, 0, 0, 0},
       {1, 2, 1, 2, 1, 2}},
      {Overlap::Allowed,
       true,
       {"NAME", "Cost_start", "Cost_end", "ID"},
       {0, 0, 1, 1, 2, 2},
       {0, 1, 0, 1, 0, 1},
       {1, 2, 1, 2, 1, 2}},
      // One engine run: its zones as it wrote them, smallest first; no point field.
      {Overlap::None, false, {"COST_END"}, {}, {}, {1, 2}},
      // From all three points the 1 km zones already cover what 2 km reach: the empty ring is
      // left out.
      {Overlap::None, true, {"COST_END"}, {}, {}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "overlap " << static_cast<int>(c.overlap) << " doughnut " << c.doughnut);
    // Both options must be set before run(), because the command reads them from the shared state
    // when it starts.
    shared_state().gAllowOverlap = c.overlap;
    shared_state().gDoughnut = c.doughnut;
    run();
    EXPECT_TRUE(messages().empty());
    const auto output = open_features("BatchIsochrone");
    ASSERT_TRUE(output);
    EXPECT_EQ(attribute_names(*output), c.fields);
    // Only the per-point output has the NAME, ID and Cost_start fields, so the merged cases are
    // checked on COST_END alone.
    if (c.overlap == Overlap::Allowed) {
      EXPECT_EQ(output_numbers("ID"), c.ids);
      EXPECT_EQ(output_texts("NAME"), (Texts{"a", "a", "c", "c", "d", "d"}));
      EXPECT_EQ(output_numbers("Cost_start"), c.cost_start);
      EXPECT_EQ(output_numbers("Cost_end"), c.cost_end);
    } else {
      EXPECT_EQ(output_numbers("COST_END"), c.cost_end);
    }
    // The output is added to the map without displacing the network layer from the front of the
    // layer list.
    EXPECT_EQ(layers().front(), "roads");
    const auto renderer = renderer_of<host::HostUniqueValueRenderer>("BatchIsochrone");
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Field(0), "COST_END");
    // The legend is the same in all four cases, including the merged doughnut case whose output
    // has only the 1 km zone.
    EXPECT_EQ(labels(*renderer), (Texts{"COST/1=0 - 1 Kilometers", "COST/2=1 - 2 Kilometers"}));
    // Three flags, one per point, in every iteration: the loop's repeated runs would pile them up
    // if the earlier flags were kept.
    EXPECT_EQ(flags(), 3) << "the last run's flags are removed first";
    // No file of a temporary set stays, its projection included.
    for (const char* temporary : {"BatchIsochrone1.shp", "BatchIsochrone3.shp", "BIsochrone.shp",
                                  "BatchIsochrone1.prj", "BIsochrone.prj"})
      EXPECT_FALSE(file_exists(temporary)) << temporary;
    // A successful run stamps the settings; the refusal tests below check that a failed run does
    // not.
    EXPECT_TRUE(stamped());
  }
}

// The legend names each zone by the limits the user gave, whole or not.
TEST_F(BatchIsoTest, EveryZoneIsLabelledByItsOwnLimits) {
  point_layer("stops", Points);
  // Fractional limits check that labels print each limit as given (0.5, 1.5) and do not round it
  // to a whole number.
  const std::vector<std::pair<std::vector<float>, Texts>> cases = {
      {{0.5F, 1.5F}, {"COST/0.5=0 - 0.5 Kilometers", "COST/1.5=0.5 - 1.5 Kilometers"}},
      {{1, 2}, {"COST/1=0 - 1 Kilometers", "COST/2=1 - 2 Kilometers"}},
  };
  for (const auto& [limits, expected] : cases) {
    // The zone limits are replaced before each run, so the second case does not inherit the first
    // case's limits.
    set_zones(limits);
    run();
    const auto renderer = renderer_of<host::HostUniqueValueRenderer>("BatchIsochrone");
    ASSERT_TRUE(renderer);
    EXPECT_EQ(labels(*renderer), expected);
  }
}

// Only points a and c are used, so the results distinguish the nearest of two points on each link.
TEST_F(BatchIsoTest, LinkIsochronesMarkEveryLinkWithItsNearestPointAndItsCost) {
  point_layer("stops", {{"a", A}, {"c", C}});
  // A "COST" of an earlier run: no link keeps it.
  const auto roads = open_features("roads");
  const auto cost = corvane::create<host::HostFieldEdit>(host::FieldClass);
  cost->SetName("COST");
  cost->SetType(host::field_double);
  cost->SetPrecision(10);
  cost->SetScale(3);
  ASSERT_EQ(roads->AddField(cost.get()), com::S_OK);
  // Sets COST to 9 on all four roads, so the expected costs show that every link is overwritten,
  // including the unreached island, which gets 0 and not 9.
  for (std::int32_t id = 0; id < 4; ++id) {
    com::ComPtr<host::HostFeature> road;
    ASSERT_EQ(roads->GetFeature(id, &road), com::S_OK);
    ASSERT_EQ(road->SetValue(road->Fields()->FindField("COST"), com::Variant(9.0)), com::S_OK);
    ASSERT_EQ(road->Store(), com::S_OK);
  }

  // The two legend choices must give the same link results; they differ only in the renderer
  // placed on roads.
  for (const std::string legend : {"Costw", "Zonew"}) {
    SCOPED_TRACE(legend);
    // Cleared first, so the check further down proves that this run set it.
    shared_state().gNetworkResultPresent = false;
    run({.mode = BatchIsoLinkIsochrones, .legend = legend});
    EXPECT_TRUE(messages().empty());
    // ab and bd are nearer to a, cb to c (drawn from C); the island is reached by none.
    EXPECT_EQ(numbers(*open_features("roads"), "CV_RESULT"), (Numbers{1, 2, 1, 0}));
    EXPECT_EQ(numbers(*open_features("roads"), "COST"), (Numbers{1, 1.5, 1.5, 0}));
    EXPECT_FALSE(file_exists("BatchIsochrone.prj")); // no zone set: no projection for one
    EXPECT_TRUE(shared_state().gNetworkResultPresent);
    EXPECT_EQ(flags(), 2);
    // "Costw" shows the costs as class breaks on COST; the other legend shows the nearest point as
    // unique values on the network.
    if (legend == "Costw") {
      const auto bands = renderer_of<host::HostClassBreaksRenderer>("roads");
      ASSERT_TRUE(bands);
      EXPECT_EQ(bands->Field(), "COST");
    } else {
      const auto centres = renderer_of<host::HostUniqueValueRenderer>("roads");
      ASSERT_TRUE(centres);
      EXPECT_EQ(labels(*centres),
                (Texts{"Nearest Point/0=", "Nearest Point/1=Point 1", "Nearest Point/2=Point 2"}));
    }
    EXPECT_TRUE(stamped());
  }
}

TEST_F(BatchIsoTest, NearestCentreZonesCarryTheLabelOfTheirOwnPoint) {
  point_layer("stops", Points);
  run({.mode = BatchIsoNearestCentre});
  // Nearest-centre zones are numbered from 1 in point order, each carrying its point's NAME value.
  EXPECT_EQ(output_numbers("ID"), (Numbers{1, 2, 3}));
  EXPECT_EQ(output_texts("NAME"), (Texts{"a", "c", "d"}));
  auto renderer = renderer_of<host::HostUniqueValueRenderer>("BatchIsochrone");
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->Field(0), "ID");
  EXPECT_EQ(labels(*renderer), (Texts{"Nearest Zone/1=a", "Nearest Zone/2=c", "Nearest Zone/3=d"}));

  // A blanked field box means no field: the engine's zones as they are, numbered labels.
  run({.field = "", .mode = BatchIsoNearestCentre});
  // With no label field, the output keeps only the engine's ID field, and the labels fall back to
  // "Zone n".
  EXPECT_EQ(attribute_names(*open_features("BatchIsochrone")), (Texts{"ID"}));
  renderer = renderer_of<host::HostUniqueValueRenderer>("BatchIsochrone");
  ASSERT_TRUE(renderer);
  EXPECT_EQ(labels(*renderer),
            (Texts{"Nearest Zone/1=Zone 1", "Nearest Zone/2=Zone 2", "Nearest Zone/3=Zone 3"}));
  // This mode writes a projection file for its output, unlike the link isochrones, which write no
  // zone set.
  EXPECT_TRUE(file_exists("BatchIsochrone.prj"));
}

// A "COST" of the user's that holds text cannot take the costs: the run is refused before any
// point is placed, naming the field and why, and the field keeps its values.
TEST_F(BatchIsoTest, LinkIsochronesRefuseATextFieldCost) {
  point_layer("stops", {{"a", A}, {"c", C}});
  const auto roads = open_features("roads");
  // A text field named COST is made, and the first road is given a value, so the test can show the
  // field is left untouched.
  add_text_field(*roads, "COST");
  com::ComPtr<host::HostFeature> road;
  ASSERT_EQ(roads->GetFeature(0, &road), com::S_OK);
  ASSERT_EQ(road->SetValue(road->Fields()->FindField("COST"), com::Variant("mine")), com::S_OK);
  ASSERT_EQ(road->Store(), com::S_OK);

  run({.mode = BatchIsoLinkIsochrones});
  EXPECT_EQ(messages(),
            (Texts{"Field Not Usable: The network layer roads already has a field COST that holds "
                   "text: the link isochrones write each link's cost into that field as a "
                   "number. Rename or delete the field COST and run again; nothing was "
                   "changed."}));
  // The first road keeps "mine" and the others stay empty, so the refusal came before any value
  // was written.
  EXPECT_EQ(texts(*open_features("roads"), "COST"), (Texts{"mine", "", "", ""}));
  // No flags, no renderer and no stamp: the run stopped before placing any point.
  EXPECT_EQ(flags(), 0);
  EXPECT_FALSE(renderer_of<host::HostClassBreaksRenderer>("roads"));
  EXPECT_FALSE(stamped());
}

TEST_F(BatchIsoTest, OnePolygonClipsEachZoneAndSeveralClipTogether) {
  point_layer("stops", {{"a", A}});
  shared_state().gAllowOverlap = Overlap::Allowed;
  struct Case {
    std::vector<std::vector<double>> boxes;
    std::size_t zones;
  };
  // The zones of a reach 1 and 2 km; one box over a keeps both.
  const Case cases[] = {
      {{{-200, -200, 200, 200}}, 2},
      {{{-200, -200, 200, 200}, {4900, 4900, 6100, 5100}}, 2},
  };
  // Each case gets a fresh clip layer name, Clip1 then Clip2, so the second case does not reuse
  // the first case's layer files.
  int clip = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boxes.size());
    // The second case adds a box far from point a; together the boxes still keep both of a's
    // zones.
    clip_to("Clip" + std::to_string(++clip), c.boxes);
    run();
    EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
    EXPECT_EQ(output_numbers("Cost_end").size(), c.zones);
    // The per-point temporary set is removed after clipping as well.
    EXPECT_FALSE(file_exists("BatchIsochrone1.shp"));
  }
}

// Clip layers that cannot cut, in every mode that clips: each is told, and no temporary stays.
TEST_F(BatchIsoTest, AClipLayerThatCannotCutIsToldAndLeavesNoTemporaries) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  point_layer("stops", {{"a", A}});
  struct Case {
    const char* what;
    std::vector<std::vector<double>> boxes;
    Overlap overlap;
    BatchIsoChoice choice;
    std::string message;
    bool last_output_stays;
  };
  // Each refusal message is this prefix, the reason and the closing advice; the expected texts
  // below build it the same way.
  const std::string refused = "Batch Isochrones: The clip layer Clip cannot cut the zones: ";
  const std::string mend =
      ". Choose another clip layer in the isochrone options, or mend this one; nothing was "
      "changed.";
  const std::string no_zone =
      "Clip Layer: No zone reaches into the clip layer Clip, so there is no zone to draw. Choose "
      "another clip layer in the isochrone options, or centres nearer to its polygons.";
  // Layers that cannot cut at all (a non-finite vertex, no polygon) are refused before anything is
  // deleted, so the last output stays. When there is simply no zone inside the clip, the run went
  // ahead and the old output is gone.
  const std::vector<Case> cases = {
      {"a vertex that is not a number, zones apart",
       {{-200, nan, 200, 200}},
       Overlap::Allowed,
       {},
       refused + "polygon 0 has a vertex whose coordinates are not finite numbers" + mend,
       true},
      {"no polygon, nearest-centre zones",
       {},
       Overlap::None,
       {.mode = BatchIsoNearestCentre},
       refused + "it holds no polygon" + mend,
       true},
      {"no zone inside, zones apart",
       {{4900, 4900, 6100, 5100}},
       Overlap::Allowed,
       {},
       no_zone,
       false},
      {"no zone inside, zones merged",
       {{4900, 4900, 6100, 5100}},
       Overlap::None,
       {},
       no_zone,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first run ignores any clip layer, so it leaves an unclipped BatchIsochrone.shp to
    // compare against.
    shared_state().gClipMode = ClipMode::LayerMissing;
    run(); // the last output, unclipped
    ASSERT_TRUE(file_exists("BatchIsochrone.shp"));
    // Walks backwards because deleting a layer shifts the indices of the layers after it.
    for (int i = map()->LayerCount() - 1; i >= 0; --i)
      if (map()->Layer(i)->Name() == "Clip")
        map()->DeleteLayer(map()->Layer(i).get());
    // The old clip files are removed so clip_to writes the new boxes into a fresh "Clip".
    std::filesystem::remove_all(path("Clip"));
    clip_to("Clip", c.boxes);
    shared_state().gAllowOverlap = c.overlap;
    run(c.choice);
    EXPECT_EQ(messages(), (Texts{c.message}));
    EXPECT_EQ(file_exists("BatchIsochrone.shp"), c.last_output_stays);
    for (const char* temporary :
         {"BatchIsochrone1.shp", "BatchIsochrone1.prj", "BatchIsochrone3.shp", "BIsochrone.shp"})
      EXPECT_FALSE(file_exists(temporary)) << temporary;
  }
}

TEST_F(BatchIsoTest, PointsThatCannotBeUsedAreListedAndTheRunGoesOnWithTheOthers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Fids 1, 3 and 4 cannot be used: one has no readable geometry, and two have a NaN or infinite
  // coordinate.
  point_layer("stops", {{"a", A},
                        {"broken", std::nullopt},
                        {"c", C},
                        {"no number", host::XY{nan, 0}},
                        {"infinite", host::XY{0, -inf}}});
  shared_state().gAllowOverlap = Overlap::Allowed;
  run();
  // The problem list names the layer first, then each skipped fid with its reason.
  EXPECT_EQ(problems_, (Texts{"stops", "Fid = 1(Corrupt data found)",
                              "Fid = 3(Coordinates are not finite numbers)",
                              "Fid = 4(Coordinates are not finite numbers)"}));
  // ID is the point's fid, so the two usable points a (fid 0) and c (fid 2) give two zones each.
  EXPECT_EQ(output_numbers("ID"), (Numbers{0, 0, 2, 2}));
  EXPECT_EQ(flags(), 2);
  // Only the two points that were used are counted.
  EXPECT_EQ(shared_state().gBatchIsoPointCount, 2);
}

TEST_F(BatchIsoTest, EscapeKeepsTheZonesOfThePointsDone) {
  point_layer("stops", Points);
  shared_state().gAllowOverlap = Overlap::Allowed;
  escape_at_poll_ = 2; // while the second point is due
  run();
  // Only the first point's two zones are kept; the third point is never reached.
  EXPECT_EQ(output_numbers("ID"), (Numbers{0, 0}));
  EXPECT_EQ(flags(), 1);
  // The partial output is still added to the map: there are more layers than roads and the points.
  EXPECT_TRUE(layers().size() > 2) << "the output is shown";
}

// The legend lets the folder go while it is up. When the other program then keeps the folder
// past the patience, the wait is shown at once, and the run is refused in one box and writes
// nothing more: no temporary of an earlier run is deleted (it may be the other program's by
// now), and no stamp.
TEST_F(BatchIsoTest, ALegendWhoseTurnIsRefusedDeletesNothing) {
  point_layer("stops", Points);
  // A temporary left by another run; it must survive, because the refused run deletes nothing.
  std::ofstream(path("BIsochrone.shp")) << "another run's";
  const auto settings_before = settings_text();
  const auto patience = turn_patience;
  // A short patience makes the command give up quickly while the child still holds the folder; the
  // old value is put back after the run.
  turn_patience = std::chrono::milliseconds(200);
  // Runs when the Legend dialog appears: it picks "Costw", then lets another process take the
  // folder before pressing OK.
  person_->expect<Legend>("Legend", [this](Legend& legend) {
    EXPECT_EQ(legend.Perform("Costw", {forms::Gesture::Click, ""}), "");
    // Another program takes the folder and keeps it until this one has given up.
    int held[2], done[2];
    // Two pipes: the child reports on "held" once it has taken the folder, and waits on "done"
    // until the parent lets it go.
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t other = fork();
    if (other == 0) {
      // The child holds the folder lock until its scope ends, which is after it hears from the
      // parent on "done".
      const files::FolderLock lock(path(), std::chrono::seconds(1));
      // Sends 'h' only if the lock was actually taken, so the parent knows the folder is busy
      // before it presses OK.
      char byte = lock.held() ? 'h' : 'n';
      // The child blocks on "done", so it keeps the lock for the whole of the command's wait and
      // refusal.
      if (write(held[1], &byte, 1) != 1 || read(done[0], &byte, 1) != 1)
        _exit(1);
      // _exit leaves without running the test framework's exit handlers or static destructors in
      // the forked copy.
      _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(held[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'h');
    // Pressing OK makes the command wait for the folder past the 200 ms patience and then refuse;
    // the dialog closes.
    EXPECT_EQ(legend.Perform("Commandok", {forms::Gesture::Click, ""}), "");
    EXPECT_FALSE(legend.Showing());
    // Lets the child release the lock and exit, then reaps it so no zombie process stays.
    EXPECT_EQ(write(done[1], &byte, 1), 1);
    int status = 0;
    EXPECT_EQ(waitpid(other, &status, 0), other);
    for (const int end : {held[0], held[1], done[0], done[1]})
      close(end);
  });
  // Drives the batch dialog itself: point layer "stops", label field "NAME", link isochrones mode,
  // then OK, which opens the Legend dialog above.
  run_with([](FrmBatchIsochrone& dialog) {
    EXPECT_EQ(dialog.Perform("CmdTab", {forms::Gesture::Set, "stops"}), "");
    EXPECT_EQ(dialog.Perform("CmdFild", {forms::Gesture::Set, "NAME"}), "");
    EXPECT_EQ(dialog.Perform("RadLnkIso", {forms::Gesture::Click, ""}), "");
    EXPECT_EQ(dialog.Perform("CmdOk", {forms::Gesture::Click, ""}), "");
  });
  turn_patience = patience;
  // Exactly one message: the refusal, with no second error from the run.
  EXPECT_EQ(messages(), (Texts{"Network Folder: Another program is working in the network folder " +
                               path() + "; wait for it to finish, then try again."}));
  EXPECT_TRUE(file_exists("BIsochrone.shp"));
  // The settings are unchanged, so the refused run was not stamped.
  EXPECT_EQ(settings_text(), settings_before);
  // The wait was shown as it began, and cleared once it was over.
  EXPECT_EQ(statuses_, (Texts{"waiting for another program in " + path() + " \u2026", ""}));
}

TEST_F(BatchIsoTest, RefusalsLeaveTheLastOutputInPlace) {
  point_layer("stops", Points);
  run();
  ASSERT_TRUE(file_exists("BatchIsochrone.shp"));

  struct Case {
    const char* what;
    std::function<void()> arrange;
    BatchIsoChoice choice;
    Texts expected;
  };
  // One point over the limit; the expected message shows a limit of 1001, so the layer holds 1002
  // points.
  std::vector<LabelledPoint> many(BatchIsoChrone::MaxPoints + 1, {"p", A});
  const Case cases[] = {
      {"layer gone",
       [] {},
       {.layer = "nowhere"},
       {"Layer Not Found: Point layer \"nowhere\" not found"}},
      {"field typed wrong",
       [] {},
       {.field = "NAM"},
       {"FIELD NOT FOUND: The layer stops has no field NAM."}},
      {"named like an output",
       [this] { point_layer("batchisochrone2", Points); },
       {.layer = "batchisochrone2"},
       {"Batch Isochrones: The layer batchisochrone2 is named like an output of this command, "
        "which every run deletes. Rename the layer's files and try again."}},
      {"too many points",
       [&] { point_layer("many", many); },
       {.layer = "many"},
       {"Batch Isochrones: The layer many holds 1002 points; one run takes at most 1001."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Some cases first add the point layer they need; the others refuse a name or field as typed.
    c.arrange();
    const auto before = settings_text();
    run(c.choice);
    EXPECT_EQ(messages(), c.expected);
    EXPECT_TRUE(file_exists("BatchIsochrone.shp"));
    // A refused run must not stamp the settings and must keep the previous output.
    EXPECT_EQ(settings_text(), before) << "not stamped";
  }
  // Before the dialog: no zones.
  set_zones({});
  // Marks where this call's messages begin, since OnClick is called directly here rather than
  // through run().
  messages_before_ = person_->messages.size();
  // With no zones set, the command stops before its dialog opens.
  EXPECT_EQ(iso_command_->OnClick(), com::S_OK);
  EXPECT_EQ(messages(), (Texts{"Error: Create zones"}));
  EXPECT_TRUE(file_exists("BatchIsochrone.shp"));
}

TEST_F(BatchIsoTest, EmptyLayersAndAMissingProjectionEndEachModeWithItsMessage) {
  point_layer("stops", Points);
  point_layer("empty", {});
  struct Case {
    std::int32_t mode;
    std::string layer;
    bool projection;
    Texts expected;
  };
  const std::string prj = "PRJ: The chosen polyline layer is missing projection information. "
                          "Please use ArcCatalog to add this.";
  // Each mode has its own message for an empty point layer; all three give the same message when
  // roads.prj is missing.
  const Case cases[] = {
      {BatchIsoZonePolygons, "empty", true, {"Nothing Found: Corrupt data"}},
      {BatchIsoLinkIsochrones,
       "empty",
       true,
       {"Nothing Found: No point founds to generate IsoChrone"}},
      {BatchIsoNearestCentre,
       "empty",
       true,
       {"Currupt Data: Corrupt data found. Exiting Batch Isochrone"}},
      {BatchIsoZonePolygons, "stops", false, {prj}},
      {BatchIsoLinkIsochrones, "stops", false, {prj}},
      {BatchIsoNearestCentre, "stops", false, {prj}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " " << c.layer);
    // Each case sets the projection state itself, because an earlier case may have removed
    // roads.prj.
    if (c.projection)
      give_network_a_projection();
    else
      std::filesystem::remove(path("roads.prj"));
    const auto before = settings_text();
    run({.layer = c.layer, .mode = c.mode});
    EXPECT_EQ(messages(), c.expected);
    EXPECT_FALSE(file_exists("BatchIsochrone.shp"));
    // CV_RESULT stays 0 on every road, so no partial result was written before the run ended.
    EXPECT_EQ(numbers(*open_features("roads"), "CV_RESULT"), (Numbers{0, 0, 0, 0})) << "no result";
    EXPECT_EQ(settings_text(), before) << "not stamped";
  }
}

TEST_F(BatchIsoTest, AClipLayerGoneFromTheMapTurnsClippingOff) {
  point_layer("stops", Points);
  auto& state = shared_state();
  // Clipping is asked for against a layer name that no map layer has.
  state.gClipMode = ClipMode::ToLayer;
  state.gClipLayerName = "Gone";
  run();
  EXPECT_EQ(messages(), (Texts{"Layer Not Found: Clip layer not found"}));
  // The command switches the clip mode to LayerMissing, so later runs do not look for the missing
  // layer again.
  EXPECT_EQ(state.gClipMode, ClipMode::LayerMissing);
  // The run still goes on unclipped and writes the merged zones for the 1 and 2 km limits.
  EXPECT_EQ(output_numbers("COST_END"), (Numbers{1, 2}));
}

} // namespace
} // namespace corvane::testing

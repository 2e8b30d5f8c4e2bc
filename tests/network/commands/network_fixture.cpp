/*
 * Provides what the network command tests run on: a scripted user, a scripted engine and the
 * NetworkTest fixture that connects both to the shared state. The user records each message box
 * and answers it from a queue. It works modal forms through per-form handlers. The engine logs
 * each call through its stub base and writes empty network files instead of computing them. SetUp
 * must run before any helper: it registers the engine module, installs the user and puts the
 * scripted engine next to a real NetCalc in the shared state. build() queues the two form choices
 * and runs open(). Tests then judge a run by take_messages(), the engine's call log and the
 * settings files in the test folder.
 */
#include "network_fixture.h"

#include <filesystem>
#include <fstream>

#include "com/create.h"
#include "com/registration.h"
#include "command/app_path.h"
#include "host/element.h"
#include "host/fields.h"
#include "host/graphics_container.h"
#include "host/row.h"
#include "host/workspace.h"
#include "network/network_opening.h"
#include "network/state/built_from.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "support/coordinate_systems.h"
#include "support/whole_file.h"
#include "win/clock.h"

namespace corvane::testing {

namespace {

// The engine module beside the test program, registered once the test program's registry is
// known (after static initialisation).
bool engine_registered() {
  // The static local registers the module only on the first call and keeps that result. Every
  // later SetUp in the process reuses it, so a failed registration fails each test's assertion
  // instead of being retried.
  static const bool registered =
      com::SUCCEEDED(com::register_module(std::filesystem::path(AppPath()) / "libtamix.so"));
  return registered;
}

// Creates or truncates the file and gives it a short fixed body; callers rely only on the file
// existing afterwards.
void touch_file(const std::string& path) {
  std::ofstream(path, std::ios::binary) << "network";
}

} // namespace

// The handler receives the shown form itself, so its gestures run before WorkModal returns and the
// form closes with whatever they did.
void ScriptedUser::WorkModal(forms::IForm& form) {
  if (const auto handler = handlers.find(form.FormName()); handler != handlers.end())
    handler->second(form);
}

// The box is recorded before the reading callback runs and before an answer is picked, so
// take_messages sees every box in order, including those answered by default.
forms::Answer ScriptedUser::MessageBox(const forms::Message& message) {
  messages.push_back(message);
  if (reading)
    reading(message);
  // With an empty queue the box's first button is the answer, so a test that queues nothing
  // accepts each box as its first button offers.
  if (answers.empty())
    return forms::answers_of(message.buttons).front();
  // Queued answers are used once each, front first; a test that queues one answer and meets two
  // boxes gets the default for the second.
  const auto answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedUser::choose(std::string_view form, std::string item) {
  // The item is captured by value, so the handler outlives the caller's string. A second choose
  // for the same form replaces the earlier handler, because the map holds one per name.
  handlers[std::string(form)] = [item](forms::IForm& shown) {
    perform(shown, "Combo1", forms::Gesture::Select, item);
    perform(shown, "CmdOk", forms::Gesture::Click);
  };
}

void write_classes(host::HostFeatureClass& features, const std::vector<double>& values) {
  // The CLASS index is looked up once; the loop then addresses features by their position i as the
  // id passed to GetFeature.
  const int index = features.FindField("CLASS");
  for (std::size_t i = 0; i < values.size(); ++i) {
    com::ComPtr<host::HostFeature> feature;
    EXPECT_EQ(features.GetFeature(static_cast<std::int32_t>(i), &feature), com::S_OK);
    EXPECT_EQ(feature->SetValue(index, values[i]), com::S_OK);
    // Each feature is stored before the next is fetched, so the table holds value i as soon as its
    // iteration ends.
    EXPECT_EQ(feature->Store(), com::S_OK);
  }
}

void perform(forms::IForm& form, std::string_view control, forms::Gesture gesture,
             std::string value) {
  // Perform returns an empty string on success and a reason otherwise; the reason is printed
  // together with the form and control names.
  EXPECT_EQ(form.Perform(control, {gesture, std::move(value)}), "")
      << form.FormName() << "." << control;
}

void ScriptedNetBase::SetNetworkFolder(const std::string& path) {
  // The stub's version runs first so that the call is logged in calls. The folder is then kept for
  // the file writes of CreateNetwork and CreateAttributeFile, which build every path from it.
  StubNetBase::SetNetworkFolder(path);
  folder = path;
}

std::int32_t ScriptedNetBase::SetMapUnits(std::int32_t code) {
  StubNetBase::SetMapUnits(code);
  // The code is kept so that tests can check the map unit the opening passed; the overrides that
  // return a value here always report 0, i.e. success.
  map_units = code;
  return 0;
}

std::int32_t ScriptedNetBase::SetDistanceUnits(std::int32_t units) {
  StubNetBase::SetDistanceUnits(units);
  distance_units = units;
  return 0;
}

std::int32_t ScriptedNetBase::GetDistanceUnits() {
  StubNetBase::GetDistanceUnits();
  // The stub is called only so that the call is logged. The value returned is the one last set, -1
  // before any SetDistanceUnits.
  return distance_units;
}

std::int32_t ScriptedNetBase::CreateNetwork(const std::string& layer, std::int32_t links_to_carry,
                                            const std::string& unused_text) {
  StubNetBase::CreateNetwork(layer, links_to_carry, unused_text);
  // A failure code returns before any file is read or written, so a refused create leaves the
  // folder's network files as they were.
  if (create_result != 0)
    return create_result;
  // "link.bin" holds the layer's shapes, so that a build knows whether the links it replaces
  // are its own, as the engine compares them.
  const auto shapes = whole_file(folder + "/" + layer + ".shp");
  const auto replaced = whole_file(folder + "/link.bin");
  // Three outcomes: no earlier link.bin, or a call that carries no links, gives unknown. An
  // earlier link.bin equal to the current non-empty .shp gives same. Anything else, including a
  // missing .shp, gives changed.
  old_links = replaced.empty() || links_to_carry == 0 ? OldLinks::unknown
              : !shapes.empty() && replaced == shapes ? OldLinks::same
                                                      : OldLinks::changed;
  // link.bin is overwritten with the current shapes, so the next create compares against this
  // build's layer.
  std::ofstream(folder + "/link.bin", std::ios::binary | std::ios::trunc) << shapes;
  // The other three files only have to exist for a load; their content is never compared.
  for (const char* name : {"dist.bin", "coord.bin", "node.bin"})
    touch_file(folder + "/" + name);
  return 0;
}

std::int32_t ScriptedNetBase::CreateAttributeFile(const std::string& file) {
  StubNetBase::CreateAttributeFile(file);
  // The lines are kept before the result is checked, so a test can inspect what the add-in wrote
  // even when this call is made to fail.
  std::ifstream text(folder + "/" + file);
  attribute_lines.clear();
  for (std::string line; std::getline(text, line);) {
    // A trailing carriage return is dropped, so a file written with CRLF endings gives the same
    // lines as one with LF.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    attribute_lines.push_back(line);
  }
  if (attribute_result != 0)
    return attribute_result;
  // attribute.bin appears only on success; the opening tests treat its absence as a reason to
  // rebuild.
  touch_file(folder + "/attribute.bin");
  return 0;
}

std::int32_t ScriptedNetBase::LoadNetwork() {
  StubNetBase::LoadNetwork();
  // loaded follows the configured result only; nothing here checks that the network files exist.
  loaded = load_result == 0;
  return load_result;
}

void NetworkTest::SetUp() {
  // The host fixture comes first because the folder, map and document the later steps use are set
  // up there.
  HostTest::SetUp();
  // Registration must succeed before NetCalc is created below, since that object comes from the
  // registered module.
  ASSERT_TRUE(engine_registered());
  user_ = com::make<ScriptedUser>();
  forms::set_user(user_);
  engine_ = com::make<ScriptedNetBase>();
  // The shared engine pair as the two network commands leave it at start-up.
  shared_state().gNetBase = engine_;
  shared_state().gNetCalc = com::create_object<tamix::NetCalc>(tamix::NetCalcProgId);
  ASSERT_TRUE(shared_state().gNetCalc);
  // Kilometres on the map mean a build does not ask the user for distance units; a test that wants
  // the question sets other units.
  map()->SetDistanceUnits(host::Kilometers);
}

void NetworkTest::TearDown() {
  // The user is removed and the clock restored before the host fixture tears down, so no form or
  // fixed time leaks into later tests.
  forms::set_user(nullptr);
  win::clock::use_system_time();
  HostTest::TearDown();
}

com::ComPtr<host::HostFeatureLayer> NetworkTest::add_roads(const std::vector<double>& classes) {
  std::vector<host::Path> links;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    // Each link is 100 units long and starts where the previous one ends. With four classes the
    // links run from x 500000 to 500400 along y 6400000.
    const double x = 500000 + 100.0 * static_cast<double>(i);
    links.push_back({{x, 6400000}, {x + 100, 6400000}});
  }
  return add_roads(links, classes);
}

com::ComPtr<host::HostFeatureLayer> NetworkTest::add_roads(const std::vector<host::Path>& links,
                                                           const std::vector<double>& classes) {
  // The CLASS field is added as a double with precision 10 and scale 3 after the shapefile is
  // written; values are then set feature by feature.
  auto features = shapefile("roads", host::geometry_polyline, links);
  const auto field = com::create_object<host::HostFieldEdit>(host::FieldClass);
  field->SetName("CLASS");
  field->SetType(host::field_double);
  field->SetPrecision(10);
  field->SetScale(3);
  EXPECT_EQ(features->AddField(field.get()), com::S_OK);
  write_classes(*features, classes);
  // A UTM 32N projection file is written beside the shapefile, so the layer's coordinates are in
  // metres.
  std::ofstream(path("roads.prj")) << Utm32nPrj;
  // Opened again, so that the feature class reads its coordinate system.
  roads_ = add_layer(open_features("roads"), "roads");
  return roads_;
}

void NetworkTest::open() {
  OpenNetwork(document_.get(), engine_);
}

void NetworkTest::build() {
  // Both handlers stay in place, so every later open() in the same test picks the same layer and
  // class field again.
  user_->choose("Polylines", "roads");
  user_->choose("Polylines1", "CLASS");
  open();
}

std::vector<std::string> NetworkTest::take_messages() {
  std::vector<std::string> texts;
  // messages_taken_ advances past every returned message, so calling this only to discard earlier
  // messages makes the next call return just the new ones.
  for (; messages_taken_ < user_->messages.size(); ++messages_taken_)
    texts.push_back(user_->messages[messages_taken_].text);
  return texts;
}

std::string NetworkTest::ini() const {
  return NetworkIniFile(path());
}

std::string NetworkTest::ini_value(std::string_view section, std::string_view key) const {
  // The value is read from Corvane.ini in the network folder, under the named section and key.
  return settings::read(ini(), section, key);
}

void NetworkTest::record_build(std::string_view field) const {
  // The source describes the roads layer as it is at this moment; the test fails if none can be
  // made, or unless RecordBuiltFrom returns a false value.
  const auto source = RoadLayerSourceNow(path(), "roads", field);
  ASSERT_TRUE(source);
  ASSERT_FALSE(RecordBuiltFrom(path(), *source));
}

void NetworkTest::set_modified(std::string_view name, std::string_view reference,
                               std::chrono::seconds offset) const {
  // For example, ("roads.shp", "roads.shp", 1s) moves the shapefile one second later than its own
  // time, while ("Corvane.ini", "roads.shp", -1h) stamps the settings an hour before the layer.
  const auto time = std::filesystem::last_write_time(path(reference));
  std::filesystem::last_write_time(path(name), time + offset);
}

int NetworkTest::element_count() {
  // The map is queried as a graphics container, and the count includes every element on it, not
  // only network markers.
  return com::ComPtr<host::HostMap>(map()).as<host::HostGraphicsContainer>()->ElementCount();
}

} // namespace corvane::testing

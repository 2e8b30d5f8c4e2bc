/*
 * Runs a scripted session against the host application. Each ScriptLine is split into words, and
 * its first word picks a member through verb_table. That member parses the rest of the line and
 * drives the host through COM interfaces, throwing SessionError on any bad word or failed call.
 * run catches the error, prefers a failure that SessionUser recorded during the line, and stops at
 * the first failure with a one-line report. Between lines it idles the command bars and writes map
 * changes by comparing the focus map's state with the last state shown. Verbs for dialogs, message
 * boxes and Escape only queue work for SessionUser; run checks afterwards that all of it was used.
 */
#include "session/session.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "com/create.h"
#include "com/letter_case.h"
#include "data/host_error.h"
#include "host/active_view.h"
#include "host/editor.h"
#include "host/geometry.h"
#include "host/layer.h"
#include "host/map.h"
#include "host/workspace.h"
#include "map/geometry_factory.h"
#include "map/view_transform.h"
#include "session/session_error.h"

namespace host::session {

namespace {

// Writes the failure to the transcript; the session's exit status.
int report(Transcript& transcript, const Failure& failure) {
  // Writes for example "error 12: the extent is empty" and returns 1, which run passes on as its
  // result.
  transcript.error("error " + std::to_string(failure.line) + ": " + failure.what);
  return 1;
}

// Turns a failed HRESULT into a SessionError that names the step and the code, so the current line
// ends the run.
void check(com::HRESULT hr, const std::string& what) {
  if (com::FAILED(hr))
    throw SessionError(what + " failed (" + code_text(hr) + ")");
}

// Opens data through `call`; a failure names the file and what the data layer found wrong.
template <class Call> void check_opening(Call call, const std::string& what) {
  // Cleared first so that a message left by an earlier call is not blamed on this one. When the
  // data layer leaves none, the HRESULT's text is used instead.
  last_error_message().clear();
  const com::HRESULT hr = call();
  if (!com::FAILED(hr))
    return;
  const std::string& reason = last_error_message();
  throw SessionError(what + " failed: " + (reason.empty() ? code_text(hr) : reason));
}

// A map point as a session writes it, to the digits that tell it from a neighbour.
std::string coordinates(double x, double y) {
  char text[64];
  // %.15g keeps up to 15 significant digits and drops trailing zeros: 12.5 prints as 12.5, and 1/3
  // prints as 0.333333333333333.
  std::snprintf(text, sizeof text, "%.15g %.15g", x, y);
  return text;
}

std::string word(Words& words, const std::string& what) {
  auto next = words.next();
  // An error reported by Words is thrown before the end-of-line check, so a "missing" message
  // never hides it.
  if (!words.error().empty())
    throw SessionError(words.error());
  if (!next)
    throw SessionError("missing " + what);
  return *next;
}

void no_more(Words& words) {
  if (!words.at_end())
    throw SessionError("unexpected \"" + words.rest() + "\"");
}

double number(Words& words, const std::string& what) {
  const auto text = word(words, what);
  double value = 0;
  // The whole word must be consumed. "12x" stops early and "" parses nothing, so both are
  // rejected. from_chars also takes no leading '+' or whitespace.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size())
    throw SessionError(what + " \"" + text + "\" is not a number");
  return value;
}

template <class I> com::ComPtr<I> create(std::string_view prog_id) {
  auto object = com::create_object<I>(prog_id);
  // A null object means the class could not be created, and the error names the ProgID.
  if (!object)
    throw SessionError("the host class " + std::string(prog_id) + " is not available");
  return object;
}

// The unit names the map verb accepts, matched ignoring case, each paired with the host's
// distance-unit code. Errors list them in this order.
constexpr std::array unit_names{std::pair{"Unknown", UnknownUnits},
                                std::pair{"Inches", Inches},
                                std::pair{"Points", Points},
                                std::pair{"Feet", Feet},
                                std::pair{"Yards", Yards},
                                std::pair{"Miles", Miles},
                                std::pair{"NauticalMiles", NauticalMiles},
                                std::pair{"Millimeters", Millimeters},
                                std::pair{"Centimeters", Centimeters},
                                std::pair{"Meters", Meters},
                                std::pair{"Kilometers", Kilometers},
                                std::pair{"DecimalDegrees", DecimalDegrees},
                                std::pair{"Decimeters", Decimeters}};

} // namespace

Session::Session(Transcript& transcript, com::ComPtr<HostApplication> application,
                 CommandBars& bars, SessionUser& user, MapExport export_map)
    : transcript_(transcript), application_(std::move(application)), bars_(bars), user_(user),
      export_(std::move(export_map)) {}

int Session::run(const std::vector<ScriptLine>& lines) {
  // Before any line runs, the bars are idled and the starting map state is recorded, so the first
  // line's changes are told against the starting map.
  bars_.idle();
  tell_map_changes();
  for (const auto& line : lines) {
    std::optional<Failure> failure;
    try {
      // carry_out throws for any problem in the line itself. The text of a std::exception becomes
      // the failure message.
      carry_out(line);
    } catch (const std::exception& error) {
      failure = Failure{line.number, error.what()};
    } catch (...) {
      failure = Failure{line.number, "the line failed with an unknown error"};
    }
    // What went wrong inside the line (a form step, an answer) came first.
    if (user_.failure())
      failure = user_.failure();
    // The bars are idled only after a line that succeeded. Map changes are written even on
    // failure, so the transcript shows what the failing line altered before its error.
    if (!failure)
      bars_.idle();
    tell_map_changes();
    if (failure)
      return report(transcript_, *failure);
  }
  // Once every line has succeeded, a queued answer, Escape or form step that nothing took still
  // fails the run at its own line.
  if (const auto unused = user_.unused())
    return report(transcript_, *unused);
  return 0;
}

std::vector<std::string> Session::verbs() {
  std::vector<std::string> out;
  // Names are returned in verb_table order.
  for (const auto& [name, verb] : verb_table())
    out.push_back(name);
  return out;
}

void Session::carry_out(const ScriptLine& line) {
  Words words(line.text);
  // The verb is matched exactly, with case. Its member gets the remaining words and the line
  // number.
  const auto verb = word(words, "verb");
  for (const auto& [name, member] : verb_table())
    if (name == verb)
      return (this->*member)(words, line.number);
  throw SessionError("unknown verb \"" + verb + "\" (" + comma_separated(verbs()) + ")");
}

const std::vector<std::pair<std::string, Session::Verb>>& Session::verb_table() {
  // Built once, on first use. This order is the order that verbs() returns and that unknown-verb
  // errors list.
  static const std::vector<std::pair<std::string, Verb>> table{
      {"layer", &Session::layer},       {"map", &Session::map},
      {"view", &Session::view},         {"command", &Session::command},
      {"tool", &Session::tool},         {"click", &Session::click},
      {"answer", &Session::answer},     {"form", &Session::form},
      {"edit", &Session::edit},         {"key", &Session::key},
      {"export", &Session::export_map}, {"expect", &Session::expect},
      {"show", &Session::show},         {"progress", &Session::progress}};
  return table;
}

com::ComPtr<HostMap> Session::focus_map() {
  auto document = application_->Document();
  // A missing document and a document with no focus map give the same error.
  auto map = document ? document->FocusMap() : nullptr;
  if (!map)
    throw SessionError("the document has no focus map");
  return map;
}

void Session::tell_map_changes() {
  // Unlike focus_map, this returns quietly when there is no focus map, so between lines that is no
  // failure. shown_ then keeps the last state seen.
  const auto document = application_->Document();
  const auto map = document ? document->FocusMap() : nullptr;
  if (!map)
    return;
  // Only the differences from shown_ are written, and then the new state replaces it.
  auto now = map_state(*map, base_);
  for (const auto& line : map_changes(shown_, now))
    transcript_.line(line);
  shown_ = std::move(now);
}

void Session::layer(Words& words, int) {
  // "remove NAME" deletes the first layer, and failing that the first standalone table, whose name
  // is exactly NAME. "add PATH [NAME]" opens a shapefile or a .dbf.
  const auto action = word(words, "layer action (add or remove)");
  if (action == "remove") {
    const auto name = word(words, "layer name");
    no_more(words);
    auto map = focus_map();
    for (int i = 0; i < map->LayerCount(); ++i) {
      auto layer = map->Layer(i);
      if (layer && layer->Name() == name)
        return check(map->DeleteLayer(layer.get()), "removing " + name);
    }
    // Tables are searched only when the map has the standalone table collection interface.
    if (auto tables = map.as<HostStandaloneTableCollection>()) {
      for (int i = 0; i < tables->StandaloneTableCount(); ++i) {
        auto table = tables->StandaloneTable(i);
        if (table && table->Name() == name)
          return check(tables->RemoveStandaloneTable(table.get()), "removing " + name);
      }
    }
    throw SessionError("the map has no layer " + name);
  }
  if (action != "add")
    throw SessionError("unknown layer action \"" + action + "\" (add, remove)");

  const std::filesystem::path path = word(words, "path");
  // The layer name is optional. Without it the file's stem is used, so data/roads.shp becomes
  // roads.
  const auto given_name = words.at_end() ? std::string() : word(words, "layer name");
  no_more(words);
  const auto extension = path.extension().string();
  // The extension test ignores case, so ROADS.SHP is accepted.
  if (!com::equal_ignoring_case(extension, ".shp") && !com::equal_ignoring_case(extension, ".dbf"))
    throw SessionError(path.string() + " is neither a shapefile nor a .dbf table");
  // Made absolute because a bare "roads.shp" has an empty parent_path, while the workspace needs a
  // real folder to open.
  const auto folder = std::filesystem::absolute(path).parent_path();
  const auto dataset = path.stem().string();
  const auto name = given_name.empty() ? dataset : given_name;
  // Only the folder is checked here. Whether the file exists is asked of the workspace below.
  if (!std::filesystem::is_directory(folder))
    throw SessionError(path.string() + " does not exist");

  auto factory = create<HostWorkspaceFactory>(ShapefileWorkspaceFactoryClass);
  com::ComPtr<HostWorkspace> workspace;
  check(factory->OpenFromFile(folder.string(), 0, &workspace),
        "opening the folder " + folder.string());
  // Asked of the workspace, which first completes a replacement or removal of the set that a
  // killed run decided: the file may then stand only under its temporary name, or be gone.
  if (!workspace->Exists(path.filename().string()))
    throw SessionError(path.string() + " does not exist");
  auto features = workspace.as<HostFeatureWorkspace>();
  if (!features)
    throw SessionError(folder.string() + " is no feature workspace");
  auto map = focus_map();
  // A .dbf becomes a standalone table, and only this path needs the map's table collection.
  if (com::equal_ignoring_case(extension, ".dbf")) {
    com::ComPtr<HostTable> table;
    check_opening([&] { return features->OpenTable(dataset, &table); }, "opening " + path.string());
    auto standalone = create<HostStandaloneTable>(StandaloneTableClass);
    standalone->SetTable(table.get());
    standalone->SetName(name);
    auto tables = map.as<HostStandaloneTableCollection>();
    if (!tables)
      throw SessionError("the map holds no tables");
    return check(tables->AddStandaloneTable(standalone.get()), "adding " + name);
  }
  // Any other accepted file, a .shp, becomes a feature layer under the chosen name.
  com::ComPtr<HostFeatureClass> feature_class;
  check_opening([&] { return features->OpenFeatureClass(dataset, &feature_class); },
                "opening " + path.string());
  auto layer = create<HostFeatureLayer>(FeatureLayerClass);
  layer->SetFeatureClass(feature_class.get());
  layer->SetName(name);
  check(map->AddLayer(layer.get()), "adding " + name);
}

void Session::map(Words& words, int) {
  // Only "map units UNIT" is known. The unit is matched against unit_names ignoring case, so
  // "meters" sets Meters.
  if (const auto setting = word(words, "map setting (units)"); setting != "units")
    throw SessionError("unknown map setting \"" + setting + "\" (units)");
  const auto unit = word(words, "unit");
  no_more(words);
  for (const auto& [name, code] : unit_names) {
    if (com::equal_ignoring_case(unit, name)) {
      focus_map()->SetDistanceUnits(code);
      return;
    }
  }
  std::vector<std::string> units;
  for (const auto& entry : unit_names)
    units.emplace_back(entry.first);
  throw SessionError("unknown unit \"" + unit + "\" (" + comma_separated(units) + ")");
}

void Session::view(Words& words, int) {
  // The words are read as xmin ymin xmax ymax, in that order.
  const double xmin = number(words, "XMIN");
  const double ymin = number(words, "YMIN");
  const double xmax = number(words, "XMAX");
  const double ymax = number(words, "YMAX");
  no_more(words);
  // The differences are tested, so an infinite or NaN coordinate is rejected, and so is a span
  // that overflows, such as -1e308 to 1e308.
  if (!std::isfinite(xmax - xmin) || !std::isfinite(ymax - ymin))
    throw SessionError("the extent is not finite");
  // The negated comparisons also reject NaN. Equal bounds leave no area and count as empty.
  if (!(xmin < xmax) || !(ymin < ymax))
    throw SessionError("the extent is empty");
  auto envelope = create<HostEnvelope>(EnvelopeClass);
  envelope->PutCoords(xmin, ymin, xmax, ymax);
  auto view = application_->Document()->ActiveView();
  if (!view)
    throw SessionError("the document has no active view");
  check(view->SetExtent(envelope.get()), "setting the view");
}

// A disabled command is written to the transcript rather than failing the line, so callers just
// return.
bool Session::enabled(ICommand& command, const std::string& prog_id) {
  bool enabled = false;
  check(command.Enabled(&enabled), prog_id + " Enabled");
  if (!enabled)
    transcript_.line("disabled " + prog_id);
  return enabled;
}

void Session::command(Words& words, int) {
  const auto prog_id = word(words, "ProgID");
  no_more(words);
  // bars_.command resolves the ProgID. OnClick runs only when Enabled reports true.
  auto command = bars_.command(prog_id);
  if (!enabled(*command, prog_id))
    return;
  check(command->OnClick(), prog_id + " OnClick");
}

void Session::tool(Words& words, int line) {
  const auto prog_id = word(words, "ProgID");
  no_more(words);
  auto command = bars_.command(prog_id);
  // The ITool check comes before Enabled, so a command that is no tool fails even while it is
  // disabled.
  auto tool = command.as<ITool>();
  if (!tool)
    throw SessionError(prog_id + " is not a tool");
  if (!enabled(*command, prog_id)) {
    // As on the desktop, a disabled tool cannot be picked: the tool before stays current.
    refused_tool_id_ = prog_id;
    refused_tool_line_ = line;
    return;
  }
  refused_tool_id_.clear();
  // Picking the same tool object again skips Deactivate. A different tool needs the old one to
  // agree, or the line fails and the old tool stays current.
  if (current_tool_ && !com::same_object(current_tool_, tool)) {
    bool deactivated = false;
    check(current_tool_->Deactivate(&deactivated), current_tool_id_ + " Deactivate");
    if (!deactivated)
      throw SessionError(current_tool_id_ + " refused to give way");
  }
  // The tool is recorded before OnClick, so it stays current even if OnClick fails.
  current_tool_ = tool;
  current_tool_id_ = prog_id;
  check(command->OnClick(), prog_id + " OnClick");
}

void Session::click(Words& words, int) {
  // X and Y come first. Then ctrl, shift and alt are ORed into the shift mask, and right switches
  // the button from left. Repeating a modifier changes nothing.
  const double x = number(words, "X");
  const double y = number(words, "Y");
  long button = LeftButton;
  long shift = 0;
  while (!words.at_end()) {
    const auto modifier = word(words, "modifier");
    if (modifier == "ctrl")
      shift |= CtrlKey;
    else if (modifier == "shift")
      shift |= ShiftKey;
    else if (modifier == "alt")
      shift |= AltKey;
    else if (modifier == "right")
      button = RightButton;
    else
      throw SessionError("unknown modifier \"" + modifier + "\" (ctrl, shift, alt, right)");
  }
  // When no tool was ever current and a pick was refused, the message names the refused ProgID and
  // the line that picked it.
  if (!current_tool_ && !refused_tool_id_.empty())
    throw SessionError("no tool is current: " + refused_tool_id_ + " was disabled when line " +
                       std::to_string(refused_tool_line_) +
                       " picked it, so the click has no tool (Corvane's tools are disabled "
                       "while no network is loaded; see \"Disabled commands and tools\" in the "
                       "session reference)");
  if (!current_tool_)
    throw SessionError("no tool is current: pick one with the verb tool first");
  // The current tool is checked again at click time. If it is disabled now, the click is skipped
  // and the transcript notes it.
  if (!enabled(*current_tool_.as<ICommand>(), current_tool_id_))
    return;

  auto point = create<HostPoint>(PointClass);
  point->PutCoords(x, y);
  auto view = application_->Document()->ActiveView();
  auto display = view ? view->ScreenDisplay() : nullptr;
  auto transformation = display ? display->DisplayTransformation() : nullptr;
  if (!transformation)
    throw SessionError("the view has no display transformation");
  // Whether the point is on the screen is decided on the map: rounded to the nearest pixel, a
  // point in the last half pixel of the view, or on its far edges, would fall one pixel beyond
  // it, and is clicked on the last pixel.
  MapRect visible;
  if (!rect_of(transformation->VisibleBounds().get(), &visible))
    throw SessionError("the view has no extent");
  if (!ViewTransform{visible}.shows(x, y))
    throw SessionError("the map point " + coordinates(x, y) + " is outside the view, which shows " +
                       coordinates(visible.xmin, visible.ymin) + " to " +
                       coordinates(visible.xmax, visible.ymax));
  int px = 0;
  int py = 0;
  check(transformation->FromMapPoint(point.get(), &px, &py), "placing the point on the screen");
  // The clamp carries out the rounding rule above: on an 800-pixel-wide device, a point that maps
  // to x 800 is clicked at 799.
  px = std::clamp(px, 0, transformation->DeviceWidth() - 1);
  py = std::clamp(py, 0, transformation->DeviceHeight() - 1);
  // Down and then up at the same pixel, with the same button and mask, makes one click.
  check(current_tool_->OnMouseDown(button, shift, px, py), current_tool_id_ + " OnMouseDown");
  check(current_tool_->OnMouseUp(button, shift, px, py), current_tool_id_ + " OnMouseUp");
}

void Session::answer(Words& words, int line) {
  const auto text = word(words, "answer");
  no_more(words);
  forms::Answer answer{};
  // Nothing is answered now. The answer waits in SessionUser for the next message box, tagged with
  // this line for errors.
  if (!forms::parse_answer(text, answer))
    throw SessionError("unknown answer \"" + text +
                       "\" (OK, Cancel, Abort, Retry, Ignore, Yes, No)");
  user_.queue_answer(line, answer);
}

void Session::form(Words& words, int line) {
  // Maps action words to gestures. close and state are handled before this lookup.
  static const std::map<std::string, forms::Gesture, std::less<>> gestures{
      {"set", forms::Gesture::Set},
      {"select", forms::Gesture::Select},
      {"check", forms::Gesture::Check},
      {"click", forms::Gesture::Click},
      {"dblclick", forms::Gesture::DoubleClick},
      {"key", forms::Gesture::Key},
      {"hover", forms::Gesture::Hover}};
  const auto name = word(words, "form name");
  const auto action = word(words, "form action");
  // close and state take no control or value, and queue a step of that kind for the named form.
  if (action == "close" || action == "state") {
    no_more(words);
    user_.queue_form_step(
        name, FormStep{line, {}, {}, action == "close" ? FormStep::Close : FormStep::State});
    return;
  }
  const auto gesture = gestures.find(action);
  if (gesture == gestures.end())
    throw SessionError("unknown form action \"" + action +
                       "\" (set, select, check, click, dblclick, key, hover, close, state)");
  const auto control = word(words, "control");
  // The value is the rest of the line as given, and may hold spaces or be empty.
  std::string value = words.rest();
  const auto g = gesture->second;
  // select, check and key need a value, and click and hover must have none. set and dblclick
  // accept either.
  if ((g == forms::Gesture::Select || g == forms::Gesture::Check || g == forms::Gesture::Key) &&
      value.empty())
    throw SessionError("missing value for " + action);
  if ((g == forms::Gesture::Click || g == forms::Gesture::Hover) && !value.empty())
    throw SessionError("unexpected \"" + value + "\"");
  // Steps queue under the form name and run once that form is worked modally.
  user_.queue_form_step(name, FormStep{line, control, {g, std::move(value)}, FormStep::Gesture});
}

void Session::edit(Words& words, int) {
  const auto action = word(words, "edit action (start or stop)");
  no_more(words);
  if (action != "start" && action != "stop")
    throw SessionError("unknown edit action \"" + action + "\" (start, stop)");
  // The editor is found by extension name and must support HostEditor.
  auto editor = application_->FindExtensionByName(std::string(EditorExtension)).as<HostEditor>();
  if (!editor)
    throw SessionError("the host has no editor");
  const auto hr = action == "start" ? editor->StartEditing() : editor->StopEditing(true);
  // E_UNEXPECTED from either call is read as the wrong edit state and gets its own message. Any
  // other failure goes through check.
  if (hr == com::E_UNEXPECTED)
    throw SessionError(action == "start" ? "an edit session is already open"
                                         : "no edit session is open");
  check(hr, "edit " + action);
}

void Session::key(Words& words, int line) {
  const auto name = word(words, "key");
  no_more(words);
  // Only escape is known. It is queued for the next long operation that polls for a key.
  if (name != "escape")
    throw SessionError("unknown key \"" + name + "\" (escape)");
  user_.queue_escape(line);
}

void Session::progress(Words& words, int) {
  const auto text = word(words, "pace");
  no_more(words);
  // parse_pace accepts off or a number of seconds of 0 or more, and sets how often progress lines
  // are written.
  const auto pace = parse_pace(text);
  if (!pace)
    throw SessionError("the pace \"" + text + "\" is no number of seconds of 0 or more, nor off");
  user_.set_progress_every(*pace);
}

void Session::export_map(Words& words, int) {
  const std::filesystem::path file = word(words, "file");
  no_more(words);
  // The extension test ignores case. A bare file name has an empty folder, so it skips the folder
  // check.
  if (!com::equal_ignoring_case(file.extension().string(), ".svg"))
    throw SessionError(file.string() + " is no .svg file");
  // The picture goes into a folder that is there: export makes none.
  if (const auto folder = file.parent_path();
      !folder.empty() && !std::filesystem::is_directory(folder))
    throw SessionError("cannot write " + file.string() + ": the folder " + folder.string() +
                       (std::filesystem::exists(folder) ? " is not a folder" : " does not exist"));
  // Checked after the path, so path errors are reported even on a host with no export.
  if (!export_)
    throw SessionError("this host cannot draw maps");
  export_(*application_->Document(), file);
}

void Session::expect(Words& words, int) {
  // The expected text is the rest of the line and is compared exactly. Taking the last message
  // clears it, so each message box can satisfy only one expect.
  if (const auto what = word(words, "expectation (message)"); what != "message")
    throw SessionError("unknown expectation \"" + what + "\" (message)");
  const auto text = words.rest();
  const auto shown = user_.take_last_message();
  if (!shown)
    throw SessionError("expected the message " + quote(text) + ", but no message box was shown");
  if (*shown != text)
    throw SessionError("expected the message " + quote(text) +
                       ", but the last message box showed " + quote(*shown));
}

void Session::show(Words& words, int) {
  if (const auto what = word(words, "what to show (menus)"); what != "menus")
    throw SessionError("unknown thing to show \"" + what + "\" (menus)");
  no_more(words);
  // Each line from the bars' description is written unchanged.
  for (const auto& line : bars_.describe())
    transcript_.line(line);
}

} // namespace host::session

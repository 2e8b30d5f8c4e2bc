#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/replace_file.h"
#include "files/replace_together.h"
#include "in_process_session.h"
#include "support/full_disk.h"
#include "support/whole_file.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;
using files::testing::DiskCall;

// A tool that writes, as the user runs it on the sample network: the lines that make it ready
// (layers, options), the lines of one run, and what the run writes (sets by their name, or
// files by theirs).
struct WritingTool {
  const char* name;
  std::vector<const char*> data; // session data folders beside the sample network
  const char* ready;
  const char* run;
  std::vector<std::string> outputs;
  // Sets of the engine's that pass a run's zones to its output, gone when the run ends.
  std::vector<std::string> scratch_sets = {};
  // Whether the run is made once before, so that an earlier output stands when the disk fills.
  bool earlier_output = true;
  // Whether the output is the result field of the network's table, whose values a run writes
  // over in place, and the next run writes over again: a failed run may leave some of them new.
  bool result_field = false;
};

void PrintTo(const WritingTool& tool, std::ostream* out) {
  *out << tool.name;
}

constexpr const char* open_network = R"(
layer add gothenburg/roads.shp
map units Kilometers
form Polylines select Combo1 roads
form Polylines click CmdOk
form Polylines1 select Combo1 CLASS
form Polylines1 click CmdOk
command Corvane.CreateNetwork
)";

const std::vector<std::string> zone_scratch = {"IsoPly", "IsoPoly1", "IsoPoly2", "IpPoly"};

const WritingTool writing_tools[] = {
    {"Route", {}, "", R"(
tool Corvane.Routefinal
click 675168.208 6396344.812
click 676227.163 6398409.520 ctrl
click 679660.830 6399772.256 shift
)",
     {"Route", "ViewRoute"}},
    {"Tour", {}, "", R"(
tool Corvane.TspFinal
click 676946.903 6399656.666
click 678028.792 6398803.044 ctrl
click 675916.688 6398088.116 ctrl
click 676400.000 6398700.000 shift
)",
     {"Route", "ViewRoute"}},
    {"IsoPoly", {}, "", R"(
tool Corvane.IsoPoly
click 676946.903 6399656.666
)",
     {"IsoPoly"}, zone_scratch},
    {"MultyPoly", {}, "", R"(
tool Corvane.MultyPoly
click 678440.384 6400655.559
click 678927.869 6396406.794 ctrl
click 675916.688 6398088.116 shift
)",
     {"IsoPoly"}, zone_scratch},
    {"BatchIsochrones", {"batch_isochrones/centres"}, "layer add centres/centres.shp\n", R"(
form FrmBatchIsochrone select CmdTab centres
form FrmBatchIsochrone select CmdFild NAME
form FrmBatchIsochrone click CmdOk
command Corvane.BatchIsoChrone
)",
     {"BatchIsochrone"},
     {"BatchIsochrone1", "BatchIsochrone2", "Batchisochrone3", "BIsochrone"}},
    // The engine writes the nearest-centre zones; with a label field they pass through
    // "BIsochrone" on their way to the output.
    {"BatchNearestCentres", {"batch_isochrones/centres"}, "layer add centres/centres.shp\n", R"(
form FrmBatchIsochrone click RadCloCen
form FrmBatchIsochrone select CmdFild NAME
form FrmBatchIsochrone click CmdOk
command Corvane.BatchIsoChrone
)",
     {"BatchIsochrone"},
     {"BIsochrone"}},
    {"BatchRoute", {"batch/stops"}, "layer add stops/stops.shp\n", R"(
form FrmBatch select CmbFtable stops
form FrmBatch select CmbFField NAME
form FrmBatch select CmbTtable stops
form FrmBatch select CmbToField OID
form FrmBatch check Check1 1
form FrmBatch check Check2 1
form FrmBatch click CmdOk
command Corvane.BatchRoute
)",
     {"BatchRoute"}},
    {"AddNodeLayer", {}, "", "command Corvane.AddNodeShp\n", {"node"}},
    {"CulDeSac", {}, "", "command Corvane.CulDeSac\n", {"CulDeSac"}},
    {"CloseNodes", {}, "", R"(
form FrmCloseNode set DistText 20
form FrmCloseNode click CmdOk
command Corvane.CloseNode
)",
     {"closenodes"}},
    // The checks that mark what they find in the network table's result field.
    {"Subnets", {}, "", "form Subnets click CmdOk\ncommand Corvane.Subnet\n", {"roads.dbf"},
     {}, true, true},
    {"ParallelLinks", {}, "", "command Corvane.ParallelLink\n", {"roads.dbf"}, {}, true, true},
    {"UnusedLinks", {}, "", "command Corvane.UnusedLink\n", {"roads.dbf"}, {}, true, true},
    {"PseudoNodes", {}, "", R"(
answer No
form Back click Continue
form LinkLimit set Text1 0
form LinkLimit hover Text1
form LinkLimit click CmdOk
answer Yes
command Corvane.PseudoNodes
)",
     // The network's shapes: its table's result field is written before the links are joined.
     {"roads.shp", "roads.shx"}, {}, false},
    // A save writes only a speed the user changed: the speed set before is another one.
    {"RoadSpeeds", {}, R"(
form FrmSetSpeed select List1 Speed 1
form FrmSetSpeed set txtspdval 80
form FrmSetSpeed click CmdUpdate
form FrmSetSpeed click CmdOk
command Corvane.SpeedSet
)",
     R"(
form FrmSetSpeed select List1 Speed 1
form FrmSetSpeed set txtspdval 90
form FrmSetSpeed click CmdUpdate
form FrmSetSpeed click CmdOk
command Corvane.SpeedSet
)",
     {"link.spd"}, {}, false},
};

using Bytes = std::map<std::string, std::string>;

// Files with their bytes, into a file and back: a child hands its outputs to the test so.
void write_files(const fs::path& to, const Bytes& files) {
  std::ofstream out(to, std::ios::binary);
  for (const auto& [file, bytes] : files)
    out << file << "\n" << bytes.size() << "\n" << bytes;
}

Bytes read_files(const fs::path& from) {
  Bytes files;
  std::ifstream in(from, std::ios::binary);
  for (std::string file; std::getline(in, file);) {
    std::size_t size = 0;
    in >> size;
    in.get();
    std::string bytes(size, '\0');
    in.read(bytes.data(), std::streamsize(size));
    files[file] = bytes;
  }
  return files;
}

// The output of a run with room, and what it said.
struct Whole {
  Bytes files;
  std::string said;
};

// One failure stood in: the call `index` (counted from 0 among the calls of its kind) fails
// with ENOSPC and, but for a rename, every later call of that kind, as on a disk that stays
// full.
struct FailingCall {
  DiskCall call;
  long index;
  std::string file; // the file of the first failing call, for the trace
};

const char* name_of(DiskCall call) {
  switch (call) {
  case DiskCall::create:
    return "create";
  case DiskCall::write:
    return "write";
  case DiskCall::flush:
    return "flush";
  case DiskCall::rename:
    return "rename";
  }
  return "?";
}

class FullDiskTable : public ::testing::TestWithParam<WritingTool> {
protected:
  void SetUp() override {
    // On a memory file system where there is one: a run syncs every file it replaces, and
    // the table makes thousands of runs.
    const fs::path memory = "/dev/shm";
    std::error_code no_memory_disk;
    folder_ = (fs::is_directory(memory, no_memory_disk) ? memory : fs::temp_directory_path()) /
              ("corvane-full-disk-" + std::string(GetParam().name) + "-" +
               std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(SAMPLE_DATA, folder_ / "gothenburg");
    for (const char* data : GetParam().data)
      fs::copy(fs::path(SESSION_DATA) / data, folder_ / fs::path(data).filename());
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  fs::path network_folder() const { return folder_ / "gothenburg"; }

  // The files of the tool's outputs; a set's projection aside (a run may copy the network's
  // before it writes).
  Bytes outputs() const {
    Bytes files;
    for (const auto& entry : fs::directory_iterator(network_folder())) {
      const auto name = entry.path().filename().string();
      const auto stem = entry.path().stem().string();
      const auto extension = entry.path().extension().string();
      for (const auto& output : GetParam().outputs) {
        const bool set_file = stem == output && (extension == ".shp" || extension == ".shx" ||
                                                 extension == ".dbf" || extension == ".cpg");
        if (name == output || set_file)
          files[name] = whole_file(entry.path());
      }
    }
    return files;
  }

  // The files of the output `name` among `files`.
  static Bytes of_output(const Bytes& files, const std::string& name) {
    Bytes of;
    for (const auto& [file, bytes] : files)
      if (file == name || fs::path(file).stem() == name)
        of[file] = bytes;
    return of;
  }

  // Runs `child` in a process of its own, which reports what went wrong on a line each; the
  // lines, or a line saying how it died.
  static std::vector<std::string> in_child(const std::function<void(std::ostream&)>& child) {
    const fs::path report =
        fs::temp_directory_path() / ("corvane-full-disk-report-" + std::to_string(::getpid()));
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      {
        std::ofstream out(report);
        child(out);
      }
      std::fflush(nullptr);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::vector<std::string> problems;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);)
      problems.push_back(line);
    fs::remove(report);
    if (WIFSIGNALED(status))
      problems.push_back("the run died of signal " + std::to_string(WTERMSIG(status)));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      problems.push_back("the run ended with status " + std::to_string(WEXITSTATUS(status)));
    return problems;
  }

  // The folder as a run starts from it: each file's bytes, and a second name for each, so that
  // a file a run replaced or removed comes back as the same file. A network file or a road
  // layer put back as a copy would be another program's build, or an edit of the layer, to the
  // program that loaded it.
  struct SavedFolder {
    std::map<fs::path, std::string> bytes;
    std::map<fs::path, fs::path> links;
  };

  fs::path links_folder() const { return folder_ / ".saved"; }

  // Puts the folder back as `saved` holds it: a child's run changes the files the next one
  // starts from.
  void restore(const SavedFolder& saved) const {
    for (auto entry = fs::recursive_directory_iterator(folder_);
         entry != fs::recursive_directory_iterator(); ++entry) {
      if (entry->path() == links_folder())
        entry.disable_recursion_pending();
      else if (entry->is_regular_file() && !saved.bytes.contains(entry->path()))
        fs::remove(entry->path());
    }
    for (const auto& [file, bytes] : saved.bytes) {
      const auto& link = saved.links.at(file);
      if (fs::exists(file) && fs::equivalent(file, link) && whole_file(file) == bytes)
        continue;
      if (whole_file(link) == bytes) {
        fs::remove(file);
        fs::create_hard_link(link, file);
      } else if (!fs::exists(file) || whole_file(file) != bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
      }
    }
  }

  SavedFolder save() const {
    SavedFolder saved;
    fs::remove_all(links_folder());
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      if (entry.is_regular_file())
        files.push_back(entry.path());
    fs::create_directory(links_folder());
    for (const auto& file : files) {
      saved.bytes[file] = whole_file(file);
      saved.links[file] = links_folder() / std::to_string(saved.links.size());
      fs::create_hard_link(file, saved.links[file]);
    }
    return saved;
  }

  // What a run that met a full disk must have done: told the disk's lack of room as the reason
  // (or, unless it `must_tell`, done all a run with room does where it found room), with no call's
  // code; left each output whole, old or new, or gone, and said what is left of each output it
  // names, truly, and of each it changed without writing it whole; left no scratch behind; and the next run, after `room_again`, writes the
  // whole new output.
  void check_failed_run(std::ostream& report, InProcessSession& session, const Bytes& before,
                        const Whole& whole, const std::function<void()>& room_again,
                        bool must_tell) {
    const auto& tool = GetParam();
    const std::string said = session.run(tool.run);
    room_again();
    bool told = false;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("failed (0x") != std::string::npos || line.find('~') != std::string::npos)
        report << "shown: " << line << "\n";
      told |= line.starts_with("message ") &&
              line.find("there is no space left on the device") != std::string::npos;
    }
    // A replacement decided before the failure is completed when its set is next opened: what
    // the user finds then is what the run left.
    for (const auto& output : tool.outputs)
      if (fs::exists(files::replacement_record(network_folder() / (output + ".dbf"))))
        files::finish_replacement(network_folder() / (output + ".dbf"));
    const Bytes after = outputs();
    // A run that found room on a real disk says what a run with room says.
    if (!told && (must_tell || said != whole.said || after != whole.files))
      report << "the failure was not told:\n" << said;
    for (const auto& output : tool.outputs) {
      const auto now = of_output(after, output);
      const bool as_it_was = now == of_output(before, output);
      const bool new_and_whole = now == of_output(whole.files, output);
      if (!as_it_was && !new_and_whole && !now.empty() && !emptied(now) && !tool.result_field)
        report << output << " is neither as it was, nor whole and new, nor emptied, nor gone\n";
      // Each box that names the output says what is left of it, and that is so; a run that
      // changed it without writing the new one whole says it in some box.
      const std::pair<const char*, bool> left_states[] = {
          {"stays as it was", as_it_was}, {"is left empty", emptied(now)},
          {"is not there now", now.empty()}};
      bool told_what_is_left = false;
      std::istringstream boxes(said);
      for (std::string box; std::getline(boxes, box);) {
        if (!box.starts_with("message ") || !names_set(box, output))
          continue;
        for (const auto& [words, holds] : left_states) {
          if (box.find(words) == std::string::npos)
            continue;
          if (!holds)
            report << output << " is said to be \"" << words << "\", but it is not:\n" << said;
          told_what_is_left |= holds;
        }
      }
      if (told && !as_it_was && !new_and_whole && !told_what_is_left && !tool.result_field)
        report << "what is left of " << output << " is not told:\n" << said;
    }
    for (const auto& left : LeftBehind(network_folder(), tool.scratch_sets))
      report << "left behind: " << left << "\n";

    // A run that wrote its whole output and failed after it (its stamp) has nothing to mend.
    if (after == whole.files)
      return;
    const std::string again = session.run(tool.run);
    if (again.find("there is no space") != std::string::npos ||
        again.find("cannot be") != std::string::npos ||
        again.find("failed (0x") != std::string::npos)
      report << "the run with room again failed:\n" << again;
    if (outputs() != whole.files)
      report << "the run with room again did not write the whole new output\n";
  }

  // Whether `box` names the set `output` of the network folder: its path, or one of its files.
  static bool names_set(const std::string& box, const std::string& output) {
    for (const char after : {':', '.', ','})
      if (box.find("/" + output + after) != std::string::npos)
        return true;
    return false;
  }

  // Whether `files` are an output set without records: the route tools empty their sets at the
  // click that starts a route, before they compute it.
  static bool emptied(const Bytes& files) {
    for (const auto& [file, bytes] : files)
      if (fs::path(file).extension() == ".dbf")
        return bytes.size() >= 8 && bytes[4] == 0 && bytes[5] == 0 && bytes[6] == 0 &&
               bytes[7] == 0;
    return false;
  }

  // The whole new output of a run from the state `saved`, and what the run said; the folder is
  // then put back as it was.
  Whole whole_output(InProcessSession& session, const SavedFolder& saved,
                     const std::function<void()>& during = [] {}) {
    const fs::path kept = folder_.parent_path() / (folder_.filename().string() + ".whole");
    EXPECT_EQ(in_child([&](std::ostream& report) {
                during();
                const std::string said = session.run(GetParam().run);
                files::testing::write_error() = nullptr;
                for (const auto& left : LeftBehind(network_folder(), GetParam().scratch_sets))
                  report << "a whole run left behind: " << left << "\n";
                Bytes files = outputs();
                files[" said"] = said;
                write_files(kept, files);
              }),
              std::vector<std::string>{});
    Whole whole{read_files(kept), {}};
    whole.said = whole.files[" said"];
    whole.files.erase(" said");
    fs::remove(kept);
    restore(saved);
    return whole;
  }

  SavedFolder start(InProcessSession& session) {
    const auto& tool = GetParam();
    bool carried_out = false;
    const auto opened = session.run(std::string(open_network) + tool.ready, &carried_out);
    EXPECT_TRUE(carried_out) << opened;
    if (tool.earlier_output)
      session.run(tool.run);
    return save();
  }

  fs::path folder_;
  fs::path previous_;
};

// Each create, write, flush and rename of every file a run makes (the first and the last of
// each kind on each file) fails, the disk staying full from there on.
TEST_P(FullDiskTable, AFailingCallIsToldAndLeavesEachOutputWholeOrGone) {
  InProcessSession session;
  const auto saved = start(session);
  const Bytes before = outputs();

  // The whole new output, and the calls the run makes.
  const fs::path listing = folder_.parent_path() / (folder_.filename().string() + ".calls");
  std::ofstream list;
  const Whole whole = whole_output(session, saved, [&] {
    list.open(listing);
    files::testing::write_error() = [&](DiskCall call, const fs::path& file) {
      list << int(call) << " " << file.string() << std::endl;
      return 0;
    };
  });
  ASSERT_FALSE(whole.files.empty());
  std::vector<std::pair<DiskCall, std::string>> calls;
  {
    std::ifstream in(listing);
    for (int call; in >> call;) {
      std::string file;
      std::getline(in >> std::ws, file);
      calls.emplace_back(DiskCall(call), file);
    }
  }
  fs::remove(listing);

  std::vector<FailingCall> points;
  std::map<DiskCall, long> counted;
  std::map<std::pair<DiskCall, std::string>, std::pair<long, long>> first_and_last;
  for (const auto& [call, file] : calls) {
    const long index = counted[call]++;
    const auto [at, made] = first_and_last.try_emplace({call, file}, index, index);
    at->second.second = index;
  }
  std::set<std::pair<DiskCall, long>> taken;
  for (const auto& [key, indexes] : first_and_last)
    for (const long index : {indexes.first, indexes.second})
      if (taken.emplace(key.first, index).second)
        points.push_back({key.first, index, key.second});
  ASSERT_FALSE(points.empty());

  for (const auto& point : points) {
    SCOPED_TRACE(std::string(name_of(point.call)) + " " + std::to_string(point.index) + " (" +
                 point.file + ")");
    const auto problems = in_child([&](std::ostream& report) {
      // A disk out of room stays so; a rename that failed once may work the next time.
      files::testing::write_error() = [point, seen = 0L](DiskCall call,
                                                         const fs::path&) mutable {
        if (call != point.call)
          return 0;
        const long index = seen++;
        return index == point.index || (call != DiskCall::rename && index > point.index) ? ENOSPC
                                                                                         : 0;
      };
      check_failed_run(report, session, before, whole,
                       [] { files::testing::write_error() = nullptr; },
                       // A removal whose record cannot take its name removes the files one by
                       // one: the run may then have nothing to tell.
                       point.call != DiskCall::rename);
    });
    EXPECT_EQ(problems, std::vector<std::string>{});
    restore(saved);
  }
}

// The same on a real disk, a small file system over the work folder, out of bytes at a few
// sizes and out of files at every count a run needs.
TEST_P(FullDiskTable, ARealFullDiskOfBytesOrOfFilesIsToldAndLeavesEachOutputWholeOrGone) {
  SmallDisk disk(folder_, 64, 2000);
  if (!disk.mounted())
    GTEST_SKIP() << disk.why();
  fs::copy(SAMPLE_DATA, folder_ / "gothenburg");
  for (const char* data : GetParam().data)
    fs::copy(fs::path(SESSION_DATA) / data, folder_ / fs::path(data).filename());
  InProcessSession session;
  const auto saved = start(session);
  const Bytes before = outputs();
  const Whole whole = whole_output(session, saved);
  std::vector<std::pair<std::string, std::function<bool()>>> fills;
  for (const std::uintmax_t kilobytes : {0, 4, 8, 16, 32, 64})
    fills.emplace_back(std::to_string(kilobytes) + " KB free",
                       [&disk, kilobytes] { return disk.leave_free(kilobytes); });
  for (const std::uintmax_t inodes : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16})
    fills.emplace_back(std::to_string(inodes) + " files free",
                       [&disk, inodes] { return disk.leave_free_inodes(inodes); });
  for (const auto& [what, fill] : fills) {
    SCOPED_TRACE(what);
    const auto problems = in_child([&](std::ostream& report) {
      if (!fill()) {
        report << "the disk cannot be filled\n";
        return;
      }
      check_failed_run(
          report, session, before, whole, [&disk] { disk.empty_filler(); }, false);
    });
    EXPECT_EQ(problems, std::vector<std::string>{});
    restore(saved);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryToolThatWrites, FullDiskTable, ::testing::ValuesIn(writing_tools),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane::testing

/*
 * Gathers what the settings steps must tell the user, and keeps a backup copy of a settings file
 * before it is replaced. lines_ and copies_ each keep the order in which items first came and drop
 * repeats; take_text joins the lines and empties both. KeepOldSettings asks win::KeepBackupCopy
 * for a copy, offering the copies of an unfinished build as candidates. It records the outcome as
 * a line naming that copy.
 */
#include "network/state/settings_notes.h"

#include <algorithm>
#include <utility>

#include "win/backup_copy.h"
#include "win/file_system_object.h"

namespace corvane {

void SettingsNotes::add(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view what) {
  add(std::string(file) + ": [" + std::string(section) + "] \"" + std::string(key) + "\" " +
      std::string(what));
}

void SettingsNotes::add(std::string line) {
  // A loss is named once, however many steps come upon it.
  if (std::ranges::find(lines_, line) == lines_.end())
    lines_.push_back(std::move(line));
}

void SettingsNotes::name(std::string copy) {
  if (std::ranges::find(copies_, copy) == copies_.end())
    copies_.push_back(std::move(copy));
}

void SettingsNotes::add_naming(std::string line, std::string copy) {
  add(std::move(line));
  name(std::move(copy));
}

void SettingsNotes::add_naming(std::vector<std::string> lines,
                               const std::vector<std::string>& copies) {
  for (auto& line : lines)
    add(std::move(line));
  for (const auto& copy : copies)
    name(copy);
}

void SettingsNotes::add(const SettingsNotes& other) {
  add_naming(other.lines_, other.copies_);
}

// Lines are joined with "\n" and no trailing break, and both lists are cleared, so a second call
// gives "".
std::string SettingsNotes::take_text() {
  std::string text;
  for (const auto& line : lines_)
    text += (text.empty() ? "" : "\n") + line;
  lines_.clear();
  copies_.clear();
  return text;
}

bool KeepOldSettings(const std::string& file, const std::string& why, SettingsNotes& notes) {
  // With no earlier copies there are no candidates, so a new copy is always sought.
  EarlierCopies none;
  return KeepOldSettings(file, why, notes, none);
}

bool KeepOldSettings(const std::string& file, const std::string& why, SettingsNotes& notes,
                     EarlierCopies& earlier) {
  const win::FileSystemObject files;
  // A missing file needs no copy: only `why` is noted, and the write may go ahead.
  if (!files.FileExists(file)) {
    notes.add(why);
    return true;
  }
  auto candidates = earlier.named;
  // Named copies are offered before unnamed ones.
  candidates.insert(candidates.end(), earlier.unnamed.begin(), earlier.unnamed.end());
  const auto kept = win::KeepBackupCopy(file, candidates);
  // A reused copy that the build's record already names adds no line; the recorded line names it.
  if (kept.reused && std::ranges::find(earlier.named, kept.copy) != earlier.named.end())
    return true;
  if (kept.failure) {
    auto copy = kept.copy.empty() ? file + ".bak" : kept.copy;
    notes.add_naming(why + " The old file cannot be kept as " + copy + " (" + *kept.failure +
                         "), so it is not replaced. The network is built again when it is next "
                         "opened.",
                     copy);
    return false;
  }
  notes.add_naming(why + " The old file is kept as " + kept.copy + ".", kept.copy);
  // The copy moves out of `unnamed`, if it was there, and joins `named`, so the build's record
  // lists it.
  std::erase(earlier.unnamed, kept.copy);
  earlier.named.push_back(kept.copy);
  return true;
}

std::string ListedWithAnd(const std::vector<std::string>& items) {
  std::string text;
  // {"a","b","c"}: at i=1 ", " is added, at i=2 " and ", giving "a, b and c"; an empty list gives
  // "".
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0)
      text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

} // namespace corvane

#pragma once

// One section of a settings file as read once, and the readings every section's reader shares:
// a value's number, a list's count and rows, a link number, a speed or limit, each checked where
// it is read, with what cannot be used named in the notes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/state/settings_files.h"
#include "network/state/settings_notes.h"
#include "win/profile.h"

namespace corvane {

// The number a value holds: the whole value, less the blanks around it, is one number as the
// system writes it; nothing for anything else. A value is never read as the number it begins
// with: " 16,216" is no link 16, "24,85488" no 24 mph, "nan" or a word no stored 0.
std::optional<double> stored_number(std::string_view text);

// Whether `text`, a link number as the file holds it, is the number of one of `links`.
bool names_any_link(std::string_view text, const std::vector<std::int32_t>& links);

// `text` as a value gives it, with why a number written with a comma is none: the system writes
// its numbers with a point and never groups digits, so a comma is a hand edit whose meaning
// ("16,216": 16.216 or 16216?) is unsure.
std::string as_given(std::string_view text);

// One section of a settings file as read once, with the notes of what it holds that cannot be
// used and the count of entries left out.
struct SectionReader {
  const win::ProfileSnapshot& file;
  std::string_view file_name;
  std::string_view section;
  SettingsNotes& notes;
  std::int32_t& left_out;

  std::string value(std::string_view key) const {
    return file.read(section, key, settings::Missing);
  }
  bool has(std::string_view key) const { return value(key) != settings::Missing; }
  void note(std::string_view key, std::string_view what) const {
    notes.add(file_name, section, key, what);
  }
  void leave_out(std::string_view key, std::string_view what) const {
    note(key, what);
    ++left_out;
  }

  // The rows of a list to read, from 1: as many as `count_key` gives, within `capacity`, less
  // those missing (`entries` names them for the user: "closed roads").
  std::vector<std::int32_t> rows(std::string_view count_key, std::int32_t capacity,
                                 const std::function<std::string(std::int32_t)>& row_key,
                                 std::string_view entry, std::string_view entries) const;

  // The link number of `key`: a whole number 1 .. link_count, else the entry is left out.
  std::optional<std::int32_t> link(std::string_view key, std::int32_t link_count,
                                   std::string_view entry) const;

  // A speed or limit of `key`: a number from 0 to what single precision holds; nothing when the
  // value is missing or no such number, which `what_then` says what is done about.
  // A speed must be above 0: a road at 0 is a closed one, which is the closures' to say.
  std::optional<double> amount(std::string_view key, std::string_view kind,
                               std::string_view what_then, bool counts_as_left_out = true,
                               bool above_zero = false) const;
};

// The names `file` holds twice. Its first copy is read (and a rebuild writes it alone), so the
// second is named with what it held; a copy that says nothing else is named too, but loses
// nothing.
void note_repeats(const win::ProfileSnapshot& file, std::string_view file_name,
                  SettingsNotes& notes, std::int32_t& left_out);

// The damaged lines of `file` (a NUL, a control character): each is set aside, named with its
// number and what it holds, and the rest of the file is read.
void note_damaged_lines(const win::ProfileSnapshot& file, std::string_view file_name,
                        SettingsNotes& notes, std::int32_t& left_out);

// A section read only to change it: its notes are the opening's to tell, not the change's.
struct QuietSection {
  SettingsNotes notes;
  std::int32_t left_out = 0;
  SectionReader reader(const win::ProfileSnapshot& file, std::string_view section) {
    return {file, "", section, notes, left_out};
  }
};

} // namespace corvane

/*
 * Reads what the user typed. The entry is trimmed and a lone decimal comma becomes a point. Then
 * it is parsed as a whole number, read as a number followed by an optional unit word matched
 * case-blind against the unit's words, or narrowed to a float.
 */
#include "common/typed_number.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "com/numbers.h"
#include "network/state/trim_blanks.h"

namespace corvane {

namespace {

// The entry without the blanks around it, its one decimal comma written as the point.
std::string with_decimal_point(std::string_view entry) {
  std::string text = trim_blanks(entry);
  // A comma becomes a point only when there is one comma and no point: "1,5" becomes "1.5", while
  // "1,000.5" keeps its comma.
  if (std::ranges::count(text, ',') == 1 && text.find('.') == std::string::npos)
    std::ranges::replace(text, ',', '.');
  return text;
}

bool same_letters(std::string_view typed, std::string_view word) {
  return std::ranges::equal(typed, word, [](unsigned char a, unsigned char b) {
    return std::tolower(a) == std::tolower(b);
  });
}

bool names_unit(std::string_view typed, const EntryUnit& unit) {
  return std::ranges::any_of(unit.words,
                             [&](const std::string& word) { return same_letters(typed, word); });
}

} // namespace

std::optional<std::string> TypedNumberText(std::string_view entry) {
  std::string text = with_decimal_point(entry);
  if (!com::parse_number(text))
    return std::nullopt;
  return text;
}

TypedQuantity TypedInUnit(std::string_view entry, const EntryUnit& unit) {
  const std::string text = with_decimal_point(entry);
  const auto number = com::leading_value(text);
  if (!number || std::isinf(number->value))
    return {};
  const std::string after = trim_blanks(number->rest);
  // A rest that starts with a separator is a malformed number rather than a unit word, so the
  // empty result is returned.
  if (after.starts_with(',') || after.starts_with('.'))
    return {};
  if (!after.empty() && !names_unit(after, unit))
    return {.reading = TypedQuantity::Reading::other_word};
  // "-0" is the 0 the user means, not a negative number.
  return {.reading = TypedQuantity::Reading::number, .value = number->value + 0.0};
}

std::optional<float> TypedSingle(double typed) {
  const auto single = com::to_single(typed);
  // Refused when com::to_single gives nothing, when the result is infinite, or when a nonzero
  // entry shrinks to 0 as a float, as 1e-50 does.
  if (!single || std::isinf(*single) || (*single == 0 && typed != 0))
    return std::nullopt;
  return single;
}

} // namespace corvane

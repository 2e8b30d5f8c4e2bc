#include "common/typed_number.h"

#include <algorithm>
#include <cmath>

#include "com/numbers.h"
#include "network/state/trim_blanks.h"

namespace corvane {

namespace {

// The entry without the blanks around it, its one decimal comma written as the point.
std::string with_decimal_point(std::string_view entry) {
  std::string text = trim_blanks(entry);
  if (std::ranges::count(text, ',') == 1 && text.find('.') == std::string::npos)
    std::ranges::replace(text, ',', '.');
  return text;
}

} // namespace

std::optional<std::string> TypedNumberText(std::string_view entry) {
  std::string text = with_decimal_point(entry);
  if (!com::parse_number(text))
    return std::nullopt;
  return text;
}

std::optional<double> TypedNumber(std::string_view entry) {
  const auto text = TypedNumberText(entry);
  return text ? com::parse_number(*text) : std::nullopt;
}

std::optional<double> LeadingTypedNumber(std::string_view entry) {
  const std::string text = with_decimal_point(entry);
  const auto number = com::leading_value(text);
  if (!number || std::isinf(number->value))
    return std::nullopt;
  const std::string after = trim_blanks(number->rest);
  if (after.starts_with(',') || after.starts_with('.'))
    return std::nullopt;
  return number->value;
}

std::optional<float> TypedSingle(double typed) {
  const auto single = com::to_single(typed);
  if (!single || std::isinf(*single) || (*single == 0 && typed != 0))
    return std::nullopt;
  return single;
}

} // namespace corvane

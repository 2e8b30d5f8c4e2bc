/*
 * Keeps a number within a range for the progress bar and the slider, and restores the design range
 * and value when the form unloads. Each setter checks its input before changing anything and
 * throws Error("Invalid property value") when it fails. SetValue calls value_changed only on a
 * real change: ProgressBar then reports progress to the User while its form is shown, and Slider
 * raises Change. A Slider also takes a Click and a Set with a whole number from a user's gesture.
 */
#include "forms/ranges.h"

#include <algorithm>

#include "forms/form.h"
#include "forms/user.h"
#include "whole_number.h"

namespace forms {

namespace {
// Strict: equal bounds throw, so min 5 and max 5 is refused.
template <class T> void check_range(T min, T max) {
  if (!(min < max))
    throw Error("Invalid property value");
}
// Both bounds are allowed: with 0..10, both 0 and 10 pass.
template <class T> void check_inside(T value, T min, T max) {
  if (value < min || value > max)
    throw Error("Invalid property value");
}
} // namespace

// A range whose value lies outside its bounds throws from the constructor.
template <class T>
RangeControl<T>::RangeControl(Container& parent, Id id, T min, T max, T value, Look look)
    : Control(parent, std::move(id), look), min_(min), max_(max), value_(value), design_min_(min),
      design_max_(max), design_value_(value) {
  check_range(min, max);
  check_inside(value, min, max);
}

template <class T> T RangeControl<T>::Min() const {
  touch();
  return min_;
}
template <class T> T RangeControl<T>::Max() const {
  touch();
  return max_;
}
// With 0..10 and value 2, SetMin(5) moves the value to 5 and fires value_changed; SetMin(10)
// throws, since the minimum must stay below 10.
template <class T> void RangeControl<T>::SetMin(T min) {
  touch();
  check_range(min, max_);
  min_ = min;
  SetValue(std::max(value_, min_));
}
// With 0..10 and value 8, SetMax(6) moves the value to 6; a value already inside stays and fires
// nothing.
template <class T> void RangeControl<T>::SetMax(T max) {
  touch();
  check_range(min_, max);
  max_ = max;
  SetValue(std::min(value_, max_));
}
template <class T> T RangeControl<T>::Value() const {
  touch();
  return value_;
}
template <class T> void RangeControl<T>::SetValue(T value) {
  touch();
  check_inside(value, min_, max_);
  // Setting the current value raises no change.
  if (value == value_)
    return;
  value_ = value;
  value_changed();
}
// Resets directly, without value_changed, so an unload fires no Change or progress.
template <class T> void RangeControl<T>::restore_state() {
  min_ = design_min_;
  max_ = design_max_;
  value_ = design_value_;
}

template <class T> void RangeControl<T>::appear(Appearance& out) const {
  out.value = value_;
  out.min = min_;
  out.max = max_;
}

template class RangeControl<double>;
template class RangeControl<int>;

// The bar starts at its minimum.
ProgressBar::ProgressBar(Container& parent, Id id, double min, double max, Look look)
    : RangeControl(parent, std::move(id), min, max, min, look) {}

void ProgressBar::value_changed() {
  auto& form = OwnerForm();
  if (!form.Showing())
    return;
  // Reported relative to the minimum: 20..120 at 70 gives value 50 of 100.
  if (auto user = current_user())
    user->ProgressChanged(form, {.value = Value() - Min(), .of = Max() - Min()});
}

void ProgressBar::appear(Appearance& out) const {
  RangeControl::appear(out);
  out.kind = "progress";
}

Slider::Slider(Container& parent, Id id, int min, int max, int value, Look look)
    : RangeControl(parent, std::move(id), min, max, value, look) {}

std::string Slider::perform(const UserAction& action) {
  if (action.gesture == Gesture::Click) {
    raise(Click);
    return {};
  }
  if (action.gesture != Gesture::Set)
    return refusal(action);
  const auto value = whole_number(action.value);
  // The range is checked here so that a bad value comes back as a problem text rather than as
  // SetValue's exception.
  if (!value || *value < Min() || *value > Max())
    return "cannot be set to \"" + action.value + "\" (a whole number " + std::to_string(Min()) +
           ".." + std::to_string(Max()) + ")";
  SetValue(*value);
  return {};
}

void Slider::appear(Appearance& out) const {
  RangeControl::appear(out);
  out.kind = "slider";
}

} // namespace forms

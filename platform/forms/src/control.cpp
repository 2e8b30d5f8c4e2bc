/*
 * Implements the behaviour shared by every control: joining its container and form, property
 * access, gesture dispatch and reset to design. Each control adds itself to its parent's children
 * and to the owning form's control list when built, and removes itself from both when destroyed,
 * so both lists hold only live controls. Each property getter and setter first calls touch(),
 * which loads the owning form if it is not loaded yet. Perform checks visibility, enabled state
 * and the container before passing a gesture to the subclass's perform, turns ordinary exceptions
 * into a problem text and lets Refused through to the form.
 */
#include "forms/control.h"

#include <algorithm>

#include "forms/form.h"
#include "forms/refused.h"
#include "whole_number.h"

namespace forms {

std::string_view name_of(Gesture gesture) {
  switch (gesture) {
  case Gesture::Set:
    return "set";
  case Gesture::Select:
    return "select";
  case Gesture::Check:
    return "check";
  case Gesture::Click:
    return "click";
  case Gesture::DoubleClick:
    return "dblclick";
  case Gesture::Key:
    return "key";
  case Gesture::Hover:
    return "hover";
  }
  // Reached only for a value outside the listed gestures.
  return "?";
}

// The constructor keeps the look twice: look_ changes at run time, while design_ stays fixed for
// RestoreDesign.
Control::Control(Container& parent, Id id, Look look)
    : parent_(parent), name_(std::move(id.name)), index_(id.index), look_(look), design_(look) {
  parent_.children_.push_back(this);
  OwnerForm().adopt(this);
}

Control::~Control() {
  std::erase(parent_.children_, this);
  OwnerForm().forget(this);
}

// Reaching the form through the parent means the first property access on any control can run
// Form_Load.
void Control::touch() const {
  parent_.OwnerForm().touch();
}

bool Control::Enabled() const {
  touch();
  return look_.Enabled;
}
void Control::SetEnabled(bool enabled) {
  touch();
  look_.Enabled = enabled;
}
bool Control::Visible() const {
  touch();
  return look_.Visible;
}
void Control::SetVisible(bool visible) {
  touch();
  look_.Visible = visible;
}
Color Control::BackColor() const {
  touch();
  return look_.BackColor;
}
void Control::SetBackColor(Color color) {
  touch();
  look_.BackColor = color;
}
Color Control::ForeColor() const {
  touch();
  return look_.ForeColor;
}
void Control::SetForeColor(Color color) {
  touch();
  look_.ForeColor = color;
}
int Control::Left() const {
  touch();
  return look_.Left;
}
int Control::Top() const {
  touch();
  return look_.Top;
}
int Control::Width() const {
  touch();
  return look_.Width;
}
int Control::Height() const {
  touch();
  return look_.Height;
}
void Control::Move(int left, int top, int width, int height) {
  touch();
  look_.Left = left;
  look_.Top = top;
  look_.Width = width;
  look_.Height = height;
}

// Unlike the property getters, this does not call touch(), so asking it never loads the form.
bool Control::Reachable() const {
  return look_.Enabled && look_.Visible && parent_.Reachable();
}

void Control::SetFocus() {
  touch();
  OwnerForm().focus(*this);
}

std::string Control::FullName() const {
  // Index 2 on "Picture1" gives "Picture1(2)"; index -1, a control outside an array, gives just
  // "Picture1".
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

// Fills the fields common to every control, then lets the subclass add its own through appear();
// no touch(), so describing a control never loads its form.
Appearance Control::Appear() const {
  Appearance out;
  out.enabled = look_.Enabled;
  out.visible = look_.Visible;
  appear(out);
  return out;
}

// An empty result means the gesture was taken; otherwise the text names the control, e.g. "Check1
// is disabled". The checks run in order: visible, then enabled, then the container.
std::string Control::Perform(const UserAction& action) {
  const std::string who = FullName();
  if (!look_.Visible)
    return who + " is not visible";
  if (!look_.Enabled)
    return who + " is disabled";
  if (!parent_.Reachable())
    return who + " is inside a disabled or hidden container";
  try {
    // Hover is answered here for every kind of control and never reaches the subclass's perform;
    // with no MouseMove handler it still succeeds.
    if (action.gesture == Gesture::Hover) {
      if (MouseMove)
        MouseMove(0, 0, 0, 0);
      return {};
    }
    const auto problem = perform(action);
    // An empty problem stays empty, so the name is added only to a real problem.
    return problem.empty() ? problem : who + " " + problem;
  } catch (const Refused&) {
    // The form as a whole answers a refusal (Form::Perform).
    throw;
  } catch (const std::exception& failure) {
    // A failing setter in a handler becomes, for instance, "Slider1 set failed: Invalid property
    // value".
    return who + " " + std::string(name_of(action.gesture)) + " failed: " + failure.what();
  }
}

// The base refuses every gesture; a subclass overrides this for the gestures it takes.
std::string Control::perform(const UserAction& action) {
  return refusal(action);
}

std::string Control::refusal(const UserAction& action) const {
  return "does not take \"" + std::string(name_of(action.gesture)) + "\"";
}

// The look is reset before restore_state, which resets the subclass's own state such as a caption
// or a range.
void Control::RestoreDesign() {
  look_ = design_;
  restore_state();
}

CaptionedControl::CaptionedControl(Container& parent, Id id, std::string caption, Look look)
    : Control(parent, std::move(id), look), caption_(caption), design_caption_(std::move(caption)) {
}

std::string CaptionedControl::Caption() const {
  touch();
  return caption_;
}
void CaptionedControl::SetCaption(std::string caption) {
  touch();
  caption_ = std::move(caption);
}
void CaptionedControl::restore_state() {
  caption_ = design_caption_;
}
void CaptionedControl::appear(Appearance& out) const {
  out.caption = caption_;
}

// Key "65" raises KeyDown(65), KeyPress(65) and KeyUp(65); "16" raises no KeyPress, since it types
// nothing. KeyUp always gets the original code.
std::string KeyEvents::press_key(std::string_view key_code) {
  const auto number = whole_number(key_code);
  if (!number || *number < 1 || *number > 255)
    return "cannot take the key \"" + std::string(key_code) + "\" (a key code 1..255)";
  const int code = *number;
  int down = code;
  if (KeyDown)
    KeyDown(down, 0);
  // Enter, Esc, Backspace and the printable keys type a character.
  const bool types = code == 8 || code == 13 || code == 27 || (code >= 32 && code <= 126);
  // A KeyDown handler that sets the code to 0 swallows the KeyPress, but not the KeyUp.
  if (down != 0 && types && KeyPress) {
    int ascii = code;
    KeyPress(ascii);
  }
  int up = code;
  if (KeyUp)
    KeyUp(up, 0);
  return {};
}

} // namespace forms

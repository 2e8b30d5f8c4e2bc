/*
 * Runs a form's life: loading on first touch, modeless and modal showing, unloading back to the
 * design look, and routing a user's gesture by control name to its control. Controls register
 * through adopt and forget, so controls_ holds live controls in creation order, and focused_ is
 * cleared when its control goes or the form stops showing. A modal show pushes the form onto the
 * process-wide stack from corvane_forms_screen, hands it to the User inside a UserWait, and leaves
 * it not visible in every case. Gestures and frame closes run inside a GestureWork; Refused ends
 * in leave_refused, while other failures come back as a message.
 */
#include "forms/form.h"

#include <algorithm>

#include "forms/lists.h"
#include "forms/refused.h"
#include "forms/user.h"
#include "screen.h"
#include "user_wait_scope.h"
#include "whole_number.h"

namespace forms {

namespace {
// Runs a cleanup when a scope is left, also by an exception.
template <class F> struct OnExit {
  F cleanup;
  ~OnExit() { cleanup(); }
};
template <class F> OnExit(F) -> OnExit<F>;

// "Picture1(2)" -> ("Picture1", 2); "Combo1" -> ("Combo1", -1); false when malformed.
bool split_control_name(std::string_view text, std::string_view& name, int& index) {
  index = -1;
  name = text;
  const auto open = text.find('(');
  if (open == std::string_view::npos)
    return !text.empty();
  if (open == 0 || text.back() != ')')
    return false;
  name = text.substr(0, open);
  // The length skips both parentheses: "Picture1(2)" has size 11 and '(' at 8, giving the
  // 1-character "2".
  const auto number = whole_number(text.substr(open + 1, text.size() - open - 2));
  if (!number || *number < 0)
    return false;
  index = *number;
  return true;
}
} // namespace

namespace {
// Depth-first: each container's controls follow it directly, one level deeper; controls directly
// on the form are at depth 1.
void describe_children(const Container& container, int depth, std::vector<ControlView>& out) {
  for (const Control* control : container.Children()) {
    out.push_back({depth, control->FullName(), control->Appear()});
    if (const auto* inner = dynamic_cast<const Container*>(control))
      describe_children(*inner, depth + 1, out);
  }
}
} // namespace

std::vector<ControlView> Form::DescribeControls() const {
  std::vector<ControlView> out;
  describe_children(*this, 1, out);
  return out;
}

// Empty while the form is unloaded or has no problem list; reads the list's items without touch(),
// so it never loads the form.
std::vector<std::string> Form::ListedProblems() const {
  if (!problem_list_ || !loaded_)
    return {};
  return problem_list_->Appear().items;
}

Form::Form(std::string name, FormLook look)
    : name_(std::move(name)), look_(look), design_(std::move(look)) {}

// Keeps the shared modal stack free of a destroyed form.
Form::~Form() {
  std::erase(corvane_forms_screen()->modal_forms, this);
}

void Form::adopt(Control* control) {
  controls_.push_back(control);
}
void Form::forget(Control* control) {
  std::erase(controls_, control);
  if (focused_ == control)
    focused_ = nullptr;
}

// touch() is const so that getters can call it, yet loading changes the form.
void Form::touch() const {
  const_cast<Form*>(this)->Load();
}

// loaded_ is set before Form_Load runs, so property reads inside Form_Load do not load again. If
// Form_Load throws, loaded_ stays true and OnExit still clears loading_.
void Form::Load() {
  if (loaded_ || loading_)
    return;
  loading_ = true;
  loaded_ = true;
  OnExit done{[this] { loading_ = false; }};
  Form_Load();
}

// Showing modally a form that is already visible throws; showing it modelessly again does nothing.
void Form::Show(ShowMode mode) {
  Load();
  if (mode == ShowMode::Modal) {
    if (visible_)
      throw Error("Form already displayed; can't show modally");
    show_modal();
    return;
  }
  if (visible_)
    return;
  visible_ = true;
  if (auto user = current_user())
    user->FormShown(*this, false);
  activate();
}

void Form::show_modal() {
  auto& stack = corvane_forms_screen()->modal_forms;
  const auto user = current_user();
  visible_ = true;
  stack.push_back(this);
  {
    OnExit leave{[this, &stack] {
      std::erase(stack, this);
      // Nothing may hang: a close the form refused still ends the modal show.
      stop_showing();
    }};
    if (user)
      user->FormShown(*this, true);
    activate();
    // Form_Activate may already have hidden or unloaded the form, and then WorkModal is skipped.
    // wait.end() may throw the listener's failure; OnExit still pops the form.
    if (visible_ && user) {
      UserWait wait;
      user->WorkModal(*this);
      wait.end();
    }
    // A form the user left visible is unloaded as by its frame, with FormControlMenu as the mode.
    if (visible_)
      close_by_frame();
  }
  // After the modal show, the form now on top of the stack, if visible, gets Form_Activate again.
  if (!stack.empty() && stack.back()->Visible())
    stack.back()->activate();
}

// The form's own answer first; a form whose answer fails as well, or that refuses to unload, is
// no longer shown all the same: a refused gesture never keeps a modal show waiting.
void Form::leave_refused() {
  // If Form_Refused itself throws, that failure is dropped and the form is only hidden.
  try {
    Form_Refused();
  } catch (const std::exception&) {
    stop_showing();
  }
}

// As the frame's close would, which every dialog takes for its Cancel: no choice was made.
void Form::Form_Refused() {
  // unload answers false when Form_QueryUnload or Form_Unload cancels; the form then stays loaded
  // but is hidden.
  if (!unload(FormControlMenu))
    stop_showing();
}

void Form::activate() {
  Form_Activate();
}

void Form::Hide() {
  stop_showing();
}

// Hides without unloading: the form keeps its state and is not told of it.
void Form::stop_showing() {
  visible_ = false;
  focused_ = nullptr;
}

// Throws for an unreachable control; giving focus to the control that already has it tells the
// user nothing.
void Form::focus(Control& control) {
  if (!control.Reachable())
    throw Error("Invalid procedure call: " + control.FullName() +
                " cannot take the focus while it or its form is hidden or disabled");
  if (focused_ == &control)
    return;
  focused_ = &control;
  if (auto user = current_user())
    user->FocusChanged(*this);
}

std::string Form::FocusedControl() const {
  return focused_ ? focused_->FullName() : std::string();
}

bool Form::Unload() {
  return unload(FormCode);
}

// An unloaded form unloads without events. A nonzero cancel from either handler keeps the form as
// it was. On success the next touch() loads the form again, so Form_Load runs once more.
bool Form::unload(int mode) {
  if (!loaded_)
    return true;
  int cancel = 0;
  Form_QueryUnload(cancel, mode);
  if (cancel != 0)
    return false;
  Form_Unload(cancel);
  if (cancel != 0)
    return false;
  stop_showing();
  loaded_ = false;
  look_ = design_;
  look_enabled_ = true;
  for (Control* control : controls_)
    control->RestoreDesign();
  return true;
}

// The user hears of the close before the unload events run; a form that is not visible is left
// alone.
void Form::close_by_frame() {
  if (!visible_)
    return;
  if (auto user = current_user())
    user->FormClosedByFrame(*this);
  unload(FormControlMenu);
}

std::string Form::CloseByFrame() {
  try {
    const GestureWork work;
    close_by_frame();
    return {};
  } catch (const Refused&) {
    leave_refused();
    return {};
  } catch (const std::exception& failure) {
    // A refusal is answered by the form and reports nothing; any other failure comes back as text.
    return name_ + " failed to close: " + failure.what();
  }
}

std::string Form::Caption() const {
  touch();
  return look_.Caption;
}
void Form::SetCaption(std::string caption) {
  touch();
  look_.Caption = std::move(caption);
}
bool Form::Enabled() const {
  touch();
  return look_enabled_;
}
void Form::SetEnabled(bool enabled) {
  touch();
  look_enabled_ = enabled;
}
int Form::Left() const {
  touch();
  return look_.Left;
}
int Form::Top() const {
  touch();
  return look_.Top;
}
int Form::Width() const {
  touch();
  return look_.Width;
}
int Form::Height() const {
  touch();
  return look_.Height;
}
void Form::Move(int left, int top, int width, int height) {
  touch();
  look_.Left = left;
  look_.Top = top;
  look_.Width = width;
  look_.Height = height;
}

Pointer Form::MousePointer() const {
  touch();
  return look_.MousePointer;
}
// The user is told only of a real change on a visible form.
void Form::SetMousePointer(Pointer pointer) {
  touch();
  if (look_.MousePointer == pointer)
    return;
  look_.MousePointer = pointer;
  if (!visible_)
    return;
  if (auto user = current_user())
    user->PointerChanged(*this);
}

std::string name_of(Pointer pointer) {
  switch (pointer) {
  case Pointer::Default:
    return "default";
  case Pointer::Arrow:
    return "arrow";
  case Pointer::Cross:
    return "cross";
  case Pointer::IBeam:
    return "i-beam";
  case Pointer::Icon:
    return "icon";
  case Pointer::Size:
    return "size";
  case Pointer::SizeNESW:
    return "size-nesw";
  case Pointer::SizeNS:
    return "size-ns";
  case Pointer::SizeNWSE:
    return "size-nwse";
  case Pointer::SizeWE:
    return "size-we";
  case Pointer::UpArrow:
    return "up-arrow";
  case Pointer::Hourglass:
    return "hourglass";
  case Pointer::NoDrop:
    return "no-drop";
  case Pointer::ArrowHourglass:
    return "arrow-hourglass";
  case Pointer::ArrowQuestion:
    return "arrow-question";
  case Pointer::SizeAll:
    return "size-all";
  case Pointer::Custom:
    return "custom";
  }
  // Values outside the named pointers are shown as their number.
  return std::to_string(static_cast<int>(pointer));
}

// Matches the exact name, case included, and the index; index -1 finds a control outside an array.
Control* Form::FindControl(std::string_view name, int index) const {
  const auto found = std::ranges::find_if(controls_, [&](const Control* control) {
    return control->Name() == name && control->Index() == index;
  });
  return found == controls_.end() ? nullptr : *found;
}

// GestureWork tells the listener that the program works while the form's code runs; a refusal
// gives an empty result, as if the gesture had been taken.
std::string Form::Perform(std::string_view control, const UserAction& action) {
  try {
    const GestureWork work;
    return perform(control, action);
  } catch (const Refused&) {
    leave_refused();
    return {};
  } catch (const std::exception& failure) {
    return "failed: " + std::string(failure.what());
  }
}

std::string Form::perform(std::string_view control, const UserAction& action) {
  if (!visible_)
    return "the form is not shown";
  if (!look_enabled_)
    return "the form is disabled";
  // Hovering over the form itself is handled before any control lookup, so a control with the
  // form's name cannot receive a hover.
  if (control == name_ && action.gesture == Gesture::Hover) {
    try {
      Form_MouseMove(0, 0, 0, 0);
      return {};
    } catch (const std::exception& failure) {
      return "hover failed: " + std::string(failure.what());
    }
  }
  std::string_view name;
  int index = -1;
  Control* target = split_control_name(control, name, index) ? FindControl(name, index) : nullptr;
  // For example "no control Text9 (controls: Combo1, Picture1(2))".
  if (!target) {
    std::string known;
    for (const Control* c : controls_)
      known += (known.empty() ? "" : ", ") + c->FullName();
    return "no control " + std::string(control) + " (controls: " + known + ")";
  }
  return target->Perform(action);
}

} // namespace forms

/*
 * Drives forms as a person would, through a scripted user that is told what to do when a named
 * form is shown and that records what it sees: shows, closes, pointer changes and focus moves.
 * OptionsForm from sample_forms records its events, so tests check the order of Load, Activate,
 * QueryUnload and Unload as well as the form's state. Perform reports a refused gesture as a
 * problem string, empty on success, instead of throwing. Smaller forms here cover nested modal
 * shows, mouse-move handlers, refused gestures and problem lists.
 */
#include <gtest/gtest.h>

#include "forms/testing/scripted_user.h"
#include "sample_forms.h"

namespace {

using forms::Gesture;
using forms::UserAction;
using Strings = std::vector<std::string>;

// Fails the test when the gesture is refused, naming the control. A fatal assertion in a helper
// returns only from the helper, so the caller keeps running.
void perform(forms::IForm& form, std::string_view control, Gesture gesture,
             std::string value = "") {
  const auto problem = form.Perform(control, UserAction{gesture, std::move(value)});
  ASSERT_EQ(problem, "") << control;
}

TEST(FormTest, ModalShowHandsTheFormToTheUserAndReturnsOnceItIsUnloaded) {
  forms::testing::ScopedUser person;
  OptionsForm form;
  form.Text1.SetText("caller's text"); // the first touch loads the form before the change
  EXPECT_EQ(form.events, Strings{"Load"});

  bool worked = false;
  // The handler runs while the form is shown modally. Show returns only after the form is
  // unloaded, so the checks after it see the result of the clicks.
  person->expect("OptionsForm", [&](forms::IForm& shown) {
    worked = true;
    EXPECT_EQ(shown.ShownCaption(), "Route Options");
    EXPECT_EQ(form.Text1.Text(), "caller's text");
    perform(shown, "Combo1", Gesture::Select, "places");
    perform(shown, "OptFast", Gesture::Click);
    perform(shown, "CmdOk", Gesture::Click);
    EXPECT_FALSE(shown.Showing());
  });
  form.Show(forms::ShowMode::Modal);

  EXPECT_TRUE(worked);
  EXPECT_EQ(form.chosen, "fast");
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Loaded());
  // The OK path and a direct Unload both record QueryUnload 1; a form that the frame closes
  // records QueryUnload 0, as in the next tests.
  EXPECT_EQ(form.events, (Strings{"Load", "Activate", "QueryUnload 1", "Unload"}));
  EXPECT_EQ(person->seen, Strings{"modal OptionsForm"});
}

TEST(FormTest, UnloadBringsBackTheDesignAndTheNextTouchLoadsAgain) {
  OptionsForm form;
  form.SetCaption("Distance Units");
  form.Combo1.AddItem("extra");
  form.Combo1.SetListIndex(2);
  form.OptFast.SetValue(true);
  form.Text1.SetText("typed");
  form.CmdOk.SetEnabled(false);
  form.CmdOk.SetCaption("&Go");
  form.OptFast.SetCaption("Quickest");
  ASSERT_TRUE(form.Unload());

  EXPECT_EQ(form.Caption(), "Route Options");
  // The added item and the chosen index are dropped: the design's two items come back with nothing
  // selected.
  EXPECT_EQ(form.Combo1.ListCount(), 2);
  EXPECT_EQ(form.Combo1.ListIndex(), -1);
  EXPECT_EQ(form.Combo1.Text(), "");
  EXPECT_TRUE(form.OptShort.Value());
  EXPECT_FALSE(form.OptFast.Value());
  EXPECT_EQ(form.Text1.Text(), "");
  EXPECT_TRUE(form.CmdOk.Enabled());
  EXPECT_EQ(form.CmdOk.Caption(), "&OK");
  EXPECT_EQ(form.OptFast.Caption(), "Fastest");
  // The last Load comes from touching the form again after its unload.
  EXPECT_EQ(form.events, (Strings{"Load", "QueryUnload 1", "Unload", "Load"}));
}

TEST(FormTest, AFormTheUserLeavesOpenIsClosedByItsFrame) {
  forms::testing::ScopedUser person;
  OptionsForm form;
  form.Show(forms::ShowMode::Modal);
  EXPECT_EQ(form.events, (Strings{"Load", "Activate", "QueryUnload 0", "Unload"}));
  EXPECT_EQ(person->seen, (Strings{"modal OptionsForm", "closed OptionsForm"}));
  EXPECT_FALSE(form.Loaded());
}

TEST(FormTest, AModalShowEndsEvenWhenTheFormRefusesToClose) {
  forms::testing::ScopedUser person;
  OptionsForm form;
  form.refuse_close = 1;
  form.Show(forms::ShowMode::Modal);
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(form.Loaded());
  EXPECT_EQ(person->seen, (Strings{"modal OptionsForm", "closed OptionsForm"}));
}

TEST(FormTest, ThePersonSeesThePointerChangeOnlyOverAVisibleForm) {
  forms::testing::ScopedUser person;
  OptionsForm form;
  form.SetMousePointer(forms::Pointer::Cross); // not shown yet: nobody sees it
  form.Show(forms::ShowMode::Modeless);
  form.SetMousePointer(forms::Pointer::Hourglass);
  form.SetMousePointer(forms::Pointer::Hourglass); // no change
  // A pointer value outside the named ones is reported by its number.
  form.SetMousePointer(static_cast<forms::Pointer>(42));
  form.SetMousePointer(forms::Pointer::Default);
  // Nothing is reported before the form shows, and setting the same pointer twice reports it once.
  EXPECT_EQ(person->seen, (Strings{"modeless OptionsForm", "pointer OptionsForm hourglass",
                                   "pointer OptionsForm 42", "pointer OptionsForm default"}));
  // The pointer is part of the design that an unload brings back.
  form.SetMousePointer(forms::Pointer::ArrowHourglass);
  EXPECT_EQ(form.ShownPointer(), forms::Pointer::ArrowHourglass);
  form.Unload();
  EXPECT_EQ(form.MousePointer(), forms::Pointer::Default);
}

TEST(FormTest, TheFormKeepsTheControlItsCodeGaveTheFocusWhileItIsShown) {
  forms::testing::ScopedUser person;
  OptionsForm form;
  EXPECT_THROW(form.Text1.SetFocus(), forms::Error) << "a form not shown takes no focus";
  form.Show(forms::ShowMode::Modeless);
  form.Text1.SetFocus();
  form.Text1.SetFocus(); // no change
  form.Combo1.SetFocus();
  EXPECT_EQ(form.ActiveControl(), &form.Combo1);
  EXPECT_EQ(form.FocusedControl(), "Combo1");
  form.CmdOk.SetEnabled(false);
  EXPECT_THROW(form.CmdOk.SetFocus(), forms::Error);
  EXPECT_EQ(form.FocusedControl(), "Combo1") << "a refused focus leaves it where it was";
  EXPECT_EQ(person->seen, (Strings{"modeless OptionsForm", "focus OptionsForm Text1",
                                   "focus OptionsForm Combo1"}));
  // A form shown again starts without a focus, so its next SetFocus is seen again.
  form.Hide();
  EXPECT_EQ(form.ActiveControl(), nullptr);
  form.Show(forms::ShowMode::Modeless);
  form.Combo1.SetFocus();
  EXPECT_EQ(person->seen.back(), "focus OptionsForm Combo1");
  ASSERT_TRUE(form.Unload());
  // Unloading clears the focused control's name as well.
  EXPECT_EQ(form.FocusedControl(), "");
}

TEST(FormTest, AModalShowOfAShownFormIsAnError) {
  OptionsForm form;
  form.Show(forms::ShowMode::Modeless);
  EXPECT_TRUE(form.Visible());
  EXPECT_THROW(form.Show(forms::ShowMode::Modal), forms::Error);
}

TEST(FormTest, WithoutAUserAModalFormClosesAtOnce) {
  OptionsForm form;
  form.Show(forms::ShowMode::Modal);
  EXPECT_EQ(form.events, (Strings{"Load", "Activate", "QueryUnload 0", "Unload"}));
}

// A form that opens another one modally from a button, as a list dialog opens its picker.
class OuterForm : public forms::Form {
public:
  OuterForm() : Form("OuterForm", {.Caption = "Outer"}) {
    // The click shows the inner form modally from within the outer form's own modal show, so the
    // scripted user's next expectation serves the inner form.
    CmdOpen.Click = [this] { inner.Show(forms::ShowMode::Modal); };
  }
  void Form_Activate() override { ++activations; }
  forms::CommandButton CmdOpen{*this, "CmdOpen", "&Open"};
  OptionsForm inner;
  int activations = 0;
};

TEST(FormTest, ANestedModalFormReactivatesTheFormBelowWhenItCloses) {
  forms::testing::ScopedUser person;
  OuterForm outer;
  person->expect("OuterForm",
                 [](forms::IForm& shown) { perform(shown, "CmdOpen", Gesture::Click); });
  person->expect<OptionsForm>("OptionsForm", [](OptionsForm& inner) { inner.CmdCancel.Click(); });
  outer.Show(forms::ShowMode::Modal);
  // Activate runs once when the outer form shows and again when the inner one closes on Cancel.
  EXPECT_EQ(outer.activations, 2);
  EXPECT_EQ(person->pending(), 0u);
  // The inner form unloads through its own Cancel, so only the outer one, left open by its
  // handler, is closed by the frame.
  EXPECT_EQ(person->seen, (Strings{"modal OuterForm", "modal OptionsForm", "closed OuterForm"}));
}

TEST(FormTest, PerformRefusesWhatAPersonCannotDo) {
  OptionsForm form;
  form.Show(forms::ShowMode::Modeless);
  form.CmdOk.SetEnabled(false);
  form.Frame2.SetVisible(false);
  struct Case {
    std::string control;
    UserAction action;
    std::string problem;
  };
  // Controls are listed in design order, and an indexed name such as CmdOk(1) matches none of
  // them. Hiding Frame2 blocks RadMi inside it, and a drop-down list takes only Select. #2 lies
  // outside a list of two items, and a key must be a code from 1 to 255.
  const std::vector<Case> cases = {
      {"CmdNone",
       {Gesture::Click, ""},
       "no control CmdNone (controls: Frame1, OptShort, OptFast, Frame2, RadKm, RadMi, Combo1, "
       "Text1, CmdOk, CmdCancel)"},
      {"CmdOk(1)",
       {Gesture::Click, ""},
       "no control CmdOk(1) (controls: Frame1, OptShort, OptFast, Frame2, RadKm, RadMi, Combo1, "
       "Text1, CmdOk, CmdCancel)"},
      {"CmdOk", {Gesture::Click, ""}, "CmdOk is disabled"},
      {"RadMi", {Gesture::Click, ""}, "RadMi is inside a disabled or hidden container"},
      {"Combo1", {Gesture::Set, "x"}, "Combo1 is a drop-down list: select one of its items"},
      {"Combo1",
       {Gesture::Select, "lakes"},
       "Combo1 has no item \"lakes\" (items: \"roads\", \"places\")"},
      {"Combo1", {Gesture::Select, "#2"}, "Combo1 has no item #2 (2 items)"},
      {"CmdCancel", {Gesture::Check, "1"}, "CmdCancel does not take \"check\""},
      {"Text1", {Gesture::Key, "enter"}, "Text1 cannot take the key \"enter\" (a key code 1..255)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(form.Perform(c.control, c.action), c.problem) << c.control;

  form.Hide();
  EXPECT_EQ(form.Perform("CmdCancel", {Gesture::Click, ""}), "the form is not shown");
}

// A dialog that enables OK only once the mouse passed over it with a number typed.
class LimitForm : public forms::Form {
public:
  LimitForm() : Form("LimitForm", {.Caption = "Enter Link Limit (length)"}) {
    // Text1's mouse moves are forwarded to the form's own handler, so hovering either one
    // re-evaluates OK.
    Text1.MouseMove = [this](int, int, float, float) { Form_MouseMove(0, 0, 0, 0); };
  }
  forms::TextBox Text1{*this, "Text1"};
  forms::CommandButton CmdOk{*this, "CmdOk", "&OK", {.Enabled = false}};

protected:
  // OK is enabled exactly when Text1 holds text, and this is checked only on a mouse move, not
  // when the text is set.
  void Form_MouseMove(int, int, float, float) override { CmdOk.SetEnabled(!Text1.Text().empty()); }
};

TEST(FormTest, AHoverMovesTheMouseOverAControlOrTheFormItself) {
  LimitForm form;
  form.Show(forms::ShowMode::Modeless);
  EXPECT_EQ(form.Perform("Text1", {Gesture::Set, "0.5"}), "");
  EXPECT_EQ(form.Perform("CmdOk", {Gesture::Click, ""}), "CmdOk is disabled");
  EXPECT_EQ(form.Perform("Text1", {Gesture::Hover, ""}), "");
  EXPECT_TRUE(form.CmdOk.Enabled());
  EXPECT_EQ(form.Perform("Text1", {Gesture::Set, ""}), "");
  // Hovering the form's own name moves the mouse over the form itself, whose handler now sees
  // empty text and disables OK.
  EXPECT_EQ(form.Perform("LimitForm", {Gesture::Hover, ""}), "");
  EXPECT_FALSE(form.CmdOk.Enabled());
}

TEST(FormTest, AFailingHandlerIsReportedToThePersonNotThrown) {
  OptionsForm form;
  form.CmdOk.Click = [] { throw forms::Error("Invalid property value"); };
  form.Show(forms::ShowMode::Modeless);
  // The exception's message follows the control's name and the gesture.
  EXPECT_EQ(form.Perform("CmdOk", {Gesture::Click, ""}),
            "CmdOk click failed: Invalid property value");
}

// A gesture the program refused (the user told why already) is no failure: the gesture ends
// quietly and the form goes as its Cancel would, unloaded, or stays where the form says so.
class StayingForm : public OptionsForm {
  // Doing nothing on a refusal keeps the form shown instead of unloading it as the inherited
  // handler does.
  void Form_Refused() override {}
};

TEST(FormTest, ARefusedGestureLeavesTheFormAsItsCancelWould) {
  OptionsForm form;
  form.CmdOk.Click = [] { throw forms::Refused("refused"); };
  form.Show(forms::ShowMode::Modeless);
  form.Text1.SetText("typed");
  EXPECT_EQ(form.Perform("CmdOk", {Gesture::Click, ""}), "");
  EXPECT_FALSE(form.Showing());
  // Text1 is empty again because the unload brought back its design.
  EXPECT_EQ(form.Text1.Text(), "") << "unloaded";

  StayingForm staying;
  staying.CmdOk.Click = [] { throw forms::Refused("refused"); };
  staying.Show(forms::ShowMode::Modeless);
  EXPECT_EQ(staying.Perform("CmdOk", {Gesture::Click, ""}), "");
  EXPECT_TRUE(staying.Showing());
}

// One control's appearance as "depth kind name caption text value items enabled visible".
std::string seen(const forms::ControlView& view) {
  // Caption, text and value appear only when the control has them, and the value prints as an int.
  // Enabled and visible are printed only when false.
  const auto& a = view.appearance;
  std::string out = std::to_string(view.depth) + " " + a.kind + " " + view.name;
  if (a.caption)
    out += " '" + *a.caption + "'";
  if (a.text)
    out += " text '" + *a.text + "'";
  if (a.value)
    out += " value " + std::to_string(static_cast<int>(*a.value));
  for (const auto& item : a.items)
    out += " [" + item + "]";
  if (!a.enabled)
    out += " disabled";
  if (!a.visible)
    out += " hidden";
  return out;
}

Strings seen(const forms::IForm& form) {
  Strings out;
  for (const auto& view : form.DescribeControls())
    out.push_back(seen(view));
  return out;
}

TEST(FormTest, DescribingShowsTheDesignWithoutLoadingAndTheStateOnceChanged) {
  OptionsForm form;
  // Depth 1 marks controls placed on the form and depth 2 those inside a frame; option values
  // print 1 when set and 0 when clear.
  EXPECT_EQ(seen(form),
            (Strings{"1 frame Frame1 'Route Type'", "2 option OptShort 'Shortest' value 1",
                     "2 option OptFast 'Fastest' value 0", "1 frame Frame2 'Distance Units'",
                     "2 option RadKm 'Kilometers' value 1", "2 option RadMi 'Miles' value 0",
                     "1 combo Combo1 text '' [roads] [places]", "1 text Text1 text ''",
                     "1 button CmdOk '&OK'", "1 button CmdCancel '&CANCEL'"}));
  EXPECT_TRUE(form.events.empty()) << "describing does not load the form";

  form.Show(forms::ShowMode::Modeless);
  perform(form, "OptFast", Gesture::Click);
  perform(form, "Combo1", Gesture::Select, "places");
  form.Frame2.SetEnabled(false);
  form.Text1.SetVisible(false);
  const auto now = seen(form);
  EXPECT_EQ(now[2], "2 option OptFast 'Fastest' value 1");
  EXPECT_EQ(now[3], "1 frame Frame2 'Distance Units' disabled");
  EXPECT_EQ(now[6], "1 combo Combo1 text 'places' [roads] [places]");
  EXPECT_EQ(now[7], "1 text Text1 text '' hidden");
}

// A problem list as the batch commands show one.
class ProblemForm : public forms::Form {
public:
  // List1 becomes the list whose items ListedProblems hands over.
  ProblemForm() : Form("ProblemForm", {.Caption = "Errors"}) { SetProblemList(List1); }
  forms::ListBox List1{*this, "List1"};
};

TEST(FormTest, AProblemListHandsOverItsLinesOnlyWhileLoaded) {
  ProblemForm problems;
  EXPECT_TRUE(problems.ListedProblems().empty());
  // Adding an item is the first touch, which loads the form, so its lines are handed over from
  // then on. A form without a problem list gives none.
  problems.List1.AddItem("places");
  problems.List1.AddItem("Fid = 1(Corrupt data found)");
  EXPECT_EQ(problems.ListedProblems(), (Strings{"places", "Fid = 1(Corrupt data found)"}));
  EXPECT_TRUE(OptionsForm().ListedProblems().empty());
}

} // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>

#include "forms/forms.h"
#include "map/progress.h"
#include "map/user_services.h"
#include "session/session_user.h"
#include "session/transcript.h"

namespace host::session {
namespace {

// A dialog of the add-in's kind, shown without waiting while the work moves its bar.
class Working : public forms::Form {
public:
  Working() : Form("Working", {.Caption = "Creating Network"}) {}
  forms::ProgressBar ProgressBar1{*this, "ProgressBar1", 0, 4};
};

// Both kinds of progress display move three times while they show: a progress dialog of the
// host's, and the progress bar of a dialog.
std::string moved_under(SessionUser::Pace pace) {
  std::ostringstream out;
  Transcript transcript(out);
  auto user = com::make<SessionUser>(transcript, pace);
  forms::set_user(user);
  set_user_sink(user.get());
  {
    auto dialog = com::make<ProgressDialog>();
    dialog->SetTitle("Batch Route");
    dialog->SetMaxRange(3);
    for (const char* percent : {"0 %", "50 %", "100 %"}) {
      dialog->SetMessage(percent);
      dialog->Step();
    }
    Working working;
    working.Show(forms::ShowMode::Modeless);
    for (int value = 1; value <= 3; ++value)
      working.ProgressBar1.SetValue(value);
    working.Unload();
  }
  set_user_sink(nullptr);
  forms::set_user(nullptr);
  return out.str();
}

// How far a long run is, as its display shows it, at the pace asked: every move at 0, none
// before the pace has passed since the display was shown, none at all when it is off.
TEST(ProgressLines, TellHowFarAtThePaceAsked) {
  EXPECT_EQ(moved_under(std::chrono::seconds(0)), "progress \"Batch Route\" 1/3 \"0 %\"\n"
                                                  "progress \"Batch Route\" 2/3 \"50 %\"\n"
                                                  "progress \"Batch Route\" 3/3 \"100 %\"\n"
                                                  "dialog Working \"Creating Network\"\n"
                                                  "progress \"Creating Network\" 1/4\n"
                                                  "progress \"Creating Network\" 2/4\n"
                                                  "progress \"Creating Network\" 3/4\n");
  EXPECT_EQ(moved_under(std::chrono::hours(1)), "dialog Working \"Creating Network\"\n");
  EXPECT_EQ(moved_under(SessionUser::Pace()), "dialog Working \"Creating Network\"\n");
}

TEST(ProgressLines, APaceIsSecondsOrOff) {
  using Pace = SessionUser::Pace;
  EXPECT_EQ(parse_pace("off"), std::optional<Pace>(Pace()));
  EXPECT_EQ(parse_pace("0"), std::optional<Pace>(std::chrono::seconds(0)));
  EXPECT_EQ(parse_pace("2.5"), std::optional<Pace>(std::chrono::milliseconds(2500)));
  for (const char* wrong : {"", "-1", "1s", "never", "nan"})
    EXPECT_FALSE(parse_pace(wrong)) << wrong;
}

} // namespace
} // namespace host::session

#pragma once

#include <stdexcept>

namespace forms {

// The program refused to do what a gesture asked, and has told the user why already (another
// program keeps what the gesture needs). It is no failure of the form's code: the gesture ends
// without a word more, and the form is left as its Cancel would leave it (Form::Form_Refused),
// while the program goes on. Outside a gesture it ends what was to run, as any exception does.
class Refused : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace forms

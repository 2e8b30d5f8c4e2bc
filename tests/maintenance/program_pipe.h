#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace corvane::testing {

// A pipe between two programs of a test (this one and one forked from it): texts sent whole,
// each ended by a NUL, received in the order sent.
class ProgramPipe {
public:
  ProgramPipe() { EXPECT_EQ(::pipe(ends_), 0); }
  ~ProgramPipe() {
    for (const int end : ends_)
      ::close(end);
  }
  ProgramPipe(const ProgramPipe&) = delete;
  ProgramPipe& operator=(const ProgramPipe&) = delete;

  void send(const std::string& text) const {
    const std::string framed = text + '\0';
    EXPECT_EQ(::write(ends_[1], framed.data(), framed.size()), ssize_t(framed.size()));
  }
  std::string receive() const {
    std::string text;
    for (char c = 0; ::read(ends_[0], &c, 1) == 1 && c != '\0';)
      text += c;
    return text;
  }

private:
  int ends_[2] = {-1, -1};
};

} // namespace corvane::testing

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "com/error_info.h"
#include "data/host_error.h"

namespace {

// While set, every allocation of this thread fails as it does when memory runs out.
thread_local bool out_of_memory = false;

} // namespace

void* operator new(std::size_t size) {
  if (out_of_memory)
    throw std::bad_alloc();
  if (void* memory = std::malloc(size ? size : 1))
    return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace host {
namespace {

// What guarded makes of `failure`, thrown while no allocation can succeed; memory comes back
// however it ends.
com::HRESULT guarded_without_memory(const std::exception_ptr& failure) {
  const struct MemoryBack {
    ~MemoryBack() { out_of_memory = false; }
  } memory_back;
  return guarded([&] {
    out_of_memory = true;
    std::rethrow_exception(failure);
  });
}

// A call that fails when there is no memory left to copy why hands back its code alone, and
// nothing of an earlier failure beside it: it never throws out of the boundary.
TEST(NoMemoryBoundary, AFailureWithoutMemoryToTellWhyIsItsCodeAlone) {
  const std::string file(300, 'f'); // beyond any string's own small buffer
  const struct {
    const char* what;
    HostError error;
    com::HRESULT code;
  } cases[] = {
      {"a message", HostError("the set " + file + " cannot be opened", com::E_INVALIDARG),
       com::E_INVALIDARG},
      {"a file's failure",
       HostError::about_file(
           files::FileFailure{"/data/" + file + ".dbf", "cannot be written", ENOSPC}),
       com::E_FAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    last_error_message() = "an earlier failure";
    com::SetErrorInfo("an earlier failure");
    // Made beforehand: throwing it then copies nothing.
    const auto code = guarded_without_memory(std::make_exception_ptr(c.error));
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(last_error_message(), "");
    EXPECT_FALSE(com::TakeWholeErrorInfo().is_the_reason());
  }
}

} // namespace
} // namespace host

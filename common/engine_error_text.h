#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The engine's code for a file it could not write; the engine says which and why.
inline constexpr std::int32_t EngineOutputFileFailed = -32;

// The message text of an engine result code; "Unknown error" for a code the engine does not
// document, 0 (success) included. Callers show a text only for a non-zero code. For an output
// the engine could not write, the file and why are the whole text; for one it did not find or
// open, they follow the code's text.
std::string EngineErrorText(std::int32_t code);

// Returns `code`, the answer of the engine call `call` that writes an output or the result
// field; a negative one ends the handler, so that what the engine could not write never passes
// for a result: an output it could not write is told by the file and why (a full disk), any
// other failure by the code's text.
std::int32_t RequireEngineWrote(std::int32_t code, std::string_view call);

// Returns `code`, the answer of an engine call that writes the output `output`, which the engine
// writes whole beside the old set and puts in its place only then. Where the engine could not
// write a file of it, the failure it left to be told gains what stands under the output's name
// (TellingWhatIsLeft).
std::int32_t WithWhatIsLeftOfOutput(std::int32_t code, std::string_view output);

} // namespace corvane

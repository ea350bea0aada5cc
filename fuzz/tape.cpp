// Tapes come from players and, on the score service, from anyone: whatever the bytes, reading
// ends with a tape or a reason, and a tape that was read writes back to one that reads the same.
#include "records/tape.h"

#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    records::Tape tape;
    const records::TapeReading read = records::DecodeTape(bytes, tape);
    FUZZ_CHECK((read.Problem == records::TapeProblem::None) == read.Message.empty());
    if (read.Problem != records::TapeProblem::None) return 0;

    const std::string written = records::EncodeTape(tape);
    records::Tape again;
    FUZZ_CHECK(records::DecodeTape(written, again).Problem == records::TapeProblem::None);
    FUZZ_CHECK(records::EncodeTape(again) == written);
    FUZZ_CHECK(again.Events.size() == tape.Events.size());
    FUZZ_CHECK(again.Frames == tape.Frames && again.Score == tape.Score);
    return 0;
}

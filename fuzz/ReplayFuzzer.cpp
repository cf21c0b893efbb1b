// Fuzz target: a recorded touch file, as --replay reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input/InputRecorder.h"
#include "platform/log/Log.h"

// Runs once before the first input; log lines about malformed recordings would otherwise fill the
// fuzzer's output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::InputReplayer replayer;
    replayer.StartFromText(std::string(reinterpret_cast<const char*>(data), size));
    (void)replayer.records().size();
    // Stopping is exercised for every input, even when the text gave no records.
    replayer.Stop();
    return 0;
}

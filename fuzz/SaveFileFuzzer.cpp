// Fuzz target: the save file's reader, then the writer on what it read, then the reader again (what the
// game writes it must always read back).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/log/Log.h"
#include "shell/SaveFileFormat.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SaveFileFormat::ReadResult read = SaveFileFormat::Read(text);
    if (!read.parsed) return 0;
    const std::string written = SaveFileFormat::Write(read.users);
    const SaveFileFormat::ReadResult again = SaveFileFormat::Read(written);
    if (!again.parsed || again.users.size() != read.users.size()) std::abort();
    return 0;
}

// Fuzz target: the asset pack's catalogue.json, indexed against an empty pack folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/CatalogueIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path pack = std::filesystem::temp_directory_path();
    std::vector<std::string> errors;
    const platform::CatalogueIndex index =
        platform::CatalogueIndex::Parse(std::string(reinterpret_cast<const char*>(data), size), pack, errors);
    (void)index.entryCount();
    return 0;
}

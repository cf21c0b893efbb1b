// File names for asset keys.
#include "assetgen/KeyNames.h"

#include <cstdint>
#include <cstdio>

namespace assetgen {

namespace {
// Turns a key into a lower-case file stem, adding part of the original key's hash if anything was
// altered.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    // Unsigned, so bytes above 127 aren't sign-extended before the XOR.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

std::string HashHex(std::string_view text) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(Fnv1a(text)));
    return buf;
}

std::string FileStem(std::string_view key) {
    std::string stem;
    bool changed = false;
    for (char c : key) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            stem += c;
        } else if (c >= 'A' && c <= 'Z') {
            stem += static_cast<char>(c - 'A' + 'a');
            changed = true;
        } else {
            stem += '_';
            changed = true;
        }
    }
    if (stem.empty()) {
        stem = "empty";
        changed = true;
    }
    // Cut before the suffix goes on, so a stem is at most 80 + 1 + 6 = 87 characters.
    if (stem.size() > 80) {
        stem.resize(80);
        changed = true;
    }
    // Hashes the key, not the stem: "a.b" and "A_b" both reduce to "a_b" but get different hash
    // input.
    if (changed) stem += "_" + HashHex(key).substr(0, 6);
    return stem;
}

}  // namespace assetgen

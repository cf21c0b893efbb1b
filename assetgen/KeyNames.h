#pragma once
// Turns asset keys into file names: keys may hold blanks, dots and capitals, and must never steer a path.

#include <string>
#include <string_view>

namespace assetgen {

// A file stem made of [a-z0-9_-]; a key that had to change gets a short hash so that "correct_pop" and
// "Correct_Pop", or "a.b" and "a_b", never share a file.
std::string FileStem(std::string_view key);

// 64-bit FNV-1a of a text, as 16 hex digits; used for recipes and name suffixes.
std::string HashHex(std::string_view text);

}  // namespace assetgen

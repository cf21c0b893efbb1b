#pragma once
// The rule a player's name follows wherever it comes from (typed on the add-player screen, or read from
// a save file): letters, digits, spaces, apostrophes, underscores and dashes, at most kMaxNameLength of
// them, "Player" when nothing is left.

#include <cstddef>
#include <string>

inline constexpr std::size_t kMaxPlayerNameLength = 15;

bool NameCharacterAllowed(unsigned char c);
std::string ApplyPlayerNameRule(const std::string& userName);
// The rule for a name read back from a save file: also kept is a name the game itself made unique, a
// name that follows the rule with a number after it, which may run past the length limit.
std::string ApplyStoredPlayerNameRule(const std::string& storedName);

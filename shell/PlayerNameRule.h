#pragma once
// The rule a player's name follows wherever it comes from (typed on the add-player screen, or read from
// a save file): letters, digits, spaces, apostrophes, underscores and dashes, at most kMaxNameLength of
// them, "Player" when nothing is left.

#include <cstddef>
#include <string>

inline constexpr std::size_t kMaxPlayerNameLength = 15;

bool NameCharacterAllowed(unsigned char c);
std::string ApplyPlayerNameRule(const std::string& userName);

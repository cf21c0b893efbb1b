#pragma once
// The first character's two libraries as compact tables. TobbleTables.cpp holds what the library data
// fixes; TobbleArt.cpp the art (the master library's sprite timeline and the drawings' poses). Both are
// written by scripts/animdata/first.py.

#include <span>

#include "characters/AnimTable.h"

namespace animdata::first {

const animtable::Table& MasterTable();
const animtable::Table& TweenedTable();
// "None" and the master library's clip names, in timeline order.
std::span<const char* const> MasterAnimNames();

std::span<const animtable::Run> MasterRuns();
std::span<const animtable::Pose> MasterOverlay();
std::span<const animtable::Pose> TweenedOverlay();

}  // namespace animdata::first

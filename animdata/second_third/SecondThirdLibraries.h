#pragma once
// The second and third characters' full cut-out libraries. Their clips, layers and sprite runs are
// compact tables written by scripts/animdata/second_third.py (the poses the data fixes in *Tables.cpp,
// the art's own in *Art.cpp); the classes replay them through the builder.

#include <span>

#include "characters/AnimLibrary.h"
#include "characters/AnimTable.h"

namespace animdata::quenna {
const animtable::Table& Table();
std::span<const animtable::Pose> Art();
}  // namespace animdata::quenna

namespace animdata::ferrick {
const animtable::Table& Table();
std::span<const animtable::Pose> Art();
}  // namespace animdata::ferrick

class kw2021QuennaMasterAnimLibrary : public AnimLibrary {
public:
    void LoadAnimNames() override;
    void LoadAnimData() override;
};

class kw2021FERRICKMasterAnimLibraryNoTweens : public AnimLibrary {
public:
    void LoadAnimNames() override;
    void LoadAnimData() override;
};

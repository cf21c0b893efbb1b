#pragma once
// The first character's generated libraries: the master set of 13 clips and the tweened set of 6.

#include "characters/AnimLibrary.h"

class kw2021TobbleMasterAnimLibrary : public AnimLibrary {
public:
    void LoadAnimNames() override;
    void LoadAnimData() override;
};

class kw2021tobblemasterAnimLibrary : public AnimLibrary {
public:
    void LoadAnimData() override;
    // The library with its clips, built on the first call: a figure carries the set, but nothing plays
    // it unless someone asks for it.
    AnimLibrary& Built();

private:
    bool built_ = false;
};

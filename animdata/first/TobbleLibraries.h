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
};

#pragma once
// The five small generated libraries: number-block and shape-tile faces, a face-and-gesture set and a
// clothing pose of the first character, and its walk with separately drawn trousers.

#include "characters/AnimLibrary.h"
#include "characters/AnimTable.h"

class kw2021_number_block_animationAnimLibrary : public AnimLibrary {
public:
    void LoadAnimData() override;
    static const animtable::Table& Table();
};

class kw2021_shapeface_animationAnimLibrary : public AnimLibrary {
public:
    void LoadAnimNames() override;
    void LoadAnimData() override;
    static const animtable::Table& Table();
};

class KVRT_tobbleAnimLibrary : public AnimLibrary {
public:
    void LoadAnimData() override;
    static const animtable::Table& Table();
};

class kw2021_clothes2AnimLibrary : public AnimLibrary {
public:
    void LoadAnimData() override;
    static const animtable::Table& Table();
};

class kw2021_tobble_clothing_demoAnimLibrary : public AnimLibrary {
public:
    void LoadAnimData() override;
    static const animtable::Table& Table();
};

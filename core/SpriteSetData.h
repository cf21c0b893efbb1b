#pragma once
// One picture atlas of the number-line game and how its pictures are named: main picture n is
// spriteSheetBaseKey + n, extra picture m is spriteSheetSubKey + m (both from 1).

#include <string>

struct SpriteSetData {
    std::string spriteSheetBaseKey;
    std::string spriteSheetSubKey;
    std::string spriteAtlas;  // key of the atlas in the asset catalogue
    int numBaseSprites = 0;   // the atlas's other pictures are extra pictures
    bool allowRepeats = false;
};

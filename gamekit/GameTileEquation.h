#pragma once
// A small equation shown in three texts, such as 3 + 4 in the character's thought bubble.

#include "gamekit/GameTile.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Ref.h"

class GameTileEquation : public GameTile {
public:
    int numLeft = 0;
    int numRight = 0;
    char eqOperator = '+';
    platform::Ref<platform::TextMesh> numLeftText;
    platform::Ref<platform::TextMesh> numRightText;
    platform::Ref<platform::TextMesh> operatorText;

    using GameTile::SetValue;
    void SetValue(int equationLeft, int equationRight, char equationOperator, bool correct) override;
};

#pragma once
// Dress-up state of one character: the chosen hat, shirt and pants, their textures, and the sprites the
// last dressing pass loaded for them.

#include <string>

#include "core/DictionaryOfStringAndSprite.h"
#include "platform/scene/Component.h"

class Monkey : public platform::Component {
public:
    std::string activeHat;
    std::string activeShirt;
    std::string activePants;
    std::string currentMonkey = "tobble";  // second half of every item's asset key
    std::string hatTexture;
    std::string shirtTexture;
    std::string pantsTexture;
    DictionaryOfStringAndSprite activeHatSprites;
    DictionaryOfStringAndSprite activeShirtSprites;
    DictionaryOfStringAndSprite activePantsSprites;

protected:
    void OnEnable() override;

private:
    bool tablesMade_ = false;
};

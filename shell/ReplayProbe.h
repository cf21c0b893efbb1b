#pragma once
// What a written touch file's waits look at on screen. The game's replay and the tools that write touch
// files ask the same questions, so a wait met where the file was planned is met the same way in the game.

#include <string>

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"

struct ReplayProbe {
    // Where the object of that name stands ("x y z") when a touch at the screen point lands on it or on
    // something inside it; empty when the touch lands elsewhere. A name written "name/face" asks for an
    // object of that name that shows that face (several balloons may share a name, each its own letter).
    static std::string Standing(platform::Vector2 screenPoint, const std::string& name);
    // What the object shows, as one word a touch file can hold: the value of its answer tile (on it, else
    // the first inside it); empty when it shows none or the value is not one word.
    static std::string Face(platform::GameObject* object);
    // Whether the game takes touches now: the app's one input gate is open (a screen without the gate
    // takes them).
    static bool InputOpen();
};

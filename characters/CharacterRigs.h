#pragma once
// The three characters' standing poses (layers, sprites and placements as their drawings give them) and
// the small reaction library built from each: stand, smiles, yes, no, sideways looks, run and jump. It
// stands in until the characters' full generated libraries are part of the build.

#include <span>
#include <string>

#include "characters/AnimLibrary.h"
#include "characters/AnimTable.h"

namespace rigs {

enum class Role { Face, Head, ArmR, ArmL, HandR, HandL, LegR, LegL, FootR, FootL, Body, Other };

struct RigLayer {
    int order;
    const char* name;
    Role role;
    const char* sprite;
    float x, y, scaleX, scaleY;  // rest placement as the builder takes it
};

struct Rig {
    const char* monkey;  // "tobble", "quenna", "ferrick"
    std::span<const RigLayer> layers;
    const char* faceSmile;
    const char* faceOpen;
    const char* faceNo;
    float height;   // figure height in its own units, feet to top of head
    float feetY;    // where the feet stand
    float centerX;  // the figure's middle
    // Where the shoulder and the hip are drawn, from an arm's and a leg's rest placement (mirrored with a
    // mirrored limb): limbs turn about these. Zero where the drawing's pivot is the joint.
    float shoulderDx = 0, shoulderDy = 0;
    float hipDx = 0, hipDy = 0;
};

const Rig& Tobble();
const Rig& Quenna();
const Rig& Ferrick();

// The reaction library of a rig, in the compact table form.
const animtable::Table& ReactionTable(const Rig& rig);

}  // namespace rigs

// The characters' stand-in reaction library: the rig's table replayed through the builder.
class CharacterReactionAnimLibrary : public AnimLibrary {
public:
    const rigs::Rig* rig = nullptr;
    void LoadAnimNames() override;
    void LoadAnimData() override;
};

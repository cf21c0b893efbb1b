// Standing poses of the three characters.
#include "characters/CharacterRigs.h"

namespace rigs {
namespace {

// clang-format off
// Standing poses, values as the drawings' first frames give them.
constexpr RigLayer kTobble[] = {
    {5, "face", Role::Face, "tobble face smile closed0000", -5.6005f, -1.148f, 1, 1},
    {6, "head", Role::Head, "headfgront copy0000", -6.138f, 0.2045f, 1.284f, 1.284f},
    {7, "r_hand", Role::HandR, "tobble hand 010000", -5.2195f, -2.6595f, -1, 1},
    {8, "l_hand", Role::HandL, "tobble hand 010000", -4.6935f, -2.6595f, 1, 1},
    {9, "r_arm", Role::ArmR, "tobble arm010000", -5.249f, -1.9155f, -1, 1},
    {10, "l_arm", Role::ArmL, "tobble arm010000", -4.663f, -1.9155f, 1, 1},
    {15, "shorts_01", Role::Body, "tobble shorts front0000", -5.394f, -2.4855f, 1, 1},
    {16, "body", Role::Body, "tobble body 10000", -5.2855f, -1.9425f, 1.284f, 1.284f},
    {17, "r_leg", Role::LegR, "tobble leg 010000", -5.349f, -2.6525f, 1, 1},
    {18, "r_foot", Role::FootR, "tobble foot 010000", -5.605f, -3.1235f, 1, 1},
    {19, "l_leg", Role::LegL, "tobble leg 010000", -4.555f, -2.6525f, -1, 1},
    {20, "l_foot", Role::FootL, "tobble foot 010000", -4.286f, -3.1235f, -1, 1},
    {25, "tail", Role::Other, "tobble tail 010000", -5.157f, -1.019f, 1, 1},
};
// The closet's part lookup takes the first row of a role, and a later one replaces it only if it
// is named "body". Two rows here are Role::Head, so "head" must stay above "pony 1", or the closet
// would put the ponytail where the head belongs.
constexpr RigLayer kQuenna[] = {
    {3, "face", Role::Face, "quenna face forward0000", -0.775f, -1.306f, 1, 1},
    {4, "head", Role::Head, "z_head0000", -1.297f, -0.134f, 1.149f, 1.149f},
    {6, "pony 1", Role::Head, "z pony r0000", -1.231f, -1.2685f, 1, 1},
    {7, "hand l", Role::HandL, "zhand0000", 0.151f, -2.3065f, -1.149f, 1.149f},
    {8, "arm l", Role::ArmL, "z arm0000", -0.144f, -1.756f, -1.149f, 1.149f},
    {9, "hand r", Role::HandR, "zhand0000", -0.8065f, -2.322f, 1, 1},
    {10, "arm r", Role::ArmR, "z arm0000", -0.523f, -1.741f, 1.149f, 1.149f},
    {14, "body", Role::Body, "Symbol 10000", -0.596f, -1.7675f, 1, 1},
    {16, "leg r", Role::LegR, "z leg0000", -0.552f, -2.3925f, 1, 1},
    {17, "foot r", Role::FootR, "z foot 010000", -0.6955f, -2.753f, 1, 1},
    {18, "leg l", Role::LegL, "z leg0000", -0.108f, -2.3925f, -1, 1},
    {19, "foot l", Role::FootL, "z foot 010000", 0.0245f, -2.753f, -1, 1},
    {22, "tail", Role::Other, "ztail copy0000", -0.3115f, -1.8635f, -1, 1},
};
// Shirt and body share Role::Body; the row named exactly "body" wins in the closet although it
// comes last. Left limbs reuse the right limbs' sprites, turned over by a negative scaleX.
constexpr RigLayer kFerrick[] = {
    {5, "face", Role::Face, "j face smile0000", -3.8745f, 1.077f, 1, 1},
    {6, "head", Role::Head, "j head0000", -4.4975f, 2.105f, 1, 1},
    {7, "r hand", Role::HandR, "ferrick.hand0000", -4.3225f, -0.8455f, 1.229f, 1.229f},
    {8, "r arm", Role::ArmR, "ferrick.arm0000", -4.333f, 0.723f, 1.229f, 1.229f},
    {9, "l hand", Role::HandL, "ferrick.hand0000", -2.149f, -0.8455f, -1.229f, 1.229f},
    {10, "l arm", Role::ArmL, "ferrick.arm0000", -2.1335f, 0.723f, -1.229f, 1.229f},
    {11, "shirt", Role::Body, "j shirt0000", -4.104f, 0.271f, 1, 1},
    {12, "r leg", Role::LegR, "ferrick.leg0000", -4.2365f, 0.1575f, 1.229f, 1.229f},
    {13, "r foot", Role::FootR, "j foot 010000", -4.3955f, -1.6695f, 1, 1},
    {14, "l leg", Role::LegL, "ferrick.leg0000", -2.1275f, 0.1655f, -1.229f, 1.229f},
    {15, "l foot", Role::FootL, "j foot 010000", -1.9855f, -1.6535f, -1, 1},
    {16, "body", Role::Body, "Symbol 10000", -4.1405f, 1.0445f, 1, 1},
};
// clang-format on

const Rig kTobbleRig{"tobble", kTobble, 3.55f, -3.3f, -4.95f};
// Users divide by height, so it must not be zero. The template scales by 3.4 / 3.9, about 0.872,
// and shifts the figure by (0.523, 2.485) to bring its middle and feet to the root's origin.
const Rig kQuennaRig{"quenna", kQuenna, 3.9f, -2.85f, -0.6f};
// In the closet this figure shrinks by 3.55 / 4.05, about 0.877, and is moved to y -1.792, so its
// feet land at -3.3 like the first character's.
const Rig kFerrickRig{"ferrick", kFerrick, 4.05f, -1.72f, -3.233f};

}  // namespace

// Callers keep the reference, and the closet compares its address to tell whether the pose needs
// other parts, so this must return the one static object and not a copy.
const Rig& Tobble() { return kTobbleRig; }
// The rig's name is also a key: the template loads "quenna_parts" and "quenna_Chatter" from it.
const Rig& Quenna() { return kQuennaRig; }
// The closet picks this rig by the text "ferrick"; a name it does not know gets Tobble's.
const Rig& Ferrick() { return kFerrickRig; }

}  // namespace rigs

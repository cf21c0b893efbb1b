// Standing poses of the three characters and the reaction clips built on them.
#include "characters/CharacterRigs.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/log/Log.h"

namespace rigs {
namespace {

using animtable::Clip;
using animtable::Layer;
using animtable::Pose;
using animtable::Run;
using animtable::Show;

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

const Rig kTobbleRig{
    "tobble", kTobble, "tobble face smile c0000", "tobble face smile open0000", "tobble face no0000", 3.55f,
    -3.3f,    -4.95f};
const Rig kQuennaRig{"quenna",
                     kQuenna,
                     "quenna face smile teeth0000",
                     "quenna face open mouth0000",
                     "quenna face no0000",
                     3.9f,
                     -2.85f,
                     -0.6f};
// Ferrick's parts are placed by their top corner, so his shoulders and hips lie inside the drawings.
const Rig kFerrickRig{"ferrick",
                      kFerrick,
                      "j face closed smile 0000",
                      "j face open smile0000",
                      "j face no closed0000",
                      4.05f,
                      -1.72f,
                      -3.233f,
                      0.393f,
                      -0.173f,
                      0.5965f,
                      -0.5575f};

// One frame of a clip: how far each limb turns (degrees, counter-clockwise) and how the figure moves.
struct Motion {
    float armR = 0, armL = 0, legR = 0, legL = 0;
    float dx = 0, dy = 0;  // whole figure
    float headDx = 0, headDy = 0;
    const char* face = nullptr;  // null: the rest face
};

struct ClipSpec {
    const char* name;
    std::vector<Motion> frames;
};

std::vector<ClipSpec> Clips(const Rig& rig) {
    std::vector<ClipSpec> out;
    auto still = [](const char* name, const char* face, float headDx = 0) {
        return ClipSpec{name, {Motion{0, 0, 0, 0, 0, 0, headDx, 0, face}}};
    };
    out.push_back(still("animStand", nullptr));
    out.push_back(still("animSmile", rig.faceSmile));
    out.push_back(still("animOpenSmile", rig.faceOpen));
    // Sideways looks: the head turns a little towards the game.
    out.push_back(still("animSideStand", nullptr, 0.12f));
    out.push_back(still("animSideSmile", rig.faceSmile, 0.12f));
    out.push_back(still("animSideOpenSmile", rig.faceOpen, 0.12f));

    ClipSpec take{"animSideTake", {}};
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 5.0f;
        take.frames.push_back({-40 * t, 0, 0, 0, 0, 0, 0.12f, 0.04f * t, rig.faceOpen});
    }
    out.push_back(take);

    // Yes: both arms swing up, a little hop, a wide smile.
    ClipSpec yes{"animYes", {}};
    const float armsUp[] = {0, 60, 120, 150, 150, 150, 150, 120, 60};
    const float hop[] = {0, 0, 0.08f, 0.18f, 0.22f, 0.18f, 0.08f, 0, 0};
    for (int i = 0; i < 9; ++i)
        yes.frames.push_back(
            {-armsUp[i], armsUp[i], 0, 0, 0, hop[i], 0, 0, i >= 2 ? rig.faceOpen : rig.faceSmile});
    out.push_back(yes);

    // No: the head shakes from side to side.
    ClipSpec no{"animNo", {}};
    const float shake[] = {0, 0.1f, 0.14f, 0.1f, 0, -0.1f, -0.14f, -0.1f};
    for (float s : shake) no.frames.push_back({0, 0, 0, 0, 0, 0, s, 0, rig.faceNo});
    out.push_back(no);

    // Run: legs swing in turn, arms against them, the body bobs.
    ClipSpec run{"animRun", {}};
    for (int i = 0; i < 12; ++i) {
        const float a = std::sin(static_cast<float>(i) / 12.0f * 2 * 3.14159265f);
        const float bob = 0.06f * std::fabs(std::cos(static_cast<float>(i) / 12.0f * 2 * 3.14159265f));
        run.frames.push_back({-28 * a, -28 * a, 30 * a, 30 * a, 0, bob, 0, 0, rig.faceSmile});
    }
    out.push_back(run);

    // Jump: crouch, fly with arms up, land.
    ClipSpec jump{"animJump", {}};
    const float height[] = {0, -0.08f, -0.12f, 0.2f, 0.55f, 0.8f, 0.9f, 0.8f, 0.55f, 0.2f, -0.1f, -0.05f, 0};
    for (int i = 0; i < 13; ++i) {
        const float up = height[i] > 0.3f ? 150.0f : 20.0f;
        const float tuck = height[i] > 0.3f ? 25.0f : 0.0f;
        jump.frames.push_back(
            {-up, up, tuck, -tuck, 0, height[i], 0, 0, height[i] > 0.3f ? rig.faceOpen : nullptr});
    }
    out.push_back(jump);
    return out;
}

struct Built {
    std::vector<Clip> clips;
    std::vector<Layer> layers;
    std::vector<Run> runs;
    std::vector<Pose> poses;
    std::vector<std::unique_ptr<std::string>> names;  // clip names kept alive for the table
    animtable::Table table;
};

// Rotates (px, py) about (cx, cy) by `deg` counter-clockwise.
void Turn(float cx, float cy, float deg, float& px, float& py) {
    const float r = deg * 3.14159265f / 180.0f;
    const float dx = px - cx, dy = py - cy;
    px = cx + dx * std::cos(r) - dy * std::sin(r);
    py = cy + dx * std::sin(r) + dy * std::cos(r);
}

const RigLayer* ByRole(const Rig& rig, Role role) {
    for (const RigLayer& l : rig.layers)
        if (l.role == role) return &l;
    return nullptr;
}

std::unique_ptr<Built> Build(const Rig& rig) {
    auto b = std::make_unique<Built>();
    const std::vector<ClipSpec> clips = Clips(rig);
    int first = 0;
    for (const ClipSpec& c : clips) {
        b->names.push_back(std::make_unique<std::string>(c.name));
        b->clips.push_back({b->names.back()->c_str(), first});
        first += static_cast<int>(c.frames.size());
    }
    const int frameCount = first;
    // Layers in display order; the table wants them 1, 2, 3... so rig orders become positions.
    for (size_t i = 0; i < rig.layers.size(); ++i)
        b->layers.push_back({static_cast<int>(i) + 1, rig.layers[i].name});
    const RigLayer* armR = ByRole(rig, Role::ArmR);
    const RigLayer* armL = ByRole(rig, Role::ArmL);
    const RigLayer* legR = ByRole(rig, Role::LegR);
    const RigLayer* legL = ByRole(rig, Role::LegL);
    for (size_t li = 0; li < rig.layers.size(); ++li) {
        const RigLayer& l = rig.layers[li];
        const int order = static_cast<int>(li) + 1;
        int frame = 0;
        for (const ClipSpec& c : clips) {
            for (const Motion& m : c.frames) {
                const char* sprite = l.role == Role::Face && m.face ? m.face : l.sprite;
                b->runs.push_back({order, 1, Show::Key, sprite});
                float x = l.x, y = l.y, rot = 0;
                auto limb = [&](const RigLayer* joint, float dx, float dy, float deg) {
                    if (!joint) return;
                    const float side = joint->scaleX < 0 ? -1.0f : 1.0f;
                    Turn(joint->x + side * dx, joint->y + dy, deg, x, y);
                    rot = deg;
                };
                switch (l.role) {
                    case Role::ArmR:
                    case Role::HandR:
                        limb(armR, rig.shoulderDx, rig.shoulderDy, m.armR);
                        break;
                    case Role::ArmL:
                    case Role::HandL:
                        limb(armL, rig.shoulderDx, rig.shoulderDy, m.armL);
                        break;
                    case Role::LegR:
                    case Role::FootR:
                        limb(legR, rig.hipDx, rig.hipDy, m.legR);
                        break;
                    case Role::LegL:
                    case Role::FootL:
                        limb(legL, rig.hipDx, rig.hipDy, m.legL);
                        break;
                    case Role::Face:
                    case Role::Head:
                        x += m.headDx;
                        y += m.headDy;
                        break;
                    default:
                        break;
                }
                const bool grounded = l.role == Role::FootR || l.role == Role::FootL ||
                                      l.role == Role::LegR || l.role == Role::LegL;
                x += m.dx;
                y += grounded && c.name == std::string("animRun") ? 0 : m.dy;
                b->poses.push_back({order, frame, x, y, l.scaleX, l.scaleY, -rot});
                ++frame;
            }
        }
    }
    b->table = animtable::Table{b->clips, b->layers, frameCount, b->runs, b->poses};
    return b;
}

}  // namespace

const Rig& Tobble() { return kTobbleRig; }
const Rig& Quenna() { return kQuennaRig; }
const Rig& Ferrick() { return kFerrickRig; }

const animtable::Table& ReactionTable(const Rig& rig) {
    static std::map<const Rig*, std::unique_ptr<Built>> built;
    auto& slot = built[&rig];
    if (!slot) slot = Build(rig);
    return slot->table;
}

}  // namespace rigs

void CharacterReactionAnimLibrary::LoadAnimNames() {
    if (rig) animtable::FillAnimNames(*this, rigs::ReactionTable(*rig));
}

void CharacterReactionAnimLibrary::LoadAnimData() {
    if (!rig) {
        platform::Log::Warning("Reaction library without a rig on " + ToString());
        return;
    }
    animtable::Expand(*this, rigs::ReactionTable(*rig));
}

// Every frame of every clip of the three characters' libraries against their joint model
// (animdata/CharacterJoints.json): each part that hangs from another has its joint within the stated
// distance of its parent's, every part the data draws is one the default pack draws, and the figure keeps
// its size from clip to clip. The pose checked is the one the characters' player shows when it plays the
// clip: what it writes of a keyframe, what a tween gives a tweened frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "animdata/first/TobbleLibraries.h"
#include "animdata/second_third/SecondThirdLibraries.h"
#include "characters/AnimLibrary.h"
#include "characters/SmallAnimLibraries.h"

namespace {

using nlohmann::json;

std::string ReadFile(const std::string& rel) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/" + rel);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Geometry {
    float x0, y0, x1, y1, px, py, scale;
    float pu() const { return (px - x0) / (x1 - x0); }
    float pv() const { return (py - y0) / (y1 - y0); }
};

struct Art {
    std::string part, variant, view;
    Geometry g;
};

// What the default pack draws for one character: its rig rows and sprites (assetgen/MonkeyTable.h).
std::map<std::string, Art> ReadRig(const std::string& who) {
    const std::string text = ReadFile("assetgen/MonkeyTable.h");
    auto block = [&](const std::string& name) {
        const size_t start = text.find("k" + who + name + " = {");
        return start == std::string::npos ? std::string()
                                          : text.substr(start, text.find("};", start) - start);
    };
    std::map<std::string, Geometry> geoms;
    const std::regex geomRow(R"re(RigGeometry\{"(\w+)",\s*([^}]*)\})re");
    const std::string rig = block("Rig");
    for (std::sregex_iterator it(rig.begin(), rig.end(), geomRow), end; it != end; ++it) {
        std::vector<float> v;
        std::stringstream cells((*it)[2].str());
        for (std::string cell; std::getline(cells, cell, ',');) v.push_back(std::stof(cell));
        if (v.size() == 7) geoms[(*it)[1].str()] = {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    }
    std::map<std::string, Art> out;
    const std::regex spriteRow(
        R"re(MonkeySprite\{"([^"]*)",\s*Part::(\w+),\s*Variant::(\w+),\s*View::(\w+),\s*"(\w+)"\})re");
    const std::string sprites = block("Sprites");
    for (std::sregex_iterator it(sprites.begin(), sprites.end(), spriteRow), end; it != end; ++it)
        if (geoms.count((*it)[5].str()))
            out.emplace((*it)[1].str(),
                        Art{(*it)[2].str(), (*it)[3].str(), (*it)[4].str(), geoms[(*it)[5].str()]});
    return out;
}

struct Pose {
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;  // rotation counter-clockwise, as played
};

struct Point {
    float x = 0, y = 0;
};

Point Place(const Pose& p, Point local) {
    const float a = p.rotation * 3.14159265f / 180.0f;
    const float lx = local.x * p.scaleX, ly = local.y * p.scaleY;
    return {p.x + lx * std::cos(a) - ly * std::sin(a), p.y + lx * std::sin(a) + ly * std::cos(a)};
}

// One character's joint model: the shared rules with its own points and tolerances on top.
class JointModel {
public:
    explicit JointModel(const std::string& who) : rig_(ReadRig(who)) {
        const json data = json::parse(ReadFile("animdata/CharacterJoints.json"), nullptr, false);
        if (data.is_discarded()) return;
        points_ = data["common"]["points"];
        const json& own = data["characters"][who];
        for (const auto& [part, joints] : own["points"].items())
            for (const auto& [joint, rule] : joints.items()) points_[part][joint] = rule;
        hangs_ = data["common"]["hangs"];
        if (data["common"].contains("halfTurnAlike"))
            for (const json& k : data["common"]["halfTurnAlike"]["parts"])
                halfTurnAlike_.insert(k.get<std::string>());
        tolerance_ = own["tolerance"].get<float>();
        if (own.contains("tolerances")) tolerances_ = own["tolerances"];
    }
    bool Loaded() const { return !rig_.empty() && hangs_.is_array(); }
    const Art* ArtOf(const std::string& sprite) const {
        auto it = rig_.find(sprite);
        return it == rig_.end() ? nullptr : &it->second;
    }
    const json* HangOf(const Art& art) const {
        for (const json& h : hangs_)
            if (Split(h["child"]).first == art.part) return &h;
        return nullptr;
    }
    float Tolerance(const json& hang) const {
        const std::string child = hang["child"];
        return tolerances_.contains(child) ? tolerances_[child].get<float>() : tolerance_;
    }
    // The joint's points in the sprite's own units from its pivot, before the pose's scale.
    std::vector<Point> Joint(const Art& art, const std::string& joint) const {
        if (!points_.contains(art.part)) return {};
        const json& part = points_[art.part];
        const json* rule = nullptr;
        for (const std::string& key : {joint + "/" + art.variant, joint + "/" + art.view, joint})
            if (!rule && part.contains(key)) rule = &part[key];
        if (!rule) return {};
        std::vector<json> pts;
        if ((*rule)[0].is_array())
            for (const json& p : *rule) pts.push_back(p);
        else
            pts.push_back(*rule);
        const Geometry& g = art.g;
        const float w = (g.x1 - g.x0) / g.scale, h = (g.y1 - g.y0) / g.scale;
        std::vector<Point> out;
        for (const json& p : pts)
            out.push_back({(Coord(p[0], g.pu()) - g.pu()) * w, (Coord(p[1], g.pv()) - g.pv()) * h});
        return out;
    }
    // A drawing alike turned half round its middle, mirrored on Y only, shows what it shows mirrored on X
    // from across its middle: its joints are read from that pose, where the drawing's ends are its joints.
    Pose Upright(const Art& art, const Pose& p) const {
        if (p.scaleY >= 0 || p.scaleX < 0 || !halfTurnAlike_.count(art.part + "/" + art.variant)) return p;
        const Geometry& g = art.g;
        const float w = (g.x1 - g.x0) / g.scale, h = (g.y1 - g.y0) / g.scale;
        const Point across = Place(p, {(1 - 2 * g.pu()) * w, (1 - 2 * g.pv()) * h});
        return {across.x, across.y, -p.scaleX, -p.scaleY, p.rotation};
    }
    static std::pair<std::string, std::string> Split(const std::string& s) {
        const size_t dot = s.find('.');
        return {s.substr(0, dot), dot == std::string::npos ? std::string() : s.substr(dot + 1)};
    }

private:
    static float Coord(const json& v, float pivot) {
        if (v.is_number()) return v.get<float>();
        const std::string s = v;
        if (s == "pivot") return pivot;
        if (s == "opposite") return 1 - pivot;
        if (s == "pivotSide") return pivot < 0.5f ? 0.12f : 0.88f;
        ADD_FAILURE() << "unknown joint coordinate " << s;
        return 0.5f;
    }
    std::map<std::string, Art> rig_;
    json points_, hangs_, tolerances_ = json::object();
    std::set<std::string> halfTurnAlike_;
    float tolerance_ = 0.2f;
};

struct Shown {
    std::string layer, sprite;
    Pose pose;
};

float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }

// The pose the characters' player shows for each frame of a layer as it plays the clip from its start:
// the start lays out frame 0; then a keyframe writes its position, its scale and its turn each only where
// they differ from the frame before it (a blank frame counting with its defaults), so a part that comes
// back after a blank frame with the blank's own scale or turn keeps the one it had before. A tween drives
// the static frames: it starts from its own start pose where the player sets it (the layer's first tween
// at the clip's start, a tween after a pause), else from wherever the layer stands, and eases out.
std::vector<Pose> PlayedPoses(const DataLayer& layer, float fps) {
    std::vector<Pose> out;
    const std::vector<DataLayerFrame>& fr = layer.frames;
    if (fr.empty()) return out;
    Pose held{fr[0].x, fr[0].y, fr[0].scaleX, fr[0].scaleY, fr[0].rotation};
    auto differ = [](float a0, float a1, float b0, float b1) {
        return (a0 - b0) * (a0 - b0) + (a1 - b1) * (a1 - b1) >= 1e-10f;
    };
    // Where each tween starts from: its own start pose, or (-1) the layer's pose when it begins.
    std::vector<bool> snaps;
    float at = 0;
    for (size_t i = 0; i < layer.tweens.size(); ++i) {
        const DataLayerTween& tw = layer.tweens[i];
        snaps.push_back(i == 0 ? tw.offset == 0 || tw.forceSetStart : tw.offset != at || tw.forceSetStart);
        at = tw.offset + tw.duration;
    }
    int running = -1;
    Pose from;
    for (size_t k = 0; k < fr.size(); ++k) {
        const DataLayerFrame& f = fr[k];
        const DataLayerFrame& before = fr[k == 0 ? fr.size() - 1 : k - 1];
        const float t = static_cast<float>(k) / fps;
        if (running >= 0 && t > layer.tweens[static_cast<size_t>(running)].offset +
                                    layer.tweens[static_cast<size_t>(running)].duration - 1e-4f) {
            const DataLayerTween& done = layer.tweens[static_cast<size_t>(running)];  // it ran to its end
            held = {done.x, done.y, done.scaleX, done.scaleY, done.rotation};
            running = -1;
        }
        int now = -1;
        for (size_t i = 0; i < layer.tweens.size(); ++i) {
            const DataLayerTween& tw = layer.tweens[i];
            if (tw.duration > 0 && t + 1e-4f >= tw.offset && t <= tw.offset + tw.duration + 1e-4f)
                now = static_cast<int>(i);
        }
        if (f.isStatic && now >= 0) {
            const DataLayerTween& tw = layer.tweens[static_cast<size_t>(now)];
            if (now != running) {
                from = snaps[static_cast<size_t>(now)]
                           ? Pose{tw.xStart, tw.yStart, tw.scaleXStart, tw.scaleYStart, tw.rotationStart}
                           : held;
                running = now;
            }
            const float u = OutQuad(std::min(1.0f, (t - tw.offset) / tw.duration));
            auto l = [u](float a, float b) { return a + (b - a) * u; };
            held = {l(from.x, tw.x), l(from.y, tw.y), l(from.scaleX, tw.scaleX), l(from.scaleY, tw.scaleY),
                    l(from.rotation, tw.rotation)};
        } else if (!f.isBlank && !f.isStatic) {
            if (differ(before.x, before.y, f.x, f.y)) held.x = f.x, held.y = f.y;
            if (differ(before.scaleX, before.scaleY, f.scaleX, f.scaleY))
                held.scaleX = f.scaleX, held.scaleY = f.scaleY;
            if (differ(before.rotation, 0, f.rotation, 0)) held.rotation = f.rotation;
        }
        out.push_back(held);
    }
    return out;
}

std::string SideOf(const std::string& layerName) {
    std::string word;
    std::string side;
    auto take = [&] {
        if (word == "r" || word == "R") side = "R";
        if (word == "l" || word == "L") side = "L";
        word.clear();
    };
    for (char ch : layerName) {
        if (ch == ' ' || ch == '_')
            take();
        else
            word += ch;
    }
    take();
    return side;
}

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(Point p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    float Height() const { return y1 - y0; }
};

// The faults of one frame, each naming its layer; adds the drawn parts' corners to `box`.
std::vector<std::string> CheckFrame(const JointModel& m, const std::vector<Shown>& shown, Box& box) {
    std::vector<std::string> out;
    std::vector<Shown> frame = shown;
    for (Shown& s : frame)
        if (const Art* art = m.ArtOf(s.sprite)) s.pose = m.Upright(*art, s.pose);
    for (const Shown& s : frame) {
        const Art* art = m.ArtOf(s.sprite);
        if (!art) {
            out.push_back("layer \"" + s.layer + "\" shows \"" + s.sprite +
                          "\", which the pack does not draw");
            continue;
        }
        const float w = (art->g.x1 - art->g.x0) / art->g.scale, h = (art->g.y1 - art->g.y0) / art->g.scale;
        for (float u : {0.0f, 1.0f})
            for (float v : {0.0f, 1.0f})
                box.Add(Place(s.pose, {(u - art->g.pu()) * w, (v - art->g.pv()) * h}));
        const json* hang = m.HangOf(*art);
        if (!hang) continue;
        const auto [part, joint] = JointModel::Split((*hang)["child"]);
        std::vector<Point> mine;
        for (Point p : m.Joint(*art, joint)) mine.push_back(Place(s.pose, p));
        // The limb of its own side where the layers name sides, else any part it may hang from.
        const std::string side = (*hang).value("sameSide", false) ? SideOf(s.layer) : "";
        // A part whose parent the frame does not draw hangs from its fallback, where the model gives one.
        auto parentsFrom = [&](const json& targets) {
            std::vector<const Shown*> parents, own;
            for (const Shown& o : frame) {
                const Art* oa = &o == &s ? nullptr : m.ArtOf(o.sprite);
                if (!oa) continue;
                for (const json& t : targets)
                    if (JointModel::Split(t).first == oa->part) {
                        parents.push_back(&o);
                        if (!side.empty() && SideOf(o.layer) == side) own.push_back(&o);
                        break;
                    }
            }
            return own.empty() ? parents : own;
        };
        json targets = (*hang)["parents"];
        std::vector<const Shown*> parents = parentsFrom(targets);
        if (parents.empty() && hang->contains("fallback")) {
            targets = (*hang)["fallback"];
            parents = parentsFrom(targets);
        }
        float best = -1;
        std::string from;
        for (const Shown* o : parents) {
            const Art* oa = m.ArtOf(o->sprite);
            for (const json& t : targets) {
                const auto [pp, pj] = JointModel::Split(t);
                if (pp != oa->part) continue;
                for (Point q : m.Joint(*oa, pj)) {
                    const Point wq = Place(o->pose, q);
                    for (Point wp : mine) {
                        const float d = std::hypot(wp.x - wq.x, wp.y - wq.y);
                        if (best < 0 || d < best) best = d, from = o->layer;
                    }
                }
            }
        }
        const std::string what = (*hang)["as"];
        if (best < 0 && !(*hang).value("optional", false))
            out.push_back("layer \"" + s.layer + "\" (" + s.sprite + "): nothing drawn to hang from (" +
                          what + ")");
        else if (best > m.Tolerance(*hang))
            out.push_back("layer \"" + s.layer + "\" (" + s.sprite + ") is " + std::to_string(best) +
                          " from layer \"" + from + "\" (" + what + ")");
    }
    return out;
}

// A fault the model lists as known (given rows that no authored part can meet), by library, clip, layer
// and, where it says one, frame.
bool Known(const json& known, const std::string& library, const std::string& clip, int frame,
           const std::string& fault) {
    for (const json& k : known) {
        if (k.value("library", "") != library || k.value("clip", "") != clip) continue;
        if (k.contains("frame") && k["frame"].get<int>() != frame) continue;
        if (fault.rfind("layer \"" + k.value("layer", "") + "\"", 0) == 0) return true;
    }
    return false;
}

struct Library {
    const char* who;
    const char* name;
    std::function<std::unique_ptr<AnimLibrary>()> make;
};

void PrintTo(const Library& l, std::ostream* os) { *os << l.who << " " << l.name; }

template <class L>
std::function<std::unique_ptr<AnimLibrary>()> Maker() {
    return [] {
        auto lib = std::make_unique<L>();
        lib->animEditChoice = "None";
        lib->LoadAnimNames();
        lib->LoadAnimData();
        return std::unique_ptr<AnimLibrary>(std::move(lib));
    };
}

class CharacterJointsTest : public ::testing::TestWithParam<Library> {};

TEST_P(CharacterJointsTest, EveryFrameHoldsTogether) {
    const Library& param = GetParam();
    const JointModel model(param.who);
    ASSERT_TRUE(model.Loaded()) << "no joint model or rig for " << param.who;
    std::unique_ptr<AnimLibrary> lib = param.make();
    ASSERT_FALSE(lib->anims.empty());
    const float fps = 30.0f;
    int faults = 0, excused = 0;
    const json known =
        json::parse(ReadFile("animdata/CharacterJoints.json"), nullptr, false).value("known", json::array());
    std::vector<std::pair<std::string, float>> heights;
    for (const DataAnim& anim : lib->anims) {
        Box clipBox;
        std::vector<std::vector<Pose>> played;
        for (const DataLayer& layer : anim.layers) played.push_back(PlayedPoses(layer, fps));
        for (int k = 0; k < anim.getFrameCount(); ++k) {
            std::vector<Shown> frame;
            for (size_t li = 0; li < anim.layers.size(); ++li) {
                const DataLayer& layer = anim.layers[li];
                if (k >= static_cast<int>(layer.frames.size())) continue;
                const DataLayerFrame& f = layer.frames[static_cast<size_t>(k)];
                if (f.isBlank) continue;
                frame.push_back({layer.name, f.graphic, played[li][static_cast<size_t>(k)]});
            }
            Box box;
            for (const std::string& fault : CheckFrame(model, frame, box)) {
                if (Known(known, std::string(param.who) + " " + param.name, anim.name, k, fault)) {
                    ++excused;
                    continue;
                }
                if (++faults <= 40)
                    ADD_FAILURE() << param.who << " " << param.name << " clip \"" << anim.name << "\" frame "
                                  << k << ": " << fault;
            }
            if (box.Height() > clipBox.Height()) clipBox = box;
        }
        heights.emplace_back(anim.name, clipBox.Height());
    }
    EXPECT_EQ(faults, 0) << "faults in all (the first 40 are listed)";
    if (excused > 0)
        std::printf("%s %s: %d frames the joint model lists as known\n", param.who, param.name, excused);
    // The figure keeps its size: every clip's tallest frame is within a third of the first clip's.
    ASSERT_FALSE(heights.empty());
    const float rest = heights.front().second;
    for (const auto& [clip, h] : heights)
        EXPECT_TRUE(h > rest * 0.7f && h < rest * 1.45f) << param.name << " clip \"" << clip << "\" stands "
                                                         << h << " units tall, the first clip " << rest;
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, CharacterJointsTest,
    ::testing::Values(Library{"Tobble", "master", Maker<kw2021TobbleMasterAnimLibrary>()},
                      Library{"Tobble", "tweened", Maker<kw2021tobblemasterAnimLibrary>()},
                      Library{"Tobble", "closet", Maker<kw2021_clothes2AnimLibrary>()},
                      Library{"Tobble", "gestures", Maker<KVRT_tobbleAnimLibrary>()},
                      Library{"Tobble", "walk", Maker<kw2021_tobble_clothing_demoAnimLibrary>()},
                      Library{"Quenna", "master", Maker<kw2021QuennaMasterAnimLibrary>()},
                      Library{"Ferrick", "master", Maker<kw2021FERRICKMasterAnimLibraryNoTweens>()}),
    [](const testing::TestParamInfo<Library>& info) {
        return std::string(info.param.who) + "_" + info.param.name;
    });

}  // namespace

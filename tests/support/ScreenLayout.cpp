#include "support/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/Draggable.h"
#include "core/GameManager.h"
#include "core/Touchable.h"
#include "gamekit/Game.h"
#include "gamekit/GameTile.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/ScoreBoard.h"
#include "gamekit/ThoughtBubble.h"
#include "gamekit/WinMessage.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/StickerBook.h"

namespace testing_support {

namespace {

using platform::GameObject;
using Kind = LayoutItem::Kind;

constexpr float kMinAlpha = 0.1f;        // fainter than this a child does not read it
constexpr float kOverlapSlack = 2.0f;    // pixels two texts may share (anti-aliased edges)
constexpr float kTileSlack = 4.0f;       // pixels a glyph's tail may reach onto a neighbouring tile
constexpr float kStillPixels = 0.5f;     // moved less than this in one frame: standing still
constexpr float kStandingPixels = 2.0f;  // moved less than this in half a second: standing there
constexpr float kThinPixels = 20.0f;
constexpr float kHolderSlack = 3.0f;  // pixels a glyph may reach past its holder's box (its soft edge)
// A face's core: the pixels it changes by at least this share of the most it changes any (its
// anti-aliased rim is a blend of both colours); below kSeenDifference (sum of RGB) it changes none.
constexpr float kCoreShare = 0.6f;
constexpr float kSeenDifference = 0.05f;
constexpr float kOpaque = 0.95f;       // a face's alpha when it is shown to be read
constexpr float kSteadyPixels = 1.0f;  // a face whose height changed less than this is not scaling

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string PathOf(const GameObject* go) {
    std::string path;
    int depth = 0;
    for (const platform::Transform* t = go ? go->transform() : nullptr; t && depth < 3;
         t = t->parent(), ++depth) {
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    }
    return path;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {  // a above b (or b itself)
    for (const platform::Transform* t = b ? b->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

bool Related(const GameObject* a, const GameObject* b) { return IsAncestor(a, b) || IsAncestor(b, a); }

std::uint64_t ScreenOf(const GameObject* go) {
    const platform::Transform* top = go->transform();
    for (const platform::Transform* t = top; t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        // The character's thought bubble holds the game's target: it is part of the game on screen.
        if (o->GetComponent<ThoughtBubble>()) {
            GameManager* hub = GameManager::instance();
            if (kit::Game* game = hub ? hub->activeGame.get() : nullptr)
                return game->gameObject()->GetInstanceID();
        }
        if (o->GetComponent<kit::Game>() || o->GetComponent<StickerBook>()) return o->GetInstanceID();
        top = t;
    }
    return top->gameObject()->GetInstanceID();
}

ScreenBox FromCorners(const platform::Vector2* corners, int count) {
    ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < count; ++i) {
        box.x0 = std::min(box.x0, corners[i].x);
        box.y0 = std::min(box.y0, corners[i].y);
        box.x1 = std::max(box.x1, corners[i].x);
        box.y1 = std::max(box.y1, corners[i].y);
    }
    return box;
}

ScreenBox WorldBox(const platform::Camera& camera, const platform::Bounds& b) {
    const platform::Vector3 lo = camera.WorldToScreenPoint(b.min());
    const platform::Vector3 hi = camera.WorldToScreenPoint(b.max());
    const platform::Vector2 corners[2] = {{lo.x, lo.y}, {hi.x, hi.y}};
    return FromCorners(corners, 2);
}

double WorldOrder(const platform::Renderer& r) {
    return static_cast<double>(r.sortingLayerID()) * 1e9 + static_cast<double>(r.sortingOrder) * 1e4 -
           static_cast<double>(r.transform()->position().z);
}

std::string BoxText(const ScreenBox& b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f,%.0f..%.0f,%.0f]", b.x0, b.y0, b.x1, b.y1);
    return buf;
}

class Collector {
public:
    ScreenFrame frame;

    void World() {
        platform::Camera* camera = platform::Camera::main();
        if (!camera) return;
        ScreenBox maskArea;
        bool anyMask = false;
        for (platform::SpriteMask* mask : platform::FindObjectsOfType<platform::SpriteMask>()) {
            if (!mask->isVisible() || !mask->sprite) continue;
            const ScreenBox b = WorldBox(*camera, mask->bounds());
            maskArea = anyMask ? ScreenBox{std::min(maskArea.x0, b.x0), std::min(maskArea.y0, b.y0),
                                           std::max(maskArea.x1, b.x1), std::max(maskArea.y1, b.y1)}
                               : b;
            anyMask = true;
        }
        auto clip = [&](const platform::Renderer& r, ScreenBox b) {
            if (r.maskInteraction == platform::SpriteMaskInteraction::VisibleInsideMask)
                return anyMask ? b.Intersect(maskArea) : ScreenBox{};
            return b;
        };
        for (platform::TextMesh* t : platform::FindObjectsOfType<platform::TextMesh>()) {
            if (!t->isVisible() || Blank(t->text) || t->color.a < kMinAlpha) continue;
            const ScreenBox b = clip(*t, WorldBox(*camera, t->bounds()));
            if (b.Empty()) continue;
            Add(Kind::Text, "text \"" + t->text + "\" (" + PathOf(t->gameObject()) + ")", b, t->gameObject(),
                WorldOrder(*t));
            if (t->enableAutoSizing) {
                const platform::Vector3 lo(-t->pivot.x * t->rectSize.x, -t->pivot.y * t->rectSize.y, 0);
                const platform::Vector3 hi = lo + platform::Vector3(t->rectSize.x, t->rectSize.y, 0);
                // All four corners: a tilted text's box reaches past its two diagonal ones.
                platform::Bounds own{t->transform()->TransformPoint(lo), {}};
                own.Encapsulate(t->transform()->TransformPoint(hi));
                own.Encapsulate(t->transform()->TransformPoint({lo.x, hi.y, 0}));
                own.Encapsulate(t->transform()->TransformPoint({hi.x, lo.y, 0}));
                frame.items.back().ownBox = WorldBox(*camera, own);
            }
        }
        for (platform::SpriteRenderer* s : platform::FindObjectsOfType<platform::SpriteRenderer>()) {
            if (!s->isVisible() || !s->sprite || s->color.a < kMinAlpha) continue;
            const ScreenBox b = clip(*s, WorldBox(*camera, s->bounds()));
            if (b.Empty()) continue;
            pictures_.push_back({s->gameObject(), b, WorldOrder(*s)});
        }
    }

    void Canvases() {
        double order = 1e15;
        for (platform::ui::Canvas* canvas : platform::ui::Canvas::RootCanvases()) {
            std::vector<platform::ui::CanvasElement> elements;
            canvas->CollectElements(elements);
            const bool overlay = canvas->renderMode == platform::ui::RenderMode::ScreenSpaceOverlay;
            for (const auto& e : elements) {
                order += 1.0;
                platform::ui::Graphic* g = e.graphic;
                if (!g || !g->isActiveAndEnabled() || e.alpha * g->alpha() < kMinAlpha) continue;
                platform::ui::RectTransform* rt = g->rectTransform();
                if (!rt) continue;
                platform::Rect local = rt->rect();
                auto* text = dynamic_cast<platform::ui::Text*>(g);
                if (text) {
                    if (Blank(text->text)) continue;
                    const platform::Bounds ink = text->textBounds();
                    local = {ink.min().x, ink.min().y, ink.size().x, ink.size().y};
                }
                platform::Vector2 corners[4];
                const platform::Vector3 pts[4] = {{local.xMin(), local.yMin(), 0},
                                                  {local.xMin(), local.yMax(), 0},
                                                  {local.xMax(), local.yMax(), 0},
                                                  {local.xMax(), local.yMin(), 0}};
                for (int i = 0; i < 4; ++i) {
                    const platform::Vector3 w = rt->TransformPoint(pts[i]);
                    corners[i] = overlay ? platform::Vector2{w.x, w.y} : canvas->WorldToScreen(w);
                }
                ScreenBox b = FromCorners(corners, 4);
                if (e.clipped) {
                    platform::Vector2 clipCorners[2] = {{e.clip.xMin(), e.clip.yMin()},
                                                        {e.clip.xMax(), e.clip.yMax()}};
                    if (!overlay)
                        for (auto& c : clipCorners) c = canvas->WorldToScreen({c.x, c.y, 0});
                    b = b.Intersect(FromCorners(clipCorners, 2));
                }
                if (b.Empty()) continue;
                if (text) {
                    Add(Kind::Text, "text \"" + text->text + "\" (" + PathOf(g->gameObject()) + ")", b,
                        g->gameObject(), order);
                    if (text->enableAutoSizing) {
                        const platform::Rect r = rt->rect();
                        const platform::Vector3 lo = rt->TransformPoint({r.xMin(), r.yMin(), 0});
                        const platform::Vector3 hi = rt->TransformPoint({r.xMax(), r.yMax(), 0});
                        const platform::Vector2 c[2] = {
                            overlay ? platform::Vector2{lo.x, lo.y} : canvas->WorldToScreen(lo),
                            overlay ? platform::Vector2{hi.x, hi.y} : canvas->WorldToScreen(hi)};
                        frame.items.back().ownBox = FromCorners(c, 2);
                    }
                } else if (auto* image = dynamic_cast<platform::ui::Image*>(g); image && image->sprite) {
                    pictures_.push_back({g->gameObject(), b, order});
                }
            }
        }
    }

    // Banners, the star row and tiles are the union of the pictures under their objects.
    void Groups() {
        for (WinMessage* w : platform::FindObjectsOfType<WinMessage>()) {
            if (w->topbotSpr)
                AddUnion(Kind::Banner, "banner " + PathOf(w->gameObject()), w->topbotSpr->gameObject(),
                         w->gameObject());
        }
        for (QuestionPromptArea* q : platform::FindObjectsOfType<QuestionPromptArea>())
            AddUnion(Kind::Banner, "question banner " + PathOf(q->gameObject()), q->gameObject(),
                     q->gameObject());
        for (ScoreBoard* s : platform::FindObjectsOfType<ScoreBoard>())
            AddUnion(Kind::StarRow, "star row " + PathOf(s->gameObject()), s->gameObject(), s->gameObject());
        for (GameTile* tile : platform::FindObjectsOfType<GameTile>()) Tile(*tile);
    }

    // Each text's holder: of the pictures on its parent, its parent's other children and its own
    // children (a card that moves with it), the one that shares the most of the text's box; on a tie its
    // own card, not a glow behind it.
    void Holders() {
        const size_t texts = frame.items.size();
        std::unordered_map<const GameObject*, int> holderIndex;
        for (size_t i = 0; i < texts; ++i) {
            LayoutItem& text = frame.items[i];
            if (text.kind != Kind::Text) continue;
            const platform::Transform* parent = text.object->transform()->parent();
            const Picture* best = nullptr;
            float bestArea = 0.0f;
            for (const Picture& p : pictures_) {
                const platform::Transform* pt = p.object->transform();
                const bool own = pt->parent() == text.object->transform();
                const bool candidate =
                    own || p.object == text.object || (parent && (pt == parent || pt->parent() == parent));
                if (!candidate || p.order > text.drawOrder) continue;
                const float shared = p.box.Intersect(text.box).Area();
                if (shared > bestArea || (own && shared > 0.0f && shared == bestArea)) {
                    best = &p;
                    bestArea = shared;
                }
            }
            if (!best) continue;
            auto [at, added] = holderIndex.try_emplace(best->object, static_cast<int>(frame.items.size()));
            if (added) {
                LayoutItem h;
                h.kind = Kind::Holder;
                h.name = "holder " + PathOf(best->object);
                h.box = best->box;
                h.object = best->object;
                h.id = best->object->GetInstanceID();
                h.screen = ScreenOf(best->object);
                h.drawOrder = best->order;
                frame.items.push_back(h);
            }
            frame.items[i].holder = at->second;
        }
    }

    // A text wholly under a picture of its own screen drawn after it (a letter inside a bucket) is not
    // seen. Pictures that hold texts are not counted: a ribbon over a text is the fault to find.
    void DropCovered() {
        std::vector<const GameObject*> holders;
        for (const LayoutItem& h : frame.items)
            if (h.kind == Kind::Holder) holders.push_back(h.object);
        std::vector<LayoutItem> kept;
        std::vector<int> remap(frame.items.size(), -1);
        for (size_t i = 0; i < frame.items.size(); ++i) {
            const LayoutItem& item = frame.items[i];
            bool covered = false;
            if (item.kind == Kind::Text) {
                for (const Picture& p : pictures_) {
                    if (p.order <= item.drawOrder || Related(p.object, item.object)) continue;
                    if (std::find(holders.begin(), holders.end(), p.object) != holders.end()) continue;
                    if (ScreenOf(p.object) != item.screen) continue;
                    covered = covered || item.box.Inside(p.box);
                }
            }
            if (covered) continue;
            remap[i] = static_cast<int>(kept.size());
            kept.push_back(item);
        }
        for (LayoutItem& item : kept)
            if (item.holder >= 0) item.holder = remap[static_cast<size_t>(item.holder)];
        frame.items = std::move(kept);
    }

    // The faces of the tiles and the texts of the thought bubble, with their heights.
    void Faces() {
        std::vector<const GameObject*> tiles;
        for (const LayoutItem& t : frame.items)
            if (t.kind == Kind::Tile) tiles.push_back(t.object);
        auto inTile = [&](const GameObject* go) {
            return std::any_of(tiles.begin(), tiles.end(),
                               [&](const GameObject* t) { return IsAncestor(t, go); });
        };
        auto inBubble = [](const GameObject* go) {
            for (const platform::Transform* t = go->transform(); t; t = t->parent())
                if (t->gameObject()->GetComponent<ThoughtBubble>()) return true;
            return false;
        };
        for (const LayoutItem& t : frame.items) {
            if (t.kind != Kind::Text || !t.box.Overlaps(View())) continue;
            const platform::Transform* up = t.object->transform()->parent();
            if (up && up->gameObject()->GetComponent<platform::TextMesh>()) continue;  // an edge of a text
            if (!inTile(t.object) && !inBubble(t.object)) continue;
            FaceLook face;
            face.name = t.name;
            face.id = t.id;
            face.box = t.box;
            face.height = TextHeight(t);
            // A face drawn see-through on purpose (letters shimmering before a grid is set) is not
            // one to read yet.
            face.measured = Opaque(t.object);
            frame.faces.push_back(face);
            // Its edges stay: a text drawn on its own dark edge is read against that edge.
            if (auto* mesh = t.object->GetComponent<platform::TextMesh>()) hide_.push_back(mesh);
            if (auto* ui = t.object->GetComponent<platform::ui::Text>()) hide_.push_back(ui);
        }
        for (const Picture& p : pictures_) {
            if (!p.box.Overlaps(View()) || !inTile(p.object)) continue;
            auto* sprite = p.object->GetComponent<platform::SpriteRenderer>();
            if (!sprite) continue;
            bool shape = false;
            bool picture = false;
            for (const platform::Transform* t = p.object->transform(); t; t = t->parent()) {
                if (auto* s = t->gameObject()->GetComponent<GameTileShape>())
                    shape = shape || s->activeShapeSprite.get() == sprite;
                if (auto* s = t->gameObject()->GetComponent<GameTileSet>())
                    picture = picture || (s->activeSprite && s->activeSprite->sprite == sprite->sprite);
            }
            if (!shape && !picture) continue;
            FaceLook face;
            face.name = (shape ? "shape " : "picture ") + PathOf(p.object);
            face.id = p.object->GetInstanceID();
            face.box = p.box;
            face.height = p.box.Height() * InkShare(*sprite->sprite);
            face.measured = shape && sprite->color.a >= kOpaque;
            frame.faces.push_back(face);
            if (shape) hide_.push_back(sprite);
        }
    }

    // Each measured face's colour (its core: the pixels it changes most) against the colour drawn there
    // without it.
    void MeasureFaces() {
        if (std::none_of(frame.faces.begin(), frame.faces.end(),
                         [](const FaceLook& f) { return f.measured; }))
            return;
        // Only the faces' boxes are read: only they are drawn.
        std::vector<platform::SoftwareRenderer::Region> boxes;
        for (const FaceLook& face : frame.faces)
            if (face.measured) boxes.push_back(PixelsOf(face.box));
        // Kept from look to look: the buffers stay allocated.
        static platform::SoftwareRenderer shown;
        static platform::SoftwareRenderer under;
        platform::RenderSystem::BuildFrame();
        shown.RenderRegions(platform::RenderSystem::CurrentFrame(), boxes);
        std::vector<platform::Component*> hidden;
        for (platform::Component* c : hide_)
            if (c->enabled()) {
                c->SetEnabled(false);
                hidden.push_back(c);
            }
        platform::RenderSystem::BuildFrame();
        under.RenderRegions(platform::RenderSystem::CurrentFrame(), boxes);
        for (platform::Component* c : hidden) c->SetEnabled(true);
        platform::RenderSystem::BuildFrame();
        for (FaceLook& face : frame.faces)
            if (face.measured) Measure(face, shown, under);
    }

private:
    struct Picture {
        const GameObject* object;
        ScreenBox box;
        double order;
    };
    std::vector<Picture> pictures_;
    std::vector<platform::Component*> hide_;
    std::map<const platform::Sprite*, float>
        inkShares_;  // this frame's pictures  // the faces' renderers, hidden for the frame under them

    ScreenBox View() const {
        return {0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
    }

    // The height of the text's capitals on screen (its ink, line by line, when that is taller): the
    // size of its type, so that "e" and "E" in one size measure alike.
    static float TextHeight(const LayoutItem& t) {
        platform::TextInfo* info = nullptr;
        std::shared_ptr<platform::Font> font;
        float unitsPerFontSize = 0.1f;
        if (auto* mesh = t.object->GetComponent<platform::TextMesh>()) {
            info = &mesh->textInfo();
            font = mesh->font;
        } else if (auto* ui = t.object->GetComponent<platform::ui::Text>()) {
            info = &ui->textInfo();
            font = ui->font;
            unitsPerFontSize = 1.0f;
        }
        if (!info) return t.box.Height();
        const float lines = static_cast<float>(std::max(1, info->lineCount));
        const float inkHeight = t.box.Height() / lines;
        if (!font) font = platform::Font::Default();
        const float localInk = info->textBounds.size().y;
        if (!font || localInk <= 0.0f) return inkHeight;
        const platform::Font::Glyph& capital = font->GetGlyph(U'H');
        const float capitalLocal =
            (capital.inkTop - capital.inkBottom) * info->fontSizeUsed * unitsPerFontSize;
        return std::max(inkHeight, capitalLocal * t.box.Height() / localInk);
    }

    static bool Opaque(const GameObject* go) {
        if (auto* mesh = go->GetComponent<platform::TextMesh>()) return mesh->color.a >= kOpaque;
        if (auto* ui = go->GetComponent<platform::ui::Text>()) return ui->color().a >= kOpaque;
        return true;
    }

    // The share of a picture's height its opaque rows take (art is drawn with a transparent margin).
    float InkShare(const platform::Sprite& sprite) {
        std::map<const platform::Sprite*, float>& known = inkShares_;
        if (auto it = known.find(&sprite); it != known.end()) return it->second;
        const platform::Texture* tex = sprite.texture().get();
        const platform::Rect r = sprite.rect();
        float share = 1.0f;
        if (tex && r.height >= 1.0f) {
            int top = -1, bottom = -1;
            const int x0 = static_cast<int>(r.xMin()), x1 = static_cast<int>(r.xMax());
            const int rows = static_cast<int>(r.height);
            const int step = std::max(1, (x1 - x0) / 64);
            for (int row = 0; row < rows; ++row) {
                const int y = tex->height() - 1 - (static_cast<int>(r.yMin()) + row);  // from the top
                bool ink = false;
                for (int x = x0; x < x1 && !ink; x += step) ink = tex->GetPixel(x, y).a > 0.5f;
                if (!ink) continue;
                if (bottom < 0) bottom = row;
                top = row;
            }
            share = bottom < 0 ? 0.0f : static_cast<float>(top - bottom + 1) / r.height;
        }
        known[&sprite] = share;
        return share;
    }

    // The pixels a box touches (screen convention, y up).
    static platform::SoftwareRenderer::Region PixelsOf(const ScreenBox& box) {
        return {static_cast<int>(std::floor(box.x0)), static_cast<int>(std::floor(box.y0)),
                static_cast<int>(std::ceil(box.x1)), static_cast<int>(std::ceil(box.y1))};
    }

    static void Measure(FaceLook& face, const platform::SoftwareRenderer& shown,
                        const platform::SoftwareRenderer& under) {
        const platform::SoftwareRenderer::Region r = PixelsOf(face.box);
        const int x0 = std::max(0, r.x0);
        const int y0 = std::max(0, r.y0);
        const int x1 = std::min(shown.width(), r.x1);
        const int y1 = std::min(shown.height(), r.y1);
        auto diff = [&](int x, int y) {
            const platform::Color a = shown.GetPixel(x, y), b = under.GetPixel(x, y);
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        float most = 0.0f;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) most = std::max(most, diff(x, y));
        platform::Color faceSum{0, 0, 0, 0}, underSum{0, 0, 0, 0};
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // A face that changes no pixel is drawn in the colour it stands on: all of its box counts.
                if (most > kSeenDifference && diff(x, y) < kCoreShare * most) continue;
                faceSum = faceSum + shown.GetPixel(x, y);
                underSum = underSum + under.GetPixel(x, y);
                ++count;
            }
        if (count == 0) return;
        const platform::Color f = faceSum * (1.0f / static_cast<float>(count));
        const platform::Color u = underSum * (1.0f / static_cast<float>(count));
        face.contrast = ContrastRatio(f.r, f.g, f.b, u.r, u.g, u.b);
        char buf[48];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X on #%02X%02X%02X", Byte(f.r), Byte(f.g), Byte(f.b),
                      Byte(u.r), Byte(u.g), Byte(u.b));
        face.colours = buf;
    }
    static int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

    void Add(Kind kind, std::string name, ScreenBox box, const GameObject* go, double order) {
        LayoutItem item;
        item.kind = kind;
        item.name = std::move(name);
        item.box = box;
        item.object = go;
        item.id = go->GetInstanceID();
        item.screen = ScreenOf(go);
        item.drawOrder = order;
        frame.items.push_back(std::move(item));
    }

    // The pictures under `root`, as one item of `owner` (whose own texts it holds).
    void AddUnion(Kind kind, std::string name, const GameObject* root, const GameObject* owner) {
        ScreenBox b;
        double order = -1e18;
        bool any = false;
        for (const Picture& p : pictures_) {
            if (!IsAncestor(root, p.object)) continue;
            b = any ? ScreenBox{std::min(b.x0, p.box.x0), std::min(b.y0, p.box.y0), std::max(b.x1, p.box.x1),
                                std::max(b.y1, p.box.y1)}
                    : p.box;
            order = std::max(order, p.order);
            any = true;
        }
        if (any) Add(kind, std::move(name), b, owner, order);
    }

    void Tile(GameTile& tile) {
        const GameObject* root = tile.gameObject();
        const Picture* body = nullptr;
        for (const Picture& p : pictures_)
            if (IsAncestor(root, p.object) && (!body || p.box.Area() > body->box.Area())) body = &p;
        if (!body) return;
        bool face = false;
        for (const Picture& p : pictures_)
            face = face || (&p != body && IsAncestor(root, p.object) && p.box.Overlaps(body->box));
        // A text of the tile laid over another of its pictures (a name across the face it labels).
        for (const LayoutItem& t : frame.items) {
            if (t.kind != Kind::Text || !IsAncestor(root, t.object)) continue;
            const platform::Transform* up = t.object->transform()->parent();
            if (up && up->gameObject()->GetComponent<platform::TextMesh>()) continue;  // an edge of a text
            const GameObject* holder =
                t.holder >= 0 ? frame.items[static_cast<size_t>(t.holder)].object : nullptr;
            for (const Picture& p : pictures_) {
                // The text's own backing and glows behind the tile are not what it covers.
                if (&p == body || p.object == holder || !IsAncestor(root, p.object) ||
                    p.order >= t.drawOrder || p.order < body->order)
                    continue;
                if (p.box.Intersect(t.box).Area() > 0.25f * p.box.Area())
                    frame.textsOverOwnPicture.push_back(t.name + " " + BoxText(t.box) + " over picture " +
                                                        PathOf(p.object) + " " + BoxText(p.box));
            }
        }
        for (const LayoutItem& t : frame.items)
            face = face || (t.kind == Kind::Text && IsAncestor(root, t.object));
        bool collider = false;
        for (auto* c : root->GetComponentsInChildren<platform::Collider2D>())
            collider = collider || c->isActiveAndEnabled();
        auto* touch = root->GetComponent<Touchable>();
        auto* drag = root->GetComponent<Draggable>();
        LayoutItem item;
        item.kind = Kind::Tile;
        item.name = "tile " + PathOf(root) + " \"" + tile.GetStringValue() + "\"";
        item.box = body->box;
        item.object = root;
        item.id = root->GetInstanceID();
        item.screen = ScreenOf(root);
        item.drawOrder = body->order;
        item.blank = !face;
        item.touches =
            collider && ((touch && touch->isActiveAndEnabled()) || (drag && drag->isActiveAndEnabled()));
        for (LayoutItem& h : frame.items)
            if (h.kind == Kind::Holder && IsAncestor(root, h.object)) h.inTile = true;
        frame.items.push_back(std::move(item));
    }
};

std::string Describe(const LayoutItem& item) { return item.name + " " + BoxText(item.box); }

}  // namespace

bool ScreenBox::Overlaps(const ScreenBox& o, float slack) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) > slack && std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
}

bool ScreenBox::Inside(const ScreenBox& o, float slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
}

ScreenBox ScreenBox::Intersect(const ScreenBox& o) const {
    ScreenBox b{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (b.x1 < b.x0 || b.y1 < b.y0) return {};
    return b;
}

float ContrastRatio(float r0, float g0, float b0, float r1, float g1, float b1) {
    auto channel = [](float c) {
        c = std::clamp(c, 0.0f, 1.0f);
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    auto luminance = [&](float r, float g, float b) {
        return 0.2126f * channel(r) + 0.7152f * channel(g) + 0.0722f * channel(b);
    };
    const float l0 = luminance(r0, g0, b0);
    const float l1 = luminance(r1, g1, b1);
    return (std::max(l0, l1) + 0.05f) / (std::min(l0, l1) + 0.05f);
}

ScreenFrame CaptureScreenFrame(bool measureFaces) {
    Collector c;
    c.frame.width = platform::Screen::width();
    c.frame.height = platform::Screen::height();
    c.World();
    c.Canvases();
    c.Holders();
    c.DropCovered();
    c.Groups();
    c.Faces();
    if (measureFaces) c.MeasureFaces();
    return std::move(c.frame);
}

namespace {

using Boxes = std::unordered_map<std::uint64_t, ScreenBox>;

Boxes BoxesOf(const ScreenFrame& frame) {
    Boxes boxes;
    for (const LayoutItem& item : frame.items) boxes.emplace(TravelWatch::KeyOf(item), item.box);
    return boxes;
}

bool Near(const Boxes& boxes, const LayoutItem& item, float pixels) {
    auto it = boxes.find(TravelWatch::KeyOf(item));
    if (it == boxes.end()) return false;
    const ScreenBox& b = it->second;
    return std::abs(b.x0 - item.box.x0) < pixels && std::abs(b.y0 - item.box.y0) < pixels &&
           std::abs(b.x1 - item.box.x1) < pixels && std::abs(b.y1 - item.box.y1) < pixels;
}

// Whether `mover`, crossing `stander`, passes behind it: what stands is drawn over it there, a picture
// (the star row, a tile, a holder) or a text whose own holder, drawn over the mover too, covers the
// place where the two cross.
bool PassesBehind(const LayoutItem& mover, const LayoutItem& stander, const std::vector<LayoutItem>& items) {
    if (stander.drawOrder <= mover.drawOrder) return false;
    if (stander.kind != Kind::Text) return true;
    if (stander.holder < 0) return false;
    const LayoutItem& holder = items[static_cast<size_t>(stander.holder)];
    return holder.drawOrder > mover.drawOrder &&
           mover.box.Intersect(stander.box).Inside(holder.box, kHolderSlack);
}

// How far the centre of a box went (the larger of both ways): a tile pulsing where it stands goes nowhere.
float CentreMoved(const ScreenBox& from, const ScreenBox& to) {
    return std::max(std::abs(to.x0 + to.x1 - from.x0 - from.x1),
                    std::abs(to.y0 + to.y1 - from.y0 - from.y1)) *
           0.5f;
}

// A tile the child drags goes where the finger takes it, and back.
bool Dragged(const GameObject* go) {
    for (const platform::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* drag = t->gameObject()->GetComponent<Draggable>(); drag && drag->isActiveAndEnabled())
            return true;
    return false;
}
}  // namespace

void TravelWatch::Look(const ScreenFrame& look, const ScreenFrame& stepBefore) {
    std::map<std::uint64_t, ScreenBox> now;
    std::map<std::uint64_t, int> streak;
    const Boxes step = BoxesOf(stepBefore);
    const ScreenBox view{0, 0, static_cast<float>(look.width), static_cast<float>(look.height)};
    travelling_.clear();
    for (const LayoutItem& item : look.items) {
        const std::uint64_t key = KeyOf(item);
        now.emplace(key, item.box);
        if (Dragged(item.object)) continue;
        int looks = 0;
        if (auto was = last_.find(key); was != last_.end()) {
            // Only what has moved at every look since it came travels: a tile that stood waiting for a
            // tap and then flies away (an answer to its picture) does not.
            auto run = streak_.find(key);
            if (run == streak_.end() || CentreMoved(was->second, item.box) < kStandingPixels) continue;
            looks = run->second + 1;
        } else if (auto came = step.find(key); came != step.end()) {
            // New since the last look: it counts as a look in motion when it came in moving across the
            // screen's edge (a tile dropping in where it is asked for comes to stand).
            if (CentreMoved(came->second, item.box) < kStillPixels) continue;
            if (came->second.Inside(view) && item.box.Inside(view)) continue;
            looks = 1;
        } else {
            continue;
        }
        streak[key] = looks;
        if (looks >= kLooks) travelling_.insert(key);
    }
    last_ = std::move(now);
    streak_ = std::move(streak);
}

// A face low in contrast at two looks running while it stands; a face too small while its size holds.
void FaceFaults(const ScreenFrame& now, const ScreenFrame& before, const ScreenFrame& earlier,
                std::vector<std::string>& faults) {
    auto find = [](const ScreenFrame& frame, std::uint64_t id) -> const FaceLook* {
        for (const FaceLook& f : frame.faces)
            if (f.id == id) return &f;
        return nullptr;
    };
    const bool atSmallestShape = now.width == 1280 && now.height == 720;
    for (const FaceLook& face : now.faces) {
        const FaceLook* was = find(before, face.id);
        const FaceLook* long_ago = find(earlier, face.id);
        if (!was || !long_ago) continue;
        const bool standing = std::abs(was->box.x0 - face.box.x0) < kStillPixels &&
                              std::abs(was->box.y0 - face.box.y0) < kStillPixels &&
                              std::abs(long_ago->box.x0 - face.box.x0) < kStandingPixels &&
                              std::abs(long_ago->box.y0 - face.box.y0) < kStandingPixels;
        if (face.measured && standing && face.contrast < kMinFaceContrast && long_ago->measured &&
            long_ago->contrast < kMinFaceContrast) {
            char ratio[24];
            std::snprintf(ratio, sizeof ratio, "%.2f:1", face.contrast);
            faults.push_back("face in low contrast with what it is drawn on: " + face.name + " " +
                             BoxText(face.box) + " [" + ratio + ", " + face.colours + "]");
        }
        const bool steady = std::abs(was->height - face.height) < kSteadyPixels &&
                            std::abs(long_ago->height - face.height) < kSteadyPixels;
        if (atSmallestShape && steady && face.height < kMinFacePixels) {
            char high[24];
            std::snprintf(high, sizeof high, "[%.0f px high]", face.height);
            faults.push_back(std::string(kSmallFaceRule) + ": " + face.name + " " + BoxText(face.box) + " " +
                             high);
        }
    }
}

std::vector<std::string> LayoutFaults(const ScreenFrame& now, const ScreenFrame& before,
                                      const ScreenFrame& earlier, const std::set<std::uint64_t>& travelling) {
    std::vector<std::string> faults;
    const ScreenBox view{0, 0, static_cast<float>(now.width), static_cast<float>(now.height)};
    const Boxes was = BoxesOf(before);
    const Boxes long_ago = BoxesOf(earlier);
    auto still = [&](const LayoutItem& item) { return Near(was, item, kStillPixels); };
    auto standing = [&](const LayoutItem& item) {
        return still(item) && Near(long_ago, item, kStandingPixels);
    };
    auto travels = [&](const LayoutItem& item) { return travelling.count(TravelWatch::KeyOf(item)) > 0; };
    for (const std::string& t : now.textsOverOwnPicture)
        faults.push_back("text over its own tile's picture: " + t);
    FaceFaults(now, before, earlier, faults);
    const auto& items = now.items;
    for (size_t i = 0; i < items.size(); ++i) {
        const LayoutItem& a = items[i];
        if (!a.box.Overlaps(view)) continue;  // not seen
        if (a.kind == Kind::Text || a.kind == Kind::Tile) {
            if (!a.box.Inside(view, 1.0f) && standing(a))
                faults.push_back("cut by the screen's edge: " + Describe(a));
        }
        // A tile turning or popping may show no face for a moment; one that stands blank is the fault.
        // (A card seen edge-on, thinner than a finger, is no tile to tap.)
        if (a.kind == Kind::Tile && a.blank && a.touches && still(a) && a.box.Width() >= kThinPixels &&
            a.box.Height() >= kThinPixels)
            faults.push_back("blank tile that takes touches: " + Describe(a));
        if (a.kind != Kind::Text) continue;
        // A glyph's hook (a j's tail) may reach a little past the box it was fitted to.
        if (!a.ownBox.Empty() && !a.box.Inside(a.ownBox, std::max(kHolderSlack, 0.05f * a.ownBox.Width())))
            faults.push_back("text runs out of its box: " + Describe(a) + " in " + BoxText(a.ownBox));
        if (a.holder >= 0 && !a.box.Inside(items[static_cast<size_t>(a.holder)].box, kHolderSlack))
            faults.push_back("text runs out of its holder: " + Describe(a) + " in " +
                             Describe(items[static_cast<size_t>(a.holder)]));
        for (size_t j = 0; j < items.size(); ++j) {
            const LayoutItem& b = items[j];
            const float slack = b.kind == Kind::Tile || b.kind == Kind::Holder ? kTileSlack : kOverlapSlack;
            if (j == i || static_cast<int>(j) == a.holder || !a.box.Overlaps(b.box, slack)) continue;
            if (Related(a.object, b.object)) continue;
            // One screen's items in motion are its own play (a short flight, two travellers, one coming in),
            // but a traveller crossing what stands must pass behind it.
            if (a.screen == b.screen && (!standing(a) || !standing(b))) {
                if (!(travels(a) && standing(b)) && !(travels(b) && standing(a))) continue;
                if (travels(a) ? PassesBehind(a, b, items) : PassesBehind(b, a, items)) continue;
            }
            switch (b.kind) {
                case Kind::Text:
                    // Layers of one word (a shadow under its face) are one text to the eye.
                    if (j < i || (a.object->transform()->parent() == b.object->transform()->parent() &&
                                  a.name.substr(0, a.name.find(" (")) == b.name.substr(0, b.name.find(" ("))))
                        continue;
                    faults.push_back("text over text: " + Describe(a) + " and " + Describe(b));
                    break;
                case Kind::Banner:
                case Kind::StarRow:
                    faults.push_back("text over " +
                                     std::string(b.kind == Kind::Banner ? "a banner" : "the star row") +
                                     ": " + Describe(a) + " and " + Describe(b));
                    break;
                case Kind::Holder:
                    if (b.inTile) break;
                    if (b.drawOrder > a.drawOrder)
                        faults.push_back("a holder covers a text: " + Describe(b) + " over " + Describe(a));
                    else if (!a.box.Inside(b.box))  // a text within a panel lies on it; across its edge, not
                        faults.push_back("text lies across another's holder: " + Describe(a) + " on " +
                                         Describe(b));
                    break;
                case Kind::Tile:
                    faults.push_back("text lies on a tile: " + Describe(a) + " on " + Describe(b));
                    break;
            }
        }
    }
    return faults;
}

}  // namespace testing_support

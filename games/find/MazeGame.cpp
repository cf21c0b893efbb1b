// The maze: path choice by difficulty, building and laying out the cells, the reveal, taps, the hint and
// the end run of the critter; the game's template.

#include "games/find/MazeGame.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/ThoughtBubble.h"
#include "games/find/Critter.h"
#include "games/find/MazeTile.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/random/Random.h"
#include "platform/render/Gradient.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Settings.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using Knack = Constants::KNACK_CATEGORIES;
using platform::Vector3;

// The middle of the board: where the critter and its goal meet at the end.
constexpr Vector3 kBoardCentre{4.6f, -1.0f, 0.0f};
// A flight of 10 units takes 0.3 seconds, so the pace stays the same over different distances.
constexpr float kFlightSecondsPerUnit = 0.03f;

using kit::ActiveTopic;
using kit::Hub;
using kit::Lower;
using kit::Monkey;

// Depth is left out, so a difference in z does not lengthen a flight.
float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

void PlayPositivePop() { kit::services().playOneShot("correct_pop", 0.6f, nullptr, 0.0f, 1.0f); }

void SetLocalZ(platform::Transform* t, float z) {
    Vector3 p = t->localPosition();
    p.z = z;
    t->SetLocalPosition(p);
}

struct Level {
    int cols;
    int rows;
    float paddingScale;
    const char* label;
};

// A difficulty of 1 or less, 0 and negatives included, is easy, and 3 or more is hard.
// PathsOfDifficulty splits at the same values and has to stay in step, because its paths are
// checked against the grid size chosen here.
Level LevelOf(int difficulty) {
    if (difficulty <= 1) return {4, 4, 1.1f, "easy"};
    if (difficulty == 2) return {5, 4, 1.0f, "medium"};
    return {6, 5, 0.85f, "hard"};
}

}  // namespace

// ---- set-up ----

Topic MazeGame::MazeTopic() const {
    // Topics the maze has no content for become READING. The grid's content and the spoken prompt
    // both come from this result, so they cannot disagree.
    const Topic topic = ActiveTopic();
    if (topic == Topic::READING || topic == Topic::MATH || topic == Topic::MISC) return topic;
    return Topic::READING;
}

// The grid is indexed by column first, then row. Null means outside the grid, a cell whose tile
// could not be made, or a grid not built yet, so callers check one result for all three.
MazeTile* MazeGame::TileAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= static_cast<int>(gameGrid.size())) return nullptr;
    const auto& cells = gameGrid[static_cast<size_t>(column)];
    if (row >= static_cast<int>(cells.size())) return nullptr;
    return cells[static_cast<size_t>(row)].get();
}

const std::vector<MazePath>& MazeGame::PathsOfDifficulty() const {
    if (difficulty <= 1) return easyPaths;
    if (difficulty == 2) return medPaths;
    return hardPaths;
}

// Draws an index into the filtered path list and leaves out the stored one when the difficulty is
// unchanged: with 5 paths and index 2 stored, it picks from 0, 1, 3 and 4. The count must be at
// least 1, which GameInit ensures by handling an empty list itself. With nothing stored both
// settings read 0, so a first game at difficulty 1 excludes nothing.
int MazeGame::DrawPathIndex(int count) {
    const int lastDifficulty = platform::Settings::GetInt(kLastDifficultyKey, 0);
    const int lastIndex = platform::Settings::GetInt(kLastIndexKey, 0);
    std::set<int> exclude;
    if (lastDifficulty == difficulty) {
        // With one path, or an index from a longer list, leaving the last one out would leave nothing
        // or exclude nothing real: the repeat is allowed.
        if (count == 1) {
            platform::Log::Info("MazeGame: one path at difficulty " + std::to_string(difficulty) +
                                "; it may come again");
        } else if (lastIndex < 0 || lastIndex >= count) {
            platform::Log::Warning("MazeGame: the stored path index " + std::to_string(lastIndex) +
                                   " is out of range for " + std::to_string(count) +
                                   " paths; any path may come");
        } else {
            exclude.insert(lastIndex);
        }
    }
    return RandomUtil::RandomIntInRangeExcluding(0, count, exclude);
}

// Fixes what the later steps depend on: tracking type, difficulty, grid size, path and critter, in
// that order. The tiles come afterwards, from the GeneratePuzzles routine, so gameGrid is still
// empty when this returns.
void MazeGame::GameInit() {
    // The maze sets up its own screen: no simple back button and no game-init event of the base.
    pathPositions.clear();
    gridWidth = 6;
    gridHeight = 5;
    // Any other topic keeps the type set by the template, LETTER_RECOG, which agrees with
    // MazeTopic's fall back to READING.
    switch (ActiveTopic()) {
        case Topic::MISC:
            controlTrackingType = Knack::SHAPES;
            break;
        case Topic::MATH:
            controlTrackingType = Knack::NUMBER_RECOG;
            break;
        case Topic::READING:
            controlTrackingType = Knack::LETTER_RECOG;
            break;
        default:
            break;
    }
    // The level, the path list and the stored-path check below all read the difficulty, so it has
    // to be settled first.
    CalcAndSetDifficulty();

    const Level level = LevelOf(difficulty);
    gridWidth = level.cols;
    gridHeight = level.rows;
    // The padding is multiplied in place, so this may run once per game object: the template's 0.5
    // becomes 0.55 on easy and 0.425 on hard, and a second run would scale it again.
    if (layoutGrid) layoutGrid->padding = layoutGrid->padding * level.paddingScale;
    // Only paths that fit the grid are kept, so the index drawn and stored below counts within
    // this filtered list, not within the full one.
    const std::vector<MazePath> paths =
        ValidMazePaths(PathsOfDifficulty(), gridWidth, gridHeight, level.label);
    int index = 0;
    if (paths.empty()) {
        platform::Log::Error("MazeGame: no " + std::string(level.label) + " path fits the " +
                             std::to_string(gridWidth) + " x " + std::to_string(gridHeight) +
                             " grid; the path along the top row and down the last column is used");
        activePath = FallbackMazePath(gridWidth, gridHeight);
    } else {
        index = DrawPathIndex(static_cast<int>(paths.size()));
        activePath = paths[static_cast<size_t>(index)];
    }
    // Both values are stored together, since an index means something only for its own difficulty.
    // The fallback path stores index 0.
    platform::Settings::SetInt(kLastDifficultyKey, difficulty);
    platform::Settings::SetInt(kLastIndexKey, index);
    // BuildTiles makes the tiles row by row, so breaking the line after gridWidth tiles puts them
    // in the right columns.
    if (layoutGrid) layoutGrid->wrap = gridWidth;

    if (critterOptions.empty()) {
        platform::Log::Warning("MazeGame: no critter to help; the maze plays without one");
    } else {
        critterChoice = critterOptions.front();
        // Gives null for an empty key or a template that cannot be made. Width and height are
        // enlarged by 1.5 on top of the template's own scale, and depth is kept.
        auto copy = [](const std::string& key, const platform::Ref<platform::GameObject>& container) {
            platform::Transform* parent = container ? container->transform() : nullptr;
            platform::GameObject* go = key.empty() ? nullptr : platform::Templates::Instantiate(key, parent);
            if (go) {
                const Vector3 s = go->transform()->localScale();
                go->transform()->SetLocalScale(Vector3(s.x * 1.5f, s.y * 1.5f, s.z));
            }
            return go;
        };
        critter = copy(critterChoice.critter, introCritterContainer);
        target = copy(critterChoice.target, introTargetContainer);
    }
    StartRoutine(GeneratePuzzles());
    // Input stays off through the building and the reveal; GameEntrancesComplete turns it on
    // again.
    SetInputEnabled(false);
}

// ---- building the maze ----

platform::Routine MazeGame::GeneratePuzzles() {
    co_await platform::NextFrame();
    // One vector per column, each with a slot per row. The max keeps a negative size from turning
    // into a huge unsigned count.
    gameGrid.assign(static_cast<size_t>(std::max(gridWidth, 0)),
                    std::vector<platform::Ref<MazeTile>>(static_cast<size_t>(std::max(gridHeight, 0))));
    grid = MazeGrid::Screened(gridWidth, gridHeight, MazeTopic(), activePath);
    BuildTiles();
    // The new tiles get a frame to start up before they are measured out and shrunk to nothing.
    co_await platform::NextFrame();
    LayOutTiles();
    StartRoutine(startWhirlLoop());
}

// Works in two passes: each cell first gets its own letter or shape from the grid, then the cells
// of the path are overwritten with the target. Last, the copy of the target for the thought bubble
// is dressed to match. The row by row order is what the layout's wrap relies on.
void MazeGame::BuildTiles() {
    const bool shapes = grid.HoldsShapes();
    const std::string& key = shapes ? shapeBlockPrefab : textBlockPrefab;
    platform::Transform* parent = layoutGrid ? layoutGrid->transform() : transform();
    for (int r = 0; r < gridHeight; ++r) {
        for (int c = 0; c < gridWidth; ++c) {
            platform::GameObject* go = platform::Templates::Instantiate(key, parent);
            MazeTile* tile = go ? go->GetComponent<MazeTile>() : nullptr;
            // A failed tile leaves its slot null and the rest of the maze is still built, which is
            // why later loops over gameGrid test each tile.
            if (!tile) {
                platform::Log::Error("MazeGame: the tile template \"" + key + "\" gives no MazeTile");
                if (go) platform::DestroyImmediate(go);
                continue;
            }
            gameGrid[static_cast<size_t>(c)][static_cast<size_t>(r)] = tile;
            go->transform()->SetLocalScale(Vector3(1, 1, 1));
            tile->gridx = c;
            tile->gridy = r;
            if (shapes) {
                if (auto* shape = go->GetComponent<GameTileShape>())
                    shape->SetShape(grid.shapes[static_cast<size_t>(c)][static_cast<size_t>(r)]);
            } else if (grid.HoldsLetters()) {
                tile->SetValue(grid.letters[static_cast<size_t>(c)][static_cast<size_t>(r)], false, nullptr,
                               false);
            }
        }
    }
    // The objects are gathered in path order, so activeNode can index both this list and
    // activePath.coords. That match holds as long as no path cell lacks its tile, because a
    // missing one is skipped here.
    for (const platform::Vector2& cell : activePath.coords) {
        MazeTile* tile = TileAt(static_cast<int>(cell.x), static_cast<int>(cell.y));
        if (!tile) {
            platform::Log::Error("MazeGame: the path cell (" + std::to_string(static_cast<int>(cell.x)) +
                                 ", " + std::to_string(static_cast<int>(cell.y)) + ") has no tile");
            continue;
        }
        pathPositions.emplace_back(tile->gameObject());
        if (shapes) {
            if (auto* shape = tile->GetComponent<GameTileShape>()) shape->SetShape(grid.shapeTarget);
        } else {
            tile->SetValue(grid.target, false, nullptr, false);
        }
    }
    // The bubble's copy is optional; without it the maze itself is already complete at this point.
    GameTile* answer = solution.get();
    if (!answer) return;
    // The copy comes from the text template even in a shape maze, so its text is hidden and its
    // Shape child shown instead. Colour and picture are taken from the first path tile, so what
    // the bubble shows is what the path shows.
    if (shapes) {
        platform::SpriteRenderer* picture = nullptr;
        if (platform::Transform* child = answer->transform()->Find("Shape"))
            picture = child->gameObject()->GetComponent<platform::SpriteRenderer>();
        GameTileShape* first =
            pathPositions.empty() ? nullptr : pathPositions.front()->GetComponent<GameTileShape>();
        if (picture && first) {
            picture->transform()->SetLocalScale(Vector3(0.65f, 0.65f, 1.0f));
            picture->gameObject()->SetActive(true);
            picture->color = first->GetShapeColor();
            if (first->activeShapeSprite && first->activeShapeSprite->sprite) {
                picture->sprite = first->activeShapeSprite->sprite;
            } else {
                // The path's pictures may still be loading: the bubble's copy loads its own.
                kit::LoadPicture(picture, "shape_" + first->GetShapeName());
            }
        }
        if (platform::Transform* text = answer->transform()->Find("Text"))
            text->gameObject()->SetActive(false);
        if (platform::Transform* body = answer->transform()->Find("Tile")) {
            if (auto* sprite = body->gameObject()->GetComponent<platform::SpriteRenderer>())
                sprite->color = platform::Color::FromBytes(0xFF, 0xF6, 0xE0);
        }
    } else {
        answer->SetValue(grid.target, false, nullptr);
    }
}

// Places the tiles, hides them at scale 0 until PopInBoard, and puts the start and finish graphics
// over the two corner cells. It needs the tiles from BuildTiles and the padding already scaled by
// GameInit.
void MazeGame::LayOutTiles() {
    if (UtilLayoutGroup* layout = layoutGrid.get()) {
        // The tile pictures may still be loading, so the cells come from the tiles' known size.
        const float cellW = MazeTile::kSize + layout->padding.x / 2.0f;
        const float cellH = MazeTile::kSize + layout->padding.y / 2.0f;
        layout->useBoxWidth = true;
        layout->useBoxHeight = true;
        // The box gets half the grid's width and height around a zero centre. On easy the padding
        // is 0.55, so a cell is kSize + 0.275 wide and, with 4 columns, the x value is twice that.
        layout->boxSize = platform::Bounds{{},
                                           {cellW * static_cast<float>(gridWidth) / 2.0f,
                                            cellH * static_cast<float>(gridHeight) / 2.0f, 0.0f}};
        // The list is emptied before loading, so it holds just the tiles that exist now.
        layout->objs.clear();
        layout->LoadChildren();
        layout->LayoutObjects();
        // This comes after the placing and lifts the tiles out of the layout object to its parent,
        // the board. The start and finish graphics are children of the board too, which is what
        // lets placeOn copy local positions.
        layout->ReparentChildrenToParent();
    }
    for (const auto& column : gameGrid) {
        for (const auto& tile : column) {
            if (!tile) continue;
            // Touches then meet the round collider, which leaves a gap between neighbours.
            if (auto* box = tile->GetComponent<platform::BoxCollider2D>()) platform::Destroy(box);
            tile->transform()->SetLocalScale(Vector3(0, 0, 0));
        }
    }
    // The corner tile is switched off even when its graphic is missing. It keeps its place in
    // gameGrid and pathPositions, because the reveal and the end run still read its position, but
    // it takes no taps.
    auto placeOn = [](const platform::Ref<platform::GameObject>& graphic, MazeTile* tile) {
        if (!tile) return;
        if (graphic) {
            graphic->transform()->SetLocalPosition(tile->transform()->localPosition());
            graphic->transform()->SetLocalScale(Vector3(0, 0, 0));
        }
        tile->gameObject()->SetActive(false);
    };
    placeOn(mazeStartGraphic, TileAt(0, 0));
    placeOn(mazeFinishGraphic, TileAt(gridWidth - 1, gridHeight - 1));
}

// The conditions are read after the wait, as the reveal may have run in those 0.8 seconds.
platform::Routine MazeGame::startWhirlLoop() {
    co_await platform::Wait(0.8f);
    // A reveal that came first has already let the whirl go.
    if (!whirlLoop && !revealDone_) whirlLoop = kit::services().playLoop("whirl 02", 0.25f);
}

// The reference is cleared at the end, so a further call finds nothing to do. The reveal, the exit
// button and destruction all call this, in whatever order they come.
void MazeGame::StopWhirlLoop() {
    if (platform::AudioSource* loop = whirlLoop.get()) {
        loop->Stop();
        platform::Destroy(loop);
    }
    whirlLoop = nullptr;
}

void MazeGame::OnDestroy() {
    StopWhirlLoop();
    BaseGame::OnDestroy();
}

// ---- the reveal ----

void MazeGame::GameStart() {
    BaseGame::GameStart();
    StartRoutine(GameRevealCo());
}

// Plays one flight: 0.4 seconds of rest, the flight, atGoal, 1.5 seconds of rest, closing. Over 10
// units the flight takes 0.3 seconds, so atGoal comes at 0.7 and closing at 2.2. With no object
// the flight is left out but the callbacks still run, so a missing goal object cannot stall the
// game's start.
void MazeGame::RevealFlight(platform::GameObject* object, float scale, Vector3 goal,
                            std::function<void()> atGoal, std::function<void()> closing) {
    auto seq = platform::Sequence::Create().SetTarget(this);
    seq.AppendInterval(0.4f);
    if (object) {
        platform::Transform* t = object->transform();
        const float d = kFlightSecondsPerUnit * FlatDistance(t->position(), goal);
        // The joined tweens share this one's start and length, so the object reaches its size, its
        // upright angle and its place together.
        seq.Append(platform::DOScale(t, Vector3(scale, scale, t->localScale().z), d));
        seq.Join(platform::DORotate(t, Vector3(0, 0, 0), d));
        seq.Join(platform::DOMove(t, goal, d));
    }
    if (atGoal) seq.AppendCallback(std::move(atGoal));
    seq.AppendInterval(1.5f);
    if (closing) seq.AppendCallback(std::move(closing));
}

// The tiles appear as a diagonal wave from the start corner: cell (0, 1) waits 0.1 seconds and
// cell (2, 3) waits 0.5. The two corners are skipped because their graphics stand there instead of
// the tiles.
void MazeGame::PopInBoard() {
    auto& s = kit::services();
    if (mazeStartGraphic) s.popIn(mazeStartGraphic.get(), 0.4f, 1.1f, 0.9f, 0.0f, 1.0f, nullptr, nullptr);
    if (mazeFinishGraphic) s.popIn(mazeFinishGraphic.get(), 0.4f, 1.1f, 0.9f, 0.0f, 1.0f, nullptr, nullptr);
    for (const auto& column : gameGrid) {
        for (const auto& tile : column) {
            if (!tile) continue;
            const bool end = (tile->gridx == 0 && tile->gridy == 0) ||
                             (tile->gridx == gridWidth - 1 && tile->gridy == gridHeight - 1);
            if (end) continue;
            s.popIn(tile->gameObject(), 0.4f, 1.1f, 0.9f,
                    0.1f * static_cast<float>(tile->gridx + tile->gridy), 1.0f, nullptr, nullptr);
        }
    }
}

// Ends the intro and sends three objects flying: the target's copy to the thought bubble, the
// critter to the start cell and its goal to the finish cell. The goal's flight alone carries the
// steps that follow, so the board pops in once and play opens once.
platform::Routine MazeGame::GameRevealCo() {
    co_await platform::Wait(delayBeforeGameReveal);
    StopWhirlLoop();
    revealDone_ = true;
    MonkeyController* monkey = Monkey();
    if (monkey) monkey->StartReactToGameReveal(0);
    // The whirl is stopped before the flights begin, since they move the objects held by the
    // intro.
    if (WhirlwindAnim* whirl = entranceAnim.get()) whirl->StopTween();
    platform::Ref<platform::Transform> bubble;
    if (monkey) {
        monkey->ShowThoughtBubble(nullptr, 0.0f, false, nullptr);
        if (ThoughtBubble* thought = monkey->bubble.get()) bubble = thought->GetTargetBubble();
    }

    if (GameTile* answer = solution.get()) {
        platform::Transform* t = answer->transform();
        Vector3 p = t->position();
        p.z = -1.0f;
        t->SetPosition(p);
        // With no bubble the goal is the copy's own place: the distance is 0, so it just takes its
        // final scale where it is.
        Vector3 goal = p;
        if (bubble) {
            goal = bubble->position();
            goal.z -= 1.0f;
        }
        platform::Ref<GameTile> answerRef(answer);
        RevealFlight(
            answer->gameObject(), kSolutionScale, goal,
            [answerRef, bubble] {
                // Once it has arrived, the copy becomes the bubble's child and so follows it from
                // then on. Either of the two may have gone during the flight.
                if (!answerRef || !bubble) return;
                answerRef->transform()->SetParent(bubble.get(), true);
                SetLocalZ(answerRef->transform(), -1.0f);
            },
            nullptr);
    }
    // Called only from callbacks bound to the game.
    auto toContent = [this](const platform::Ref<platform::GameObject>& object) {
        // Moves an object out of the intro into the game's content, keeping its place on screen,
        // and sets its depth.
        if (!object) return;
        platform::Transform* parent = gameContent ? gameContent->transform() : transform();
        object->transform()->SetParent(parent, true);
        SetLocalZ(object->transform(), -1.0f);
    };
    MazeTile* start = TileAt(0, 0);
    MazeTile* finish = TileAt(gridWidth - 1, gridHeight - 1);
    // The corner tiles are inactive but still placed, so their positions serve as landing points.
    // A missing tile leaves the origin.
    const Vector3 startAt = start ? start->transform()->position() : Vector3{};
    const Vector3 finishAt = finish ? finish->transform()->position() : Vector3{};
    platform::Ref<platform::GameObject> critterRef = critter, targetRef = target;
    RevealFlight(critter.get(), 1.2f, startAt,
                 platform::BoundTo(this, [toContent, critterRef] { toContent(critterRef); }), nullptr);
    // On landing, the board appears; 1.5 seconds later the closing step starts the prompt and the
    // input. Both are bound to the game because they use it after this routine has moved on.
    RevealFlight(target.get(), 1.2f, finishAt,
                 platform::BoundTo(this,
                                   [this, toContent, targetRef] {
                                       toContent(targetRef);
                                       PopInBoard();
                                       HandlePuzzlePop();
                                   }),
                 platform::BoundTo(this, &MazeGame::GameEntrancesComplete));
}

// ---- play ----

void MazeGame::GameEntrancesComplete() {
    BaseGame::GameEntrancesComplete();
    // The clips play in the order they are added, so leftovers are cleared first: the plea for
    // help, then the instruction, then the name of the target.
    ClearQuestionPromptClips();
    AddQuestionPromptClip("v_inst_help_beaver", 0, 0);
    auto& s = kit::services();
    std::string instruction, targetClip, text;
    // The switch uses MazeTopic, as the grid did, so the prompt names the kind of target that is
    // really on the board.
    switch (MazeTopic()) {
        case Topic::MATH:
            instruction = "v_inst_make_path_number";
            targetClip = s.voiceFileName(grid.target);
            text = "Make a path with the number " + grid.target;
            break;
        case Topic::MISC: {
            const std::string plural = Lower(::ToString(grid.shapeTarget)) + "s";
            instruction = "v_inst_make_path_the_2";
            targetClip = s.voiceFileName(plural);
            text = "Make a path with the " + plural;
            break;
        }
        default:
            instruction = "v_inst_make_path_letter_2";
            targetClip = s.voiceFileName(grid.target);
            text = "Make a path with the letter " + grid.target;
            break;
    }
    AddQuestionPromptClip(instruction, 0, 0);
    // A target without a voice clip is left out and the instruction still plays; the written
    // prompt names it in any case.
    if (!targetClip.empty()) AddQuestionPromptClip(targetClip, 0, 0);
    SetQuestionPrompt(text);
    PlayQuestionPrompt();
    if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
    SetInputEnabled(true);
    if (EventManager* events = kit::Existing<EventManager>()) {
        // Unsubscribing first keeps a single subscription if this runs more than once; two would
        // handle each tap twice.
        events->ObjectTouched.Unsubscribe(this, &MazeGame::HandleTouch);
        events->ObjectTouched.Subscribe(this, &MazeGame::HandleTouch);
    }
    // Index 0 is the start cell, which counts as passed already, so the first cell to tap is 1.
    activeNode = 1;
}

// True for a cell one step left, right, up or down from the last correct one. From (2, 1), cell
// (3, 1) passes and (3, 2) does not. Before the first correct tap the cell's own coordinates serve
// as the distance from (0, 0). The last cell itself also passes, so the caller must rule out
// activated tiles.
bool MazeGame::IsTileNext(MazeTile* t2) const {
    if (!t2) return false;
    int dx = t2->gridx, dy = t2->gridy;
    if (MazeTile* last = lastTile.get()) {
        dx = std::abs(t2->gridx - last->gridx);
        dy = std::abs(t2->gridy - last->gridy);
    }
    return (dx <= 1 && dy == 0) || (dx == 0 && dy == 1);
}

void MazeGame::HandleTouch(Touchable* t) {
    if (!t || endAnimStarted || gameEndTriggered) return;
    MazeTile* tile = t->GetComponent<MazeTile>();
    // A MazeTile alone is not enough: looking its coordinates up in the grid must lead back to the
    // same tile, which rules out copies that are not part of the board.
    if (!tile || TileAt(tile->gridx, tile->gridy) != tile) {
        platform::Log::Info("MazeGame: a touch on " + t->gameObject()->name + " is not on a cell; ignored");
        return;
    }
    // A tap out of reach or on a finished cell counts towards the tutorial but is not judged as an
    // answer, so it does not go through HandleResponse.
    if (!IsTileNext(tile) || tile->isActivated) {
        wrongAnswerSinceLastCorrect += 1;
        CheckForTutorialTrigger();
        return;
    }
    bool correct = false;
    // The cell has to be the very next one of the path. A neighbour that shows the target but
    // comes elsewhere on the path is still wrong.
    if (activeNode >= 0 && activeNode < static_cast<int>(activePath.coords.size())) {
        const platform::Vector2 cell = activePath.coords[static_cast<size_t>(activeNode)];
        correct = static_cast<int>(cell.x) == tile->gridx && static_cast<int>(cell.y) == tile->gridy;
    }
    HandleResponse(correct, tile);
}

// Moves the path on by one cell. After the increment activeNode names the next cell to tap and
// lastTile the one to step from, and the next touch is judged by both.
void MazeGame::DoCorrect(GameTile* tile) {
    auto* t = dynamic_cast<MazeTile*>(tile);
    if (!t) return;
    t->isActivated = true;
    if (MazeTile* last = lastTile.get()) last->StopPulse();
    lastTile = t;
    activeNode += 1;
    t->isCorrect = true;
    t->SetSelected();
    PlayPositivePop();
    const int cells = static_cast<int>(activePath.coords.size());
    // On a path of 8 cells the count starts at 1 and reaches 4 with the third correct tap. When
    // the halfway point is also a multiple of 3, only the voice plays and the monkey does not nod.
    if (activeNode == cells / 2) {
        kit::services().playOneShot("v_praise_youre_halfway_there", 1.0f, nullptr, 0.0f, 1.0f);
    } else if (activeNode % 3 == 0) {
        if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    }
    // The finish cell takes no taps, so the path is done one cell early. With 8 cells the sixth
    // tap brings activeNode to 7, and 7 + 1 reaches 8.
    if (activeNode + 1 >= cells) {
        t->StopPulse();
        checkForIdle = false;
        // Set before the routine starts, because HandleTouch reads it to refuse taps during the
        // end run.
        endAnimStarted = true;
        StartRoutine(GameEndAnim());
    }
}

// The path state is left alone, so the same next cell is still expected after a wrong tap.
void MazeGame::DoWrong(GameTile* tile) {
    CheckForTutorialTrigger();
    if (tile) AnimationUtil::ShakeLeftRight(tile->gameObject(), 0.2f, 0.3f, 0.0f, 0.0f);
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
}

// ---- the end ----

platform::Routine MazeGame::GameEndAnim() {
    auto& s = kit::services();
    // Just the tapped path tiles carry isCorrect, so this fade leaves the finished path standing
    // alone.
    for (const auto& column : gameGrid) {
        for (const auto& tile : column) {
            if (tile && !tile->isCorrect) tile->FadeOut();
        }
    }
    co_await platform::Wait(0.5f);

    if (starGlow) starGlow->SetActive(true);
    if (mazeStartGraphic) s.smallPop(mazeStartGraphic.get(), 1.1f, 0.95f, 0.0f);
    s.playOneShot("dotpop", 1.0f, nullptr, 0.0f, 1.0f);
    co_await platform::Wait(0.1f);

    const int n = static_cast<int>(pathPositions.size());
    platform::Ref<platform::GameObject> sparkle;
    // The spark is optional; the glow along the path runs without it.
    if (n > 0 && pathPositions.front() && !gameEndParticle.empty())
        sparkle = platform::Templates::Instantiate(gameEndParticle, transform());
    if (sparkle) sparkle->transform()->SetPosition(pathPositions.front()->transform()->position());
    for (int i = 0; i < n; ++i) {
        const auto& cell = pathPositions[static_cast<size_t>(i)];
        if (!cell) continue;
        // Each move lasts 0.1 seconds and starts 0.1 after the one before, so the moves join into
        // one run: cell 3 is approached from 0.3 to 0.4 seconds, while its glow starts at 0.3.
        const float delay = 0.1f * static_cast<float>(i);
        if (auto* tile = cell->GetComponent<MazeTile>()) tile->ActivateGlow(delay);
        if (sparkle)
            platform::DOMove(sparkle->transform(), cell->transform()->position(), 0.1f).SetDelay(delay);
    }
    // The tweens above are merely scheduled, so the routine has to wait for them itself. For 8
    // cells this is 1.05 seconds, a quarter of a second after the spark's last move ends at 0.8.
    co_await platform::Wait(0.1f * static_cast<float>(n) + 0.25f);

    if (sparkle) {
        // Its run is over: the stars it shed fade on their own, then it goes.
        s.fadeAllSprites(sparkle.get(), 0.25f, 0.0f, 0.0f);
        if (auto* ps = sparkle->GetComponent<platform::ParticleSystem>()) ps->StopAndDestroyLater();
    }
    if (MonkeyController* monkey = Monkey()) monkey->HideThoughtBubble();
    for (const auto& graphic : {mazeStartGraphic, mazeFinishGraphic}) {
        if (!graphic) continue;
        s.fadeAllTexts(graphic.get(), 0.25f, 0.0f, 0.0f);
        s.fadeAllSprites(graphic.get(), 0.25f, 0.0f, 0.0f);
    }
    // This second pass takes the path tiles away too; it also reaches the tiles that faded in the
    // first one.
    for (const auto& column : gameGrid) {
        for (const auto& tile : column) {
            if (tile) tile->FadeOut();
        }
    }
    co_await platform::Wait(0.5f);

    s.playOneShot("sliderubin", 0.55f, nullptr, 0.0f, platform::Random::Range(0.9f, 1.1f));
    // The board's centre is given in the content's own space, while the moves below use world
    // positions.
    const Vector3 meet = (gameContent ? gameContent->transform() : transform())->TransformPoint(kBoardCentre);
    platform::Ref<platform::GameObject> critterRef = critter, targetRef = target;
    platform::Ref<platform::ParticleSystem> heartsRef = hearts;
    if (critter) {
        platform::Transform* t = critter->transform();
        // The cheer, the hearts and their sound hang on the critter's arrival, so they do not
        // happen in a maze without one. The callback holds Refs because it runs after this step of
        // the routine.
        platform::DOMove(t, Vector3(meet.x, meet.y, 0.0f), kEndMoveSeconds)
            .SetEase(platform::Ease::InQuad)
            .OnComplete([critterRef, targetRef, heartsRef] {
                auto& services = kit::services();
                if (critterRef) {
                    if (auto* look = critterRef->GetComponent<Critter>()) look->ShowWon();
                    services.smallPop(critterRef.get(), 1.1f, 0.95f, 0.0f);
                }
                if (targetRef) services.smallPop(targetRef.get(), 1.1f, 0.95f, 0.0f);
                services.playOneShot("hearts_rise", 1.0f, nullptr, 0.0f, 1.0f);
                if (heartsRef) heartsRef->Play();
            });
        platform::DOScale(t, 3.0f, kEndMoveSeconds).SetEase(platform::Ease::InQuad);
    }
    if (target) {
        platform::Transform* t = target->transform();
        // The goal stops beside the critter, not on it: with the content unmoved and unscaled, the
        // beaver's offset of (2.7, -0.4) from (4.6, -1.0) gives (7.3, -1.4). Its depth of -1
        // differs from the critter's 0.
        const Vector3 goal(meet.x + critterChoice.targetPosOffset.x, meet.y + critterChoice.targetPosOffset.y,
                           -1.0f);
        platform::DOMove(t, goal, kEndMoveSeconds).SetEase(platform::Ease::InQuad);
        platform::DOScale(t, 2.0f, kEndMoveSeconds).SetEase(platform::Ease::InQuad);
        platform::DORotate(t, Vector3(0, 0, critterChoice.targetRotation), kEndMoveSeconds)
            .SetEase(platform::Ease::InQuad);
    }
    // This wait starts together with the moves above, so it covers the run and the hearts in one.
    co_await platform::Wait(2.5f);
    GameEnd();
}

void MazeGame::GameEnd() {
    BaseGame::GameEnd();
    checkForIdle = false;
    ClearEventListeners();
}

// Takes back the subscription made in GameEntrancesComplete, so no tap reaches the game after its
// end.
void MazeGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    if (EventManager* events = kit::Existing<EventManager>())
        events->ObjectTouched.Unsubscribe(this, &MazeGame::HandleTouch);
}

// ---- the hint and the back button ----

void MazeGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

// Points the hand at the cell that HandleTouch would accept next, through the same activeNode
// index.
void MazeGame::ShowTut() {
    BaseGame::ShowTut();
    auto done = platform::BoundTo(this, &MazeGame::EndTut);
    // The index can be out of range or the cell's object gone. EndTut is then called at once, so
    // the hint is still closed properly.
    if (activeNode < 0 || activeNode >= static_cast<int>(pathPositions.size()) ||
        !pathPositions[static_cast<size_t>(activeNode)]) {
        platform::Log::Warning("MazeGame: no next cell to point at; the hint ends");
        done();
        return;
    }
    const Vector3 at = pathPositions[static_cast<size_t>(activeNode)]->transform()->position();
    TutorialHandTap(at, 0.0f, true, false, done, false);
}

void MazeGame::ExitGameFromButton() {
    BaseGame::ExitGameFromButton();
    // The player may leave before the reveal has stopped the sound.
    StopWhirlLoop();
}

// ---- template ----

namespace {

constexpr Vector3 kIntroPlace{4.6f, 0.2f, 0.0f};
// In the content's space the critter starts at 4.6 - 4.2 = 0.4 and its goal at 8.8.
constexpr float kIntroSpread = 4.2f;
constexpr float kSolutionHolderScale = 0.7f;  // with the flight's 1.75 the target fills the big bubble
constexpr int kPadOrder = 0;

platform::ParticleSystem* HeartBurst(platform::Transform* parent) {
    platform::GameObject* go = platform::GameObject::Create("Hearts", parent);
    // Half a unit above the meeting point, with a depth of -2 against the critter's 0 and the
    // goal's -1.
    go->transform()->SetLocalPosition(Vector3(kBoardCentre.x, kBoardCentre.y + 0.5f, -2.0f));
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.5f;
    // With no steady rate and no looping, the burst is all that comes out, and it waits for the
    // Play call in GameEndAnim.
    ps->rateOverTime = 0.0f;
    ps->bursts = {platform::ParticleBurst{0.0f, 14, 2, 0.25f}};
    ps->shapeType = platform::ParticleSystemShapeType::Cone;
    ps->shapeAngle = 35.0f;
    ps->shapeRadius = 1.2f;
    ps->startLifetime = platform::MinMaxFloat(1.0f, 1.6f);
    ps->startSpeed = platform::MinMaxFloat(2.5f, 4.5f);
    ps->startSize = platform::MinMaxFloat(0.5f, 0.9f);
    ps->startColorMin = platform::Color::FromBytes(0xFF, 0x5C, 0x8A);
    ps->startColorMax = platform::Color::FromBytes(0xFF, 0xA3, 0xC4);
    // Negative gravity makes the hearts drift upwards.
    ps->gravityModifier = -0.2f;
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime =
        platform::Gradient::Between(platform::Color::White(), platform::Color(1, 1, 1, 0));
    ps->sortingOrder = 8;
    platform::Ref<platform::ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, "particle_heart", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

// A bright spark that runs along the finished path, shedding stars.
platform::GameObject* BuildEndSparkle(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("MazeEndSparkle", parent);
    kit::PictureChild(root->transform(), "Spark", "maze_tile_glow", {}, 0.6f, 7);
    auto* ps = root->AddComponent<platform::ParticleSystem>();
    // It has no end of its own; GameEndAnim stops it after the run.
    ps->looping = true;
    ps->rateOverTime = 10.0f;
    // Emission by distance adds to the steady rate, so the trail stays dense while the spark races
    // from cell to cell.
    ps->rateOverDistance = 6.0f;
    ps->shapeType = platform::ParticleSystemShapeType::Circle;
    ps->shapeRadius = 0.3f;
    ps->startLifetime = platform::MinMaxFloat(0.4f, 0.8f);
    ps->startSpeed = platform::MinMaxFloat(0.5f, 1.5f);
    ps->startSize = platform::MinMaxFloat(0.3f, 0.5f);
    ps->startColorMin = kit::kSun;
    ps->startColorMax = platform::Color::White();
    // In world space the stars stay where they were shed instead of moving along with the spark.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = platform::LifeCurve::Linear(1.0f, 0.0f);
    ps->sortingOrder = 7;
    platform::Ref<platform::ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, "particle_star", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return root;
}

// Builds the object tree and hands its parts to the game, which fills in tiles, critter and target
// later. The content holds the board, the intro, the prompt banner and the hearts; the start and
// finish graphics sit on the board, where the laid out tiles join them.
platform::GameObject* BuildMazeGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("MazeGame", parent);
    auto* game = root->AddComponent<MazeGame>();
    game->controlTrackingType = Knack::LETTER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    game->textBlockPrefab = MazeTile::kTextTemplate;
    game->shapeBlockPrefab = MazeTile::kShapeTemplate;
    game->easyPaths = EasyMazePaths();
    game->medPaths = MediumMazePaths();
    game->hardPaths = HardMazePaths();
    game->critterOptions = {{Critter::kBeaverTemplate, Critter::kBeaverGoalTemplate, {2.7f, -0.4f}, -12.0f}};
    // This key has to match the one the sparkle template is registered under below; GameEndAnim
    // looks it up by name.
    game->gameEndParticle = "MazeEndSparkle";

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;

    platform::GameObject* board = platform::GameObject::Create("Board", content->transform());
    board->transform()->SetLocalPosition(kBoardCentre);
    platform::GameObject* layout = platform::GameObject::Create("Grid", board->transform());
    auto* layoutGroup = layout->AddComponent<UtilLayoutGroup>();
    layoutGroup->padding = platform::Vector2(0.5f, 0.5f);
    game->layoutGrid = layoutGroup;

    platform::GameObject* start = platform::GameObject::Create("Start", board->transform());
    kit::PictureChild(start->transform(), "Pad", "maze_start", {}, 1.0f, kPadOrder);
    game->mazeStartGraphic = start;
    platform::GameObject* finish = platform::GameObject::Create("Finish", board->transform());
    platform::SpriteRenderer* glow = kit::PictureChild(finish->transform(), "StarGlow", "maze_star_glow",
                                                       {0, 0, 0.1f}, 1.6f, kPadOrder - 1);
    // Hidden until GameEndAnim switches it on; its sorting order is one below the pad's, so it
    // shows around the pad's rim.
    glow->gameObject()->SetActive(false);
    game->starGlow = glow->gameObject();
    kit::PictureChild(finish->transform(), "Pad", "maze_finish", {}, 1.0f, kPadOrder);
    game->mazeFinishGraphic = finish;

    platform::GameObject* intro = platform::GameObject::Create("Intro", content->transform());
    intro->transform()->SetLocalPosition(kIntroPlace);
    game->entranceAnim = intro->AddComponent<WhirlwindAnim>();
    platform::GameObject* critters = platform::GameObject::Create("IntroCritter", intro->transform());
    critters->transform()->SetLocalPosition(Vector3(-kIntroSpread, 0, 0));
    game->introCritterContainer = critters;
    platform::GameObject* goals = platform::GameObject::Create("IntroTarget", intro->transform());
    goals->transform()->SetLocalPosition(Vector3(kIntroSpread, 0, 0));
    game->introTargetContainer = goals;
    platform::GameObject* holder = platform::GameObject::Create("IntroSolution", intro->transform());
    holder->transform()->SetLocalScale(Vector3(kSolutionHolderScale, kSolutionHolderScale, 1.0f));
    // If the tile template cannot be made, solution stays empty and both BuildTiles and the reveal
    // skip the bubble's copy.
    if (platform::GameObject* answer =
            platform::Templates::Instantiate(MazeTile::kTextTemplate, holder->transform())) {
        answer->name = "Solution";
        // The bubble's copy of the target is never tapped.
        for (auto* touch : answer->GetComponents<Touchable>()) platform::DestroyImmediate(touch);
        for (auto* box : answer->GetComponents<platform::BoxCollider2D>()) platform::DestroyImmediate(box);
        for (auto* circle : answer->GetComponents<platform::CircleCollider2D>())
            platform::DestroyImmediate(circle);
        platform::SpriteRenderer* shape =
            kit::PictureChild(answer->transform(), "Shape", "", {0, 0, -0.05f}, 0.65f, 2);
        // It stays off for letters and numbers. BuildTiles finds this child by the name Shape and
        // turns it on in a shape maze.
        shape->gameObject()->SetActive(false);
        game->solution = answer->GetComponent<MazeTile>();
        // It rides in the thought bubble, where a letter stands with its ink in the tile's middle.
        if (auto* letter = answer->GetComponent<MazeTile>()) letter->CentreLetterInk();
    }

    // Without the banner's template the game is still built, with no prompt area assigned.
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform()))
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    game->hearts = HeartBurst(content->transform());
    return root;
}

// These objects exist for their constructors, which take the key and the builder while the
// program's static objects are set up.
const platform::TemplateRegistrar kMazeTemplate("MAZE", BuildMazeGame);
const platform::TemplateRegistrar kEndSparkleTemplate("MazeEndSparkle", BuildEndSparkle);

}  // namespace

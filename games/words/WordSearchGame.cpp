// The word search: set-up by difficulty, the grid search over frames, the reveal, the finger's drag
// along a row or a column, judging a release, speaking letters one after another, the hint and the end;
// its template.

#include "games/words/WordSearchGame.h"

#include <algorithm>
#include <cmath>

#include "characters/MonkeyController.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/MusicManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/PromptHead.h"
#include "gamekit/QuestionPromptArea.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;

// Runs a word search from the empty board to the finished word list. GameInit sizes the board and
// starts the routine that makes the tiles and searches for a grid over many frames; the reveal
// waits until both that search and GameStart are done. After it, Update turns the first touch into
// a drag that selects tiles along one row or column, and DragEnd compares the spelled letters with
// the words still open. The lists words, wordsFound and correctWordTiles share one index, on which
// the judging and the hint rely. Finding the last word, or finding no usable grid, leads to
// GameEnd.
constexpr const char* kPromptHead = "v_inst_find_these_words";
// dragDirection is compared with these two by equality, so it must be assigned from them and not
// computed. World y runs upward while rows run downward, hence the -1 in kDown.
const platform::Vector2 kRight{1.0f, 0.0f};
const platform::Vector2 kDown{0.0f, -1.0f};
const platform::Color kFoundLineTop(1.0f, 1.0f, 0.0f, 1.0f);
const platform::Color kFoundLineBottom(0.0f, 0.0f, 0.0f, 0.0f);

// The board's look for one difficulty: letters per side, then the factor for the letter size, the
// frame's side and the factor for the padding. More letters go with smaller type and tighter
// padding.
struct DifficultyRow {
    int grid;
    float scaleFactor;
    float frameSize;
    float paddingScale;
};
// clang-format off
constexpr DifficultyRow kDifficultyRows[] = {
    {3, 1.16f, 12.0f, 1.1f},
    {4, 1.06f, 13.5f, 1.0f},
    {5, 0.85f, 13.4f, 0.84f},
};
// clang-format on

const DifficultyRow& RowFor(int difficulty) {
    // Any difficulty other than 1 or 2 gets the grid of five, including values below 1.
    if (difficulty == 1) return kDifficultyRows[0];
    if (difficulty == 2) return kDifficultyRows[1];
    return kDifficultyRows[2];
}

using kit::Hub;
using kit::Monkey;

platform::Vector3 Flat(platform::Vector3 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

void WordSearchGame::Awake() {
    BaseGame::Awake();
    // The head of the spoken question arrives a few frames later; the grid search takes longer.
    kit::LoadSharedPromptHead(*this, kPromptHead);
}

// ---- set-up and the grid search ----

void WordSearchGame::GameInit() {
    // Replaces the base set-up: no back-button change and no GameInit event here.
    connectors.clear();
    activeTiles.clear();
    if (GameFrameBox* frame = puzzleFrame.get()) frame->SetColor(platform::Color(0, 0, 0, 0));
    const DifficultyRow& row = RowFor(difficulty);
    gridWidth = gridHeight = row.grid;
    scaleFactor = row.scaleFactor;
    if (GameFrameBox* frame = puzzleFrame.get()) frame->SetSize(row.frameSize, row.frameSize);
    if (UtilLayoutGroup* layout = letterLayoutGroup.get()) {
        // The factor works on the padding as it stands, so running this twice on one layout would
        // apply it twice. At difficulty 3 the template's 0.57 becomes about 0.48.
        layout->padding = layout->padding * row.paddingScale;
        layout->wrap = gridWidth;
    }
    // Input stays off through the search; RevealPuzzle turns it on once the words and their tiles
    // are known.
    SetInputEnabled(false);
    StartRoutine(GeneratePuzzles());
    StartRoutine(startIntroLoop());
}

platform::Routine WordSearchGame::startIntroLoop() {
    co_await platform::Wait(1.0f);
    // The handle is kept because the reveal, the giving up and the exit button each have to stop
    // this loop.
    introLoop = kit::services().playLoop("intro puzzle loop", 0.5f);
    if (MusicManager* music = kit::Existing<MusicManager>()) music->silenceMusic();
}

platform::Routine WordSearchGame::GeneratePuzzles() {
    UtilLayoutGroup* layout = letterLayoutGroup.get();
    platform::Transform* parent = layout ? layout->transform() : transform();
    // Indexed by column and then row, like the letter grid. The tiles are still created row by
    // row, to suit a layout that wraps after gridWidth children.
    gameTiles.assign(static_cast<size_t>(gridWidth),
                     std::vector<platform::Ref<WordSearchTile>>(static_cast<size_t>(gridHeight)));
    for (int row = 0; row < gridHeight; ++row) {
        for (int column = 0; column < gridWidth; ++column) {
            platform::GameObject* go = platform::Templates::Instantiate(letterPrefab, parent);
            WordSearchTile* tile = go ? go->GetComponent<WordSearchTile>() : nullptr;
            if (!tile) {
                platform::Log::Error("WordSearchGame: no letter tile from the template \"" + letterPrefab +
                                     "\"");
                if (go) platform::Destroy(go);
                // The slot keeps an empty reference, which is why the later loops over gameTiles
                // test each tile before using it.
                continue;
            }
            gameTiles[static_cast<size_t>(column)][static_cast<size_t>(row)] = tile;
            tile->ScaleFontSizeBy(scaleFactor);
            go->transform()->SetLocalScale(platform::Vector3(1, 1, 1));
            tile->gridx = column;
            tile->gridy = row;
        }
    }
    co_await platform::NextFrame();

    if (layout) {
        layout->LoadChildren();
        // Cells from the tiles' touch boxes and the padding: the tile pictures may still be loading.
        float side = 0.0f;
        for (auto* box : layout->GetComponentsInChildren<platform::BoxCollider2D>())
            side = std::max(side, box->size.x);
        layout->useBoxWidth = layout->useBoxHeight = true;
        const float cellWidth = side + layout->padding.x / 2.0f, cellHeight = side + layout->padding.y / 2.0f;
        // Extents are half sizes: four cells 2 wide make 8 in all and an extent of 4.
        layout->boxSize.extents = platform::Vector3(cellWidth * static_cast<float>(gridWidth) / 2.0f,
                                                    cellHeight * static_cast<float>(gridHeight) / 2.0f, 0.0f);
        layout->LayoutObjects();
        layout->ReparentChildrenToParent();
    }
    for (auto& column : gameTiles) {
        for (auto& tile : column) {
            if (tile) tile->PlayIdle();
        }
    }
    // The first batch is built before the loop, so the level comparison inside it has a batch to
    // look back on.
    wordgrid::BuildCandidateBatch(gridWidth, gridHeight, wordgrid::SearchDifficulty(difficulty, attemptCount),
                                  wordgrid::kCandidatesPerBatch, attemptCount, bestGrid);
    co_await platform::NextFrame();

    for (;;) {
        if (wordgrid::SearchComplete(attemptCount, bestGrid.get())) {
            puzzleFound = true;
            co_await platform::Wait(0.8f);
            break;
        }
        const int level = wordgrid::SearchDifficulty(difficulty, attemptCount);
        // Every stretch is spent. The best grid so far may still be a rejected one, so the check
        // after the loop decides, not the way the loop ended.
        if (level < 0) break;
        // Compares with the level one batch earlier, so the warning comes once per drop and not
        // with each batch. At a start of 3, for example, the level differs between 2000 and 2025
        // grids.
        if (level != wordgrid::SearchDifficulty(difficulty, attemptCount - wordgrid::kCandidatesPerBatch)) {
            platform::Log::Warning("WordSearchGame: no usable grid after " + std::to_string(attemptCount) +
                                   " candidates; now trying difficulty " + std::to_string(level));
        }
        wordgrid::BuildCandidateBatch(gridWidth, gridHeight, level, wordgrid::kCandidatesPerBatch,
                                      attemptCount, bestGrid);
        co_await platform::NextFrame();
    }

    // Collects the rightmost x and the lowest y of the tiles, where DragMove stops the line. Both
    // start from 0, so this suits a grid that reaches right of and below the world origin, as the
    // template places it.
    lineExtents = platform::Vector2(0.0f, 0.0f);
    for (auto& column : gameTiles) {
        for (auto& tile : column) {
            if (!tile) continue;
            if (tile->text) tile->text->color = platform::Color::White();
            const platform::Vector3 p = tile->transform()->position();
            lineExtents.x = std::max(lineExtents.x, p.x);
            lineExtents.y = std::min(lineExtents.y, p.y);
        }
    }
    // Past this check each word of the grid is set and has a spot, so the code from here on uses
    // aw.word without testing it.
    if (!wordgrid::IsUsable(bestGrid.get())) {
        GiveUpOnThePuzzle();
        co_return;
    }
    bestGrid->DebugOutput();
    puzzleGenComplete = true;
    for (const AnswerWord& aw : bestGrid->targetWords) {
        const std::string key = kit::services().voiceFileName(aw.word->word);
        if (!key.empty()) AddQuestionPromptClip(key, 0.4f, 0.0f);
    }
    // Has to come after the clips are added, since the reveal plays the question prompt, and after
    // puzzleGenComplete is set, or the check would do nothing.
    RevealPuzzleCheck();
}

void WordSearchGame::GiveUpOnThePuzzle() {
    // A grid with a word that is not in it could never be finished: the run moves on instead.
    platform::Log::Error("FAILED TO FIND ANY USABLE GRID");
    // puzzleGenComplete is not set on this path, so a GameStart that comes later does not start a
    // reveal.
    bestGrid = nullptr;
    if (introLoop) introLoop->Stop();
    GameEnd();
}

// ---- start and reveal ----

void WordSearchGame::GameStart() {
    BaseGame::GameStart();
    // RevealPuzzle appends to these lists, so they have to be empty before the check below may
    // start it.
    words.clear();
    wordsFound.clear();
    gameStartCalled = true;
    if (solution) {
        if (MonkeyController* monkey = Monkey())
            monkey->ShowThoughtBubble(solution->gameObject(), 0, false, nullptr);
    }
    RevealPuzzleCheck();
}

void WordSearchGame::RevealPuzzleCheck() {
    // Called at the end of the search and from GameStart. Whichever comes second finds both flags
    // set, so neither has to know about the other.
    if (puzzleGenComplete && gameStartCalled) StartRoutine(RevealPuzzle());
}

platform::Routine WordSearchGame::RevealPuzzle() {
    if (Hub()) {
        if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    }
    if (!bestGrid) {
        platform::Log::Error("Puzzle failed to generate");
        co_return;
    }
    co_await platform::NextFrame();

    if (introLoop) introLoop->Stop();
    kit::services().playOneShot("intro puzzle resolve", 0.3f, nullptr, 0.0f, 1.0f);
    std::string list;
    // One list of tiles per word, at the same index as the word has in words and wordsFound.
    correctWordTiles.assign(bestGrid->targetWords.size(), {});
    if (GameFrameBox* frame = puzzleFrame.get()) frame->PopIn();
    SetQuestionPrompt(std::vector<std::string>{});

    for (size_t w = 0; w < bestGrid->targetWords.size(); ++w) {
        const AnswerWord& aw = bestGrid->targetWords[w];
        list += aw.word->word + "\n";
        words.push_back(aw.word->word);
        wordsFound.push_back(false);
        for (const auto& cell : aw.letters) {
            // Rounded rather than cut off, so a stored position of 1.9999 gives 2 and not 1.
            const int column = static_cast<int>(std::lround(cell->gridPos.x));
            const int row = static_cast<int>(std::lround(cell->gridPos.y));
            correctWordTiles[w].emplace_back(TileAt(column, row));
        }
    }
    if (platform::TextMesh* text = wordListText.get()) {
        text->text = list;
        text->gameObject()->SetActive(true);
        if (MonkeyController* monkey = Monkey())
            monkey->ShowThoughtBubble(text->gameObject(), 0, true, nullptr);
    }
    PlayQuestionPrompt();

    float delay = 0.0f;
    for (int row = 0; row < gridHeight; ++row) {
        for (int column = 0; column < gridWidth; ++column) {
            const LetterPuzzle* cell = bestGrid->Cell(column, row);
            if (cell)
                StartRoutine(
                    DelayLetterSet(delay, platform::Ref<WordSearchTile>(TileAt(column, row)), cell->letter));
            // The letters land one after another in reading order: in a grid three wide, column 2
            // of row 1 comes after 5 steps.
            delay += kLetterLandStep;
        }
    }

    HandlePuzzlePop();
    resetAudio();
    // Started after the queue is emptied, so nothing queued before the reveal is spoken.
    audioQueueCo = StartRoutine(AudioPlayerCoroutine());
    SetInputEnabled(true);
    checkForIdle = true;
    co_await platform::Wait(1.0f);

    kit::services().setMusicVolume(MusicManager::MUSIC_VOL_BED);
    if (Hub()) {
        if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
    }
}

// The tile reference and the letter are taken by value because the routine goes on after the
// caller's loop has moved on. The tile may be gone after the wait, so it is tested then.
platform::Routine WordSearchGame::DelayLetterSet(float delay, platform::Ref<WordSearchTile> tile,
                                                 std::string letter) {
    co_await platform::Wait(delay);
    if (tile) tile->SetValue(letter, false, nullptr);
}

// ---- touches ----

void WordSearchGame::Update() {
    BaseGame::Update();
    PollTouches();
}

// Follows the first touch only. A drag may start while the hub has no claimed finger, which is -1;
// it then claims finger 0, so other code that asks the hub can see the touch is taken. Once the
// touch is gone or input is off, a running drag is cancelled.
void WordSearchGame::PollTouches() {
    InputManager* input = kit::Existing<InputManager>();
    GameManager* hub = Hub();
    // A scene without an InputManager counts as having input on.
    const bool enabled = !input || input->IsEnabled();
    if (platform::Input::touchCount() < 1 || !enabled) {
        // The finger is gone without an end (or input went off under it): the drag ends unjudged.
        if (isDragging) CancelDrag();
        fingerIndex = -1;
        return;
    }
    const platform::Touch touch = platform::Input::GetTouch(0);
    const platform::Vector2 w = InputManager::ScreenToWorld(touch.position);
    const platform::Vector3 p(w.x, w.y, 0.0f);
    const int claimed = hub ? hub->GetActiveFinger() : -1;
    if (touch.phase == platform::TouchPhase::Began && claimed == -1) {
        fingerIndex = 0;
        isDragging = true;
        if (hub) hub->SetActiveFinger(0);
        DragStart(p);
    } else if ((touch.phase == platform::TouchPhase::Ended ||
                touch.phase == platform::TouchPhase::Canceled) &&
               claimed == fingerIndex && fingerIndex != -1) {
        // A cancelled touch was not let go by the player, so its selection is dropped without an
        // answer being judged.
        if (touch.phase == platform::TouchPhase::Ended) {
            DragEnd();
        } else {
            CancelDrag();
        }
        isDragging = false;
        ReleaseFinger();
        return;
    }
    // Asked again because `claimed` was read before a new drag took the finger. With the fresh
    // value, the touch that starts a drag also moves it in the same frame.
    const int nowClaimed = hub ? hub->GetActiveFinger() : fingerIndex;
    if (fingerIndex != -1 && fingerIndex == nowClaimed) DragMove(p);
}

void WordSearchGame::ReleaseFinger() {
    GameManager* hub = Hub();
    // The claim is given back only if it is still this game's own, so a claim made elsewhere in
    // the meantime stays.
    if (hub && fingerIndex != -1 && hub->GetActiveFinger() == fingerIndex) hub->SetActiveFinger(-1);
    fingerIndex = -1;
}

// Tests the point against each tile's collider bounds, edges included. Where two boxes touch, the
// first tile in column order wins.
WordSearchTile* WordSearchGame::CheckForTile(platform::Vector2 pos) const {
    for (const auto& column : gameTiles) {
        for (const auto& tile : column) {
            if (!tile) continue;
            auto* box = tile->GetComponent<platform::BoxCollider2D>();
            if (!box) continue;
            const platform::Bounds b = box->bounds();
            const platform::Vector3 lo = b.min(), hi = b.max();
            if (pos.x >= lo.x && pos.x <= hi.x && pos.y >= lo.y && pos.y <= hi.y) return tile.get();
        }
    }
    return nullptr;
}

void WordSearchGame::DragStart(platform::Vector3 p) {
    WordSearchTile* tile = CheckForTile({p.x, p.y});
    // isDragging is already set by now, so the drag goes on without a selection: DragMove picks up
    // no tiles and DragEnd finds nothing to judge.
    if (!tile) return;
    // Keeps the idle hint away while a finger is on the grid. The handlers for right and wrong
    // answers, a release with fewer than two tiles and CancelDrag each deal with turning it on
    // again.
    checkForIdle = false;
    ResetIdleTime();
    if (MonkeyController* monkey = Monkey()) monkey->DoSideSmile(0.5f);
    activeTiles = {platform::Ref<WordSearchTile>(tile)};
    tile->SetHighlight();
    queueAudio(kit::services().voiceFileName(tile->GetStringValue()));

    // Removes a line left over from an earlier drag. The line of a found word is not at risk,
    // because DragEnd has moved it to connectors.
    if (activeConnector) platform::Destroy(activeConnector->gameObject());
    platform::GameObject* line = platform::Templates::Instantiate(linePrefab, tile->transform()->parent());
    activeConnector = line ? line->GetComponent<DoubledLine>() : nullptr;
    if (DoubledLine* connector = activeConnector.get()) {
        connector->SetSortingOrder(2);
        connector->SetPosition(0, tile->transform()->position() - lineYOffset);
        connector->SetPosition(1, p - lineYOffset);
        line->transform()->SetLocalPosition({0.0f, 0.0f, tile->transform()->localPosition().z - 1.0f});
    }
    // Zero means that no axis is chosen yet; the second tile decides it.
    dragDirection = platform::Vector2(0.0f, 0.0f);
    if (ParticlesGameTile* sparkle = dragParticles.get()) {
        sparkle->transform()->SetPosition(tile->transform()->position());
        sparkle->PlayDrag();
    }
}

void WordSearchGame::DragMove(platform::Vector3 p) {
    if (ParticlesGameTile* sparkle = dragParticles.get()) sparkle->transform()->SetPosition(p);
    WordSearchTile* tile = CheckForTile({p.x, p.y});
    if (DoubledLine* connector = activeConnector.get()) {
        platform::Vector3 end = p;
        // Once the axis is known, the end of the line follows the finger along it only. lockValue
        // is the world x of the column or the world y of the row.
        if (dragDirection == kDown) end.x = lockValue;
        if (dragDirection == kRight) end.y = lockValue;
        // Only the right and the lower side need a limit, since a selection grows only in these
        // directions.
        end.x = std::min(end.x, lineExtents.x);
        end.y = std::max(end.y, lineExtents.y);
        connector->SetPosition(1, end - lineYOffset);
    }
    // A drag that began off the grid has no selection to extend.
    if (!tile || activeTiles.empty() || !activeTiles.back()) return;
    WordSearchTile* last = activeTiles.back().get();
    const bool selected =
        std::any_of(activeTiles.begin(), activeTiles.end(),
                    [tile](const platform::Ref<WordSearchTile>& t) { return t.get() == tile; });
    if (selected) {
        // Over a tile that is already selected the only change is a step back. The first tile
        // stays, however far the finger retreats.
        if (dragDirection == platform::Vector2(0.0f, 0.0f) || activeTiles.size() < 2) return;
        const platform::Vector3 lastPos = last->transform()->position();
        // The finger has to be kBacktrackDistance behind the centre of the last tile, so a small
        // tremble does not drop it. One call removes one tile, and a fast retreat shortens the
        // selection over several frames.
        const bool backRight = dragDirection == kRight && p.x < lastPos.x - kBacktrackDistance;
        const bool backDown = dragDirection == kDown && p.y > lastPos.y + kBacktrackDistance;
        if (!backRight && !backDown) return;
        last->ClearHighlight();
        activeTiles.pop_back();
        // With one tile left the axis is open again, so the same drag can turn from a row into a
        // column.
        if (activeTiles.size() == 1) {
            dragDirection = platform::Vector2(0.0f, 0.0f);
            lockValue = 0.0f;
        }
        return;
    }

    // The second tile sets the axis: the same column means down, the same row means right, and a
    // diagonal neighbour is refused. Later tiles must lie on that axis.
    if (activeTiles.size() == 1) {
        if (tile->gridx == last->gridx) {
            dragDirection = kDown;
            lockValue = tile->transform()->position().x;
        } else if (tile->gridy == last->gridy) {
            dragDirection = kRight;
            lockValue = tile->transform()->position().y;
        } else {
            return;
        }
    } else if (!(dragDirection == kDown && tile->gridx == last->gridx) &&
               !(dragDirection == kRight && tile->gridy == last->gridy)) {
        return;
    }
    // Words are placed left to right or top to bottom only, so the selection does not grow upwards
    // or to the left.
    if (dragDirection == kDown && tile->gridy < last->gridy) return;
    if (dragDirection == kRight && tile->gridx < last->gridx) return;

    tile->SetHighlight();
    activeTiles.emplace_back(tile);
    if (DoubledLine* connector = activeConnector.get())
        connector->SetPosition(1, tile->transform()->position());
    kit::services().playOneShot("small_click_in", 0.6f, nullptr, 0.0f, 1.0f);
    queueAudio(kit::services().voiceFileName(tile->GetStringValue()));
}

// Judges the selected tiles, then clears the selection whatever the outcome. Fewer than two tiles
// count as a tap and not as a wrong answer.
void WordSearchGame::DragEnd() {
    if (!isDragging) return;
    if (ParticlesGameTile* sparkle = dragParticles.get()) sparkle->StopDrag();
    std::vector<WordSearchTile*> selection;
    for (const auto& t : activeTiles) {
        if (t) selection.push_back(t.get());
    }
    if (selection.size() > 1) {
        std::string spelled;
        for (WordSearchTile* t : selection) spelled += t->GetStringValue();
        int found = -1;
        for (size_t w = 0; w < words.size(); ++w) {
            // Words already found are skipped, so spelling one of them again is judged as wrong.
            if (!wordsFound[w] && words[w] == spelled) {
                found = static_cast<int>(w);
                break;
            }
        }
        if (found >= 0) {
            wordsFound[static_cast<size_t>(found)] = true;
            if (DoubledLine* connector = activeConnector.get()) {
                connector->SetSortingOrder(1);
                connector->SetPosition(1, selection.back()->transform()->position() - lineYOffset);
                connector->SetColor(kFoundLineTop, kFoundLineBottom);
                connectors.emplace_back(connector);
            }
            // Must happen before ClearSelection, which destroys the line activeConnector refers
            // to; the line of a found word has to stay on the grid.
            activeConnector = nullptr;
            // Queued behind the letters of the drag, so the whole word is spoken after them.
            queueAudio(kit::services().voiceFileName(spelled));
            HandleResponse(true, selection.front());
            for (WordSearchTile* t : selection) {
                if (t->particles) t->particles->PlayPlace();
            }
            kit::services().playOneShot("correct_pop", 0.6f, nullptr, 0.0f, 1.0f);
            for (WordSearchTile* t : selection) {
                platform::Log::Info("Set locked word");
                t->SetLockedPartOfWord();
            }
        } else {
            HandleResponse(false, selection.front());
            kit::services().playOneShot("incorrect", 0.7f, nullptr, 0.0f, 1.0f);
        }
    } else {
        // No answer is judged here, so the idle check that DragStart turned off is turned on
        // directly.
        checkForIdle = true;
        if (MonkeyController* monkey = Monkey()) monkey->DoIdle(0);
    }
    ClearSelection();
    // Follows every judged or tapped release, and it is here that the last found word ends the
    // game.
    checkEndAndUpdateWordList();
}

void WordSearchGame::CancelDrag() {
    if (ParticlesGameTile* sparkle = dragParticles.get()) sparkle->StopDrag();
    ClearSelection();
    isDragging = false;
    // The idle hint comes back only while there is a puzzle to play, so neither before the grid is
    // ready nor after the end has begun.
    checkForIdle = !gameEndStarted && puzzleGenComplete;
    if (MonkeyController* monkey = Monkey()) monkey->DoIdle(0);
    ReleaseFinger();
}

void WordSearchGame::ClearSelection() {
    if (DoubledLine* connector = activeConnector.get()) {
        connector->gameObject()->SetActive(false);
        platform::Destroy(connector->gameObject());
    }
    activeConnector = nullptr;
    // Goes over the whole grid and not just activeTiles, so no highlight depends on that list
    // being complete.
    for (const auto& column : gameTiles) {
        for (const auto& tile : column) {
            if (tile) tile->ClearHighlight();
        }
    }
    // The next drag starts from nothing, even when it begins off the grid.
    activeTiles.clear();
    dragDirection = platform::Vector2(0.0f, 0.0f);
}

void WordSearchGame::checkEndAndUpdateWordList() {
    std::string list;
    // An empty list does not count as finished; otherwise a release before the words are filled in
    // would end the game.
    bool all = !words.empty();
    for (size_t w = 0; w < words.size(); ++w) {
        if (wordsFound[w]) {
            // A found word keeps its place and is struck out, so the list does not shift while the
            // child reads it.
            list += "<s>" + words[w] + "</s>\n";
        } else {
            list += words[w] + "\n";
            all = false;
        }
    }
    if (platform::TextMesh* text = wordListText.get()) text->text = list;
    if (all) GameEnd();
}

// ---- answers, speech, hints ----

void WordSearchGame::DoCorrect(GameTile* /*tile*/) {
    if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    wrongAnswerSinceLastCorrect = 0;
    checkForIdle = true;
}

void WordSearchGame::DoWrong(GameTile* /*tile*/) {
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
    checkForIdle = true;
    CheckForTutorialTrigger();
}

void WordSearchGame::queueAudio(const std::string& audioName) {
    if (!audioName.empty()) localAudioQueue.push_back(audioName);
}

void WordSearchGame::resetAudio() { localAudioQueue = {}; }

// Speaks the queued clips one at a time. playOneShot's result is taken as the time to wait and
// counted down in steps of kSpeakTick; the loop lasts as long as the component is active.
platform::Routine WordSearchGame::AudioPlayerCoroutine() {
    float remaining = 0.0f;
    while (isActiveAndEnabled()) {
        if (remaining <= 0.0f && !localAudioQueue.empty()) {
            const std::string key = localAudioQueue.front();
            localAudioQueue.erase(localAudioQueue.begin());
            // A result of 0 still holds the queue for kSpeakMinimum, so the next clip does not
            // start on top of this one.
            remaining = std::max(kSpeakMinimum, kit::services().playOneShot(key, 1.0f, nullptr, 0.0f, 1.0f));
        }
        // Goes on falling below zero while the queue is empty, which lets the next queued clip
        // start at the following tick.
        remaining -= kSpeakTick;
        co_await platform::Wait(kSpeakTick);
    }
}

void WordSearchGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void WordSearchGame::ShowTut() {
    BaseGame::ShowTut();
    auto end = platform::BoundTo(this, &WordSearchGame::EndTut);
    for (size_t w = 0; w < words.size() && w < correctWordTiles.size(); ++w) {
        // Picks the first word still to be found and shows the hand going from its first letter to
        // its last, the same way the child has to drag.
        if (wordsFound[w] || correctWordTiles[w].empty()) continue;
        WordSearchTile* first = correctWordTiles[w].front().get();
        WordSearchTile* last = correctWordTiles[w].back().get();
        if (!first || !last) break;
        TutorialHandDrag(Flat(first->transform()->position()), Flat(last->transform()->position()), 0, true,
                         end);
        return;
    }
    // No hand was started, so nothing else would call EndTut; without this the tutorial would stay
    // open.
    end();
}

// ---- end ----

void WordSearchGame::GameEnd() {
    // Once every word is found the grid takes no more answers; a second end does nothing.
    if (gameEndStarted) return;
    // Set at once, because the base end follows only after the wait in GameEndCo and another call
    // could come before that.
    gameEndStarted = true;
    SetInputEnabled(false);
    checkForIdle = false;
    StartRoutine(GameEndCo());
}

platform::Routine WordSearchGame::GameEndCo() {
    // The last word's line and the word bubble stay up for this second before they are hidden.
    co_await platform::Wait(1.0f);
    for (const auto& line : connectors) {
        if (line) line->gameObject()->SetActive(false);
    }
    if (MonkeyController* monkey = Monkey()) {
        monkey->DoJump(0);
        monkey->HideThoughtBubble();
    }
    BaseGame::GameEnd();
}

void WordSearchGame::ExitGameFromButton() {
    BaseGame::ExitGameFromButton();
    // Leaving during the search is the case that needs this, as the reveal has not yet stopped the
    // loop.
    if (introLoop) introLoop->Stop();
}

// ---- template: the grid right of the character, its frame, the banner and the list for the bubble ----

namespace {

// Used for the letters and for the frame, so that the two stay centred on each other.
const platform::Vector3 kGridCentre{5.0f, -1.0f, 0.0f};
const platform::Vector3 kListPlace{-6.0f, -1.5f, 0.0f};
// Four words of five letters, one a line, fit the tall thought bubble at this size.
constexpr float kListFontSize = 12.5f;
constexpr float kListLineSpacing = -45.0f;  // hundredths of the font size: the lines sit closer
// Each word ends its line, so the list ends in an empty line: the box is a line taller than four words
// need, or the fitting would shrink every list for it, and it stands half a line lower so the words
// stay on the bubble's middle.
constexpr float kListBoxHeight = 8.0f;
constexpr float kListLineDrop = 0.65f;

// Puts the game together in code. If the template for the frame or the sparkle is missing, its
// field stays empty, and the game tests both before using them.
platform::GameObject* BuildWordSearchGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(WordSearchGame::kTemplate, parent);
    auto* game = root->AddComponent<WordSearchGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::READING;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::LETTER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    QuestionPrompt prompt;
    prompt.promptTextHead = "Find the words";
    // The same prompt is stored under three topics, so the question does not depend on which of
    // them is being played.
    for (Topic topic : {Topic::READING, Topic::MATH, Topic::MISC}) game->promptsByCategory.Set(topic, prompt);

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;

    platform::GameObject* grid = platform::GameObject::Create("Letters", content->transform());
    grid->transform()->SetLocalPosition(kGridCentre);
    auto* layout = grid->AddComponent<UtilLayoutGroup>();
    // The starting value that GameInit scales: at difficulty 1 it becomes 0.57 * 1.1 = 0.627.
    layout->padding = platform::Vector2(0.57f, 0.57f);
    game->letterLayoutGroup = layout;

    if (platform::GameObject* frame =
            platform::Templates::Instantiate("GameFrameBox", content->transform())) {
        frame->transform()->SetLocalPosition(kGridCentre);
        game->puzzleFrame = frame->GetComponent<GameFrameBox>();
    }
    if (platform::GameObject* sparkle =
            platform::Templates::Instantiate("ParticlesGameTile", content->transform()))
        game->dragParticles = sparkle->GetComponent<ParticlesGameTile>();

    platform::TextMesh* list =
        kit::TextChild(content->transform(), "WordList", kListFontSize, kit::kInk, {4.2f, kListBoxHeight}, 3);
    // A list too large for its box shrinks from 12.5 down to 3.5 at the least.
    list->enableAutoSizing = true;
    list->fontSizeMin = 3.5f;
    list->fontSizeMax = kListFontSize;
    list->lineSpacing = kListLineSpacing;
    // The drop puts the box at y = -1.5 - 0.65 = -2.15.
    list->transform()->SetLocalPosition(kListPlace - platform::Vector3(0.0f, kListLineDrop, 0.0f));
    // Off until RevealPuzzle has written the words into it.
    list->gameObject()->SetActive(false);
    game->wordListText = list;

    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform()))
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    return root;
}

const platform::TemplateRegistrar kWordSearchTemplate(WordSearchGame::kTemplate, BuildWordSearchGame);

}  // namespace

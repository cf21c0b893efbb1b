#pragma once
// The number-line game: a row of slots stands on a line and the character thinks of a number T; the
// child counts from 1 to T by tapping the slots in order, each tapped slot growing a picture and the next
// one showing its number. One puzzle per game; it ends when slot T is tapped.

#include <memory>
#include <string>
#include <vector>

#include "core/SpriteSetData.h"
#include "gamekit/BaseGame.h"
#include "gamekit/GameTileNumberLine.h"
#include "games/numbers/NumberLineView.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class Touchable;

class NumberLine : public BaseGame, public NumberLineView {
public:
    static constexpr const char* kTemplate = "NUMBER_LINE";
    static constexpr const char* kSlotTemplate = "NumberLineSlot";
    static constexpr const char* kIntroDotTemplate = "NumberLineIntroDot";

    // ---- template values
    int minCount = 5;
    int maxCount = 10;
    int maxEasyCount = 8;
    int maxMedCount = 9;
    std::string numberLineTile = kSlotTemplate;
    platform::Ref<platform::GameObject> lineSprite;
    float drawInDuration = 1.0f;
    std::vector<SpriteSetData> spriteAtlases;
    std::string introShapePrefab = kIntroDotTemplate;
    int numStartAnimators = 5;
    std::vector<float> introDotYPos{-5.4f, -6.2f, -5.4f, -4.4f};
    std::vector<float> introDotScales{1.75f, 1.2f, 1.75f, 1.0f};

    // ---- run-time state
    int targetCount = 0;
    int selectedSpriteAtlas = -1;
    platform::Bounds bounds;
    std::vector<platform::Ref<platform::GameObject>> animatedIntroElems;
    int introAnimsStopped = 0;
    platform::Vector2 lineEnd;

    // The lowest and highest target at a difficulty (both included).
    std::pair<int, int> TargetRange(int forDifficulty) const;

    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;
    void ShowTut() override;

    // Builds the slots with the pictures of `sprites`; without an atlas they are built without pictures.
    void SpriteSheetLoaded(std::shared_ptr<platform::SpriteAtlas> sprites);
    void RunEntranceAnimation();
    void HandleTouch(Touchable* t);

    // Whether the slots are built (the chosen picture set has arrived or failed).
    bool slotsBuilt() const { return slotsBuilt_; }

protected:
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;

private:
    platform::Routine GameIdleAnim();
    platform::Routine RevealPuzzle();
    platform::Routine DelayedInputEnable(float dly);
    platform::Routine HoldAfterCorrect(float dly);
    // Entry `i` of a per-dot table, or its last entry (with a warning) when the table is short.
    float IntroEntry(const std::vector<float>& table, int i, float fallback, const char* name) const;
    void SetAttention(int slot);
    int SlotIndexOf(Touchable* t) const;

    bool slotsBuilt_ = false;
    bool introStarted_ = false;
    bool listening_ = false;
    std::vector<float> slotScales_;
    int revealStopNeeded_ = 0;
    float revealStopAsked_ = 0.0f;
};

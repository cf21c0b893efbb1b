#pragma once
// Picture categories: an instruction card names a category and flies into the character's thought
// bubble; three to five cards are shuffled and dealt face up, exactly one showing a picture of the
// category, and the child taps that one. Three rounds make a game.

#include <map>
#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "games/words/CategoryGameView.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class Category;
class CategoryManager;
class FlippableTile;
class Touchable;

class CategoryGame : public BaseGame, public CategoryGameView {
public:
    static constexpr const char* kFollowUpClip = "v_inst_findmore";
    // Waits on pieces that normally take a frame or two give up after this long, so a broken pack or
    // a card that never turns cannot hold the game for ever.
    static constexpr float kWaitLimitSeconds = 5.0f;

    // ---- template values
    std::vector<platform::Ref<FlippableTile>> introTiles;  // no more than three
    int optionCount = 3;
    platform::Vector3 deckPos{8.0f, 0.0f, 0.0f};
    std::map<int, std::vector<platform::Vector2>> tileLayouts;

    // ---- run-time state
    platform::Ref<Category> activeCategory;
    std::vector<platform::Vector2> slots;
    bool setupComplete = false;  // GameInitCo has laid out the first round

    CategoryGame();

    // ---- BaseGame operations replaced here, in slot order
    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;
    void PlayQuestionPrompt() override;
    void ShowTut() override;

    // ---- own operations
    platform::Routine GameInitCo();
    void SetNextOptions();
    platform::Routine RevealPuzzle();
    void OnTouch(Touchable* tile);
    // The word the card's picture shows: its sprite's name without the five-character prefix.
    std::string GetSoundForTile(FlippableTile* tile) const;
    platform::Routine CheckTilesAnswer(platform::Ref<FlippableTile> tile);
    void PlayQuestionPromptFollowUp();
    platform::Routine ShowTutCo();

    // A card the child may answer with now: dealt this round, face up, with a picture.
    bool IsAnswerCard(const FlippableTile* card) const;
    // The dealt card whose picture belongs to the category (the last such one), or null.
    FlippableTile* CorrectCard() const;
    bool CardIsCorrect(const FlippableTile* card) const;

private:
    platform::Routine ShuffleShowCo();
    platform::Routine DealCo();
    std::vector<FlippableTile*> CardsWithContent() const;
    void Listen(bool on);
    bool listening = false;
};

#pragma once
// Select-all-matching: a fixed grid of tiles shows digits, letters or words; the target sits in the
// character's thought bubble and the child taps every tile that matches it. Matching tiles go away when
// tapped, other taps change nothing; the game ends when every matching tile is gone.

#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "games/numbers/SelectStaticGameView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class GameTile;
class Touchable;
class UtilLayoutGroup;

class SelectStaticGame : public BaseGame, public SelectStaticGameView {
public:
    static constexpr const char* kTemplate = "SELECT_STATIC";
    static constexpr const char* kTileTemplate = "SelectStaticTile";

    // ---- template values
    int numOptions = 1;
    int itemsPerRow = 3;
    int numRows = 3;
    float rowStartX = -6.0f, rowStartY = -4.0f;
    float rowXOffsetTriplets = 5.0f;
    float rowXOffsetQuarters = 2.0f;
    float rowYOffset = 4.0f;
    bool mixedCase = false;
    std::string mathTilePrefab = kTileTemplate;
    platform::Ref<platform::GameObject> optionsParent;
    platform::Ref<UtilLayoutGroup> answerLayoutGroup;

    // ---- run-time state
    // The target of this game as the tiles show it (digit, lower-case letter or word).
    std::string target;

    void GameStart() override;
    void GameEnd() override;

    void GenerateMathOptions();
    void GenerateLetterOptions();
    void GenerateWordOptions();
    void SetTilePosition(platform::GameObject* tile, int tilePos);
    void HandleTouch(Touchable* t);

    // Cells of the grid, and the matching ones among them.
    int CellCount() const;
    int MatchCount() const;

    // The distractor digits of a grid: `count` digits of 0 to 9 without `t`, none more than twice while
    // that can be kept; past 18 of them each digit may come again rather than the draws running out.
    static std::vector<int> DrawDistractorDigits(int t, int count);
    // The distractor letters: lower or upper case at random, never `l` in either case, no letter once one
    // of its cases has come twice (again past what that allows).
    static std::vector<char> DrawDistractorLetters(char l, int count);
    // The letters in the order the grid shows them, row by row and column by column, pass the bad-word
    // filter.
    static bool GridReadsClean(const std::vector<char>& letters, int perRow);

protected:
    void Awake() override;

private:
    GameTile* MakeTile(int tilePos);
    // Once the word's picture is there the bubble shows it instead of the written word.
    platform::Routine ShowWordPictureCo();
    void PlaceLaidOutTiles();
};

#pragma once
// Tiles that show a text: a letter, a number, a word or a sign. `num` keeps the last whole number the
// tile was given, so a number tile still speaks its number after showing something else.
// GameTileLetter and GameTileNumber add nothing: the games find tiles by these classes.

#include <string>

#include "gamekit/GameTile.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Ref.h"

class GameTileText : public GameTile {
public:
    int num = -1;     // -1: no number yet
    std::string txt;  // when set, the tile's value instead of the shown text
    platform::Ref<platform::TextMesh> text;

    using GameTile::SetValue;
    std::string GetStringValue() override;
    void SetValue(int n, bool correct) override;
    void SetValue(const std::string& s, bool correct, Callback callback = nullptr) override;
    void SetValue(char s, bool correct) override;
    void PlayTileSound(const std::string& value) override;

    std::string GetValue() { return GetStringValue(); }
    int GetValueInt() const { return num; }
    // The text takes one of the ten tile colours at random.
    void RandoColor();
    // From now on a single letter or digit stands with its ink centred on the tile, so a tail ("q", "y")
    // sits no lower than a short letter or a tall one; a longer text keeps the text's own place.
    void CentreLetterInk();
    bool centresLetterInk() const { return centreLetterInk_; }
    // A lower-case letter's line box centred on its tile sets the x-height band low: lifted this far
    // (local units), the band is centred and ascenders and descenders reach out alike.
    static float LowerCaseLift(const platform::TextMesh& mesh) { return 0.15f * mesh.fontSize * 0.1f; }

protected:
    // The text renderer; found among the children on first use when the template did not set it.
    platform::TextMesh* FindText();

private:
    void Show(const std::string& s);
    void PlaceLetterInk();

    bool centreLetterInk_ = false;
    float textHomeY_ = 0.0f;  // the text's own local height, before any centring
};

class GameTileLetter : public GameTileText {};

class GameTileNumber : public GameTileText {};

#pragma once
// A letter tile of the word-search grid. While the grid is being made it shimmers with random letters;
// then it shows its letter, lights up while a finger runs over it and stays marked once it is part of a
// found word. The three looks are the text's materials.

#include <memory>
#include <string>

#include "gamekit/GameTileText.h"
#include "platform/render/Material.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class WordSearchTile : public GameTileLetter {
public:
    static constexpr const char* kTemplate = "WordSearchTile";

    int gridx = -1;
    int gridy = -1;
    std::shared_ptr<platform::Material> defaultMaterial;    // template
    std::shared_ptr<platform::Material> highlightMaterial;  // template
    std::shared_ptr<platform::Material> lockedMaterial;     // template
    platform::RoutineHandle letterMixCo;
    bool isLocked = false;
    bool isIdle = false;
    platform::Sequence seq;

    void ScaleFontSizeBy(float scaler);
    // Repeats while isIdle: the letter fades, changes to a random one and comes back.
    platform::Routine LetterMix();
    void PlayIdle();
    void StopIdle();
    void SetHighlight();
    void ClearHighlight();
    void SetLockedPartOfWord();

    using GameTileText::SetValue;
    // Stops the shimmer and shows `l` at full strength with a small pop.
    void SetValue(const std::string& l, bool correct, Callback callback = nullptr) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetTextColor(platform::Color c);
    void UseMaterial(const std::shared_ptr<platform::Material>& material);
};

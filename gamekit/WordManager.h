#pragma once
// The word bank: 435 words the word games draw targets, distractors and picture words from.
// Most lookups shuffle the working order first; the recent-word memory keeps picture words from repeating.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ImageLoaderUtil.h"
#include "core/Singleton.h"
#include "gamekit/Word.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"

class WordManager : public Singleton<WordManager> {
public:
    // Gets the looked-up word's picture when it arrives; cleared when the picture cannot be loaded.
    using PictureTarget = platform::Ref<platform::SpriteRenderer>;
    using PictureCallback = std::function<void(std::shared_ptr<platform::Sprite>)>;
    // Loads the picture of a word (the loader adds "img_") and calls back exactly once.
    using ClipartLoader = std::function<void(const std::string& imageName, PictureCallback loadedCallback)>;

    static constexpr int kRecentWordMemory = 6;

    // Ignores case; walks the current order without shuffling.
    WordPtr GetWordExactMatch(std::string_view targetWord, const PictureTarget& pictureWordTarget = {});
    WordPtr GetWordContaining(std::string_view targetSubString, const PictureTarget& pictureWordTarget = {});
    // Prefers a picture word of exactly letterCount letters not used recently, then any of that length,
    // then any of at most that length.
    WordPtr GetPictureWord(int letterCount = 5, const PictureTarget& pictureWordTarget = {});
    std::vector<WordPtr> GetPictureWords(int howMany, int maxLength);
    // A primerLevel of 0 accepts every level.
    WordPtr GetPrimerWord(int primerLevel, const WordPtr& aExcludeWord = nullptr);
    // Words longer than minLetterLimit and at most letterLimit letters, none of excludeWords.
    std::vector<WordPtr> GetRandomWords(int countNeeded, const std::vector<WordPtr>& excludeWords = {},
                                        int letterLimit = 5, int minLetterLimit = 2);
    // An empty containsLetter means any letters; none of notInList (the words a grid already hides).
    WordPtr GetWordAtLength(int length, std::string_view containsLetter = {},
                            const std::vector<WordPtr>& notInList = {});
    WordPtr GetRandomWord(const WordPtr& excludeWord = nullptr, const PictureTarget& pictureWordTarget = {});

    void AddRecentWord(const WordPtr& w);
    bool CheckIfRecentWord(const WordPtr& w) const;

    const std::vector<WordPtr>& words() const { return words_; }
    const std::vector<WordPtr>& wordsAry() const { return wordsAry_; }
    const std::vector<WordPtr>& recentWordsUsed() const { return recentWordsUsed_; }

    // Where picture requests go: the asset catalogue, through the picture loader.
    ClipartLoader clipartLoader = ImageLoaderUtil::LoadClipart;

protected:
    void Awake() override;

private:
    static void ReportMissingPicture(const std::string& imageName, PictureCallback loadedCallback);
    void BuildWordList();
    void ShuffleWords();
    void LoadPicture(const WordPtr& w, const PictureTarget& pictureWordTarget);

    std::vector<WordPtr> words_;
    std::vector<WordPtr> wordsAry_;
    std::vector<WordPtr> recentWordsUsed_;
};

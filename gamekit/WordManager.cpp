// The word bank and its lookups.

#include "gamekit/WordManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "core/ArrayUtil.h"
#include "platform/log/Log.h"

namespace {

// One row of the built-in table, plain data that BuildWordList() turns into a shared Word. The
// rows hold only literals, so the table needs no cleanup, and lookups never read it directly: they
// walk the Word pointers made from it.
struct WordRow {
    const char* word;
    // Gates both picture lookups and LoadPicture(). Set it only for a word whose picture the
    // clipart loader can supply: nothing here checks that beforehand, and GetPictureWord() may
    // then hand out a word with nothing to show.
    bool hasPicture;
    // The rows use 1 to 3. Keep 0 out of the table, because GetPrimerWord() reads a request for 0
    // as "any level", so a row at level 0 could not be asked for by its own level.
    int primerLevel;
};

// Alphabetical; the order is the bank's order until the first shuffle.
// clang-format off
const WordRow kWordRows[] = {
    {"about", false, 3},
    {"above", false, 3},
    {"add", false, 1},
    {"after", false, 3},
    {"again", false, 3},
    {"air", false, 1},
    {"all", false, 3},
    {"also", false, 2},
    {"am", false, 3},
    {"and", false, 2},
    {"ant", true, 1},
    {"any", false, 1},
    {"apple", true, 3},
    {"are", false, 3},
    {"arm", true, 1},
    {"ask", false, 1},
    {"at", false, 3},
    {"ate", false, 3},
    {"away", false, 2},
    {"back", false, 2},
    {"bag", true, 1},
    {"bake", false, 2},
    {"ball", true, 2},
    {"barn", true, 2},
    {"bat", true, 1},
    {"bath", true, 2},
    {"be", false, 3},
    {"bean", true, 2},
    {"bear", true, 2},
    {"bed", true, 1},
    {"bee", true, 1},
    {"been", false, 2},
    {"begin", false, 3},
    {"bell", true, 2},
    {"below", false, 3},
    {"big", false, 2},
    {"bike", true, 2},
    {"bird", true, 2},
    {"black", true, 3},
    {"block", true, 3},
    {"blue", true, 2},
    {"boat", true, 2},
    {"boil", false, 2},
    {"bone", true, 2},
    {"book", true, 2},
    {"boot", true, 2},
    {"both", false, 2},
    {"box", true, 1},
    {"boy", false, 1},
    {"bread", true, 3},
    {"brick", false, 3},
    {"bring", false, 3},
    {"broom", false, 3},
    {"brown", true, 3},
    {"bug", true, 1},
    {"but", false, 3},
    {"cake", true, 2},
    {"call", false, 2},
    {"can", true, 2},
    {"cap", true, 1},
    {"car", true, 1},
    {"cat", true, 1},
    {"cave", true, 2},
    {"chair", true, 3},
    {"chalk", true, 3},
    {"check", true, 3},
    {"chest", true, 3},
    {"chin", false, 2},
    {"chip", false, 2},
    {"circle", false, 3},
    {"circles", false, 3},
    {"city", false, 2},
    {"clear", false, 3},
    {"close", false, 3},
    {"coat", true, 2},
    {"come", false, 2},
    {"cool", false, 2},
    {"couch", true, 3},
    {"could", false, 3},
    {"cow", true, 1},
    {"crab", true, 2},
    {"crow", true, 2},
    {"day", false, 1},
    {"deal", false, 2},
    {"deer", true, 2},
    {"diamond", false, 3},
    {"dice", false, 2},
    {"did", false, 3},
    {"dig", false, 1},
    {"dish", true, 2},
    {"do", false, 3},
    {"does", false, 2},
    {"dog", true, 1},
    {"doll", true, 2},
    {"down", false, 2},
    {"dress", true, 3},
    {"drop", false, 2},
    {"drum", true, 2},
    {"duck", true, 2},
    {"dug", false, 2},
    {"each", false, 2},
    {"ear", true, 1},
    {"earth", true, 3},
    {"eat", false, 3},
    {"egg", true, 1},
    {"end", false, 1},
    {"even", false, 2},
    {"eye", true, 1},
    {"eyes", false, 2},
    {"face", false, 2},
    {"fall", false, 2},
    {"far", false, 1},
    {"fear", false, 2},
    {"feet", true, 2},
    {"few", false, 1},
    {"find", false, 2},
    {"fire", true, 2},
    {"first", false, 3},
    {"fish", true, 2},
    {"flag", true, 2},
    {"flip", false, 2},
    {"fly", true, 1},
    {"fog", false, 1},
    {"food", false, 2},
    {"foot", true, 2},
    {"for", false, 2},
    {"found", false, 3},
    {"four", false, 3},
    {"fox", true, 1},
    {"frog", true, 2},
    {"from", false, 2},
    {"funny", false, 2},
    {"get", false, 3},
    {"gift", true, 2},
    {"girl", false, 2},
    {"give", false, 2},
    {"go", false, 2},
    {"goat", true, 2},
    {"good", false, 3},
    {"got", false, 1},
    {"great", false, 3},
    {"green", true, 3},
    {"grow", false, 2},
    {"had", false, 1},
    {"hair", true, 2},
    {"hand", true, 2},
    {"has", false, 1},
    {"hat", true, 1},
    {"have", false, 3},
    {"hay", true, 1},
    {"he", false, 3},
    {"head", false, 2},
    {"hear", false, 2},
    {"heat", false, 2},
    {"help", false, 2},
    {"hen", true, 1},
    {"her", false, 1},
    {"here", false, 2},
    {"hexagon", false, 3},
    {"high", false, 2},
    {"him", false, 1},
    {"his", false, 1},
    {"home", false, 2},
    {"hop", false, 1},
    {"horn", true, 2},
    {"horse", true, 3},
    {"hot", true, 1},
    {"house", true, 3},
    {"how", false, 1},
    {"hug", false, 1},
    {"ice", false, 1},
    {"idea", false, 2},
    {"if", false, 1},
    {"in", false, 2},
    {"into", false, 3},
    {"is", false, 2},
    {"it", false, 2},
    {"jar", false, 1},
    {"jump", false, 2},
    {"just", false, 2},
    {"keep", false, 2},
    {"key", true, 2},
    {"kind", false, 2},
    {"know", false, 2},
    {"lamp", true, 2},
    {"land", false, 2},
    {"large", false, 3},
    {"last", false, 2},
    {"late", false, 2},
    {"leaf", true, 2},
    {"learn", false, 3},
    {"leave", false, 3},
    {"left", false, 2},
    {"leg", false, 1},
    {"let", false, 1},
    {"letter", false, 3},
    {"letters", false, 3},
    {"life", false, 2},
    {"light", false, 3},
    {"like", false, 3},
    {"line", false, 2},
    {"list", false, 2},
    {"live", false, 2},
    {"log", true, 1},
    {"long", false, 2},
    {"look", false, 2},
    {"lot", false, 1},
    {"luck", false, 2},
    {"made", false, 2},
    {"mail", false, 2},
    {"main", false, 2},
    {"make", false, 2},
    {"man", false, 1},
    {"many", false, 2},
    {"map", true, 1},
    {"mat", false, 1},
    {"may", false, 1},
    {"me", false, 2},
    {"men", false, 1},
    {"mile", false, 2},
    {"milk", true, 2},
    {"miss", false, 2},
    {"moon", true, 1},
    {"mop", true, 1},
    {"more", false, 2},
    {"most", false, 2},
    {"mouse", true, 3},
    {"move", false, 2},
    {"must", false, 3},
    {"my", false, 2},
    {"nail", true, 2},
    {"name", false, 2},
    {"nap", false, 1},
    {"near", false, 2},
    {"neat", false, 2},
    {"need", false, 2},
    {"net", true, 1},
    {"never", false, 3},
    {"new", false, 3},
    {"next", false, 2},
    {"nice", false, 2},
    {"night", false, 3},
    {"no", false, 3},
    {"nose", true, 2},
    {"not", false, 2},
    {"now", false, 3},
    {"number", false, 3},
    {"nut", true, 1},
    {"object", false, 3},
    {"objects", false, 3},
    {"octagon", false, 3},
    {"off", false, 1},
    {"old", false, 1},
    {"on", false, 3},
    {"once", false, 2},
    {"one", false, 2},
    {"only", false, 2},
    {"open", false, 2},
    {"orange", false, 3},
    {"other", false, 3},
    {"our", false, 3},
    {"out", false, 3},
    {"oval", false, 2},
    {"over", false, 2},
    {"owl", true, 1},
    {"own", false, 1},
    {"pail", true, 2},
    {"pan", true, 1},
    {"part", false, 2},
    {"peach", true, 3},
    {"peas", true, 2},
    {"pen", true, 1},
    {"pentagon", false, 3},
    {"phone", true, 3},
    {"pick", false, 2},
    {"pig", true, 1},
    {"pink", false, 2},
    {"place", false, 3},
    {"plane", true, 3},
    {"plant", false, 3},
    {"play", false, 2},
    {"pool", false, 2},
    {"pop", false, 1},
    {"pot", true, 1},
    {"purple", false, 3},
    {"put", false, 1},
    {"queen", true, 3},
    {"quick", false, 3},
    {"rag", true, 1},
    {"rain", false, 2},
    {"rake", true, 2},
    {"ran", false, 3},
    {"read", false, 2},
    {"real", false, 2},
    {"rear", false, 2},
    {"rectangle", false, 3},
    {"red", false, 2},
    {"rice", false, 2},
    {"ride", false, 3},
    {"right", false, 3},
    {"ring", true, 2},
    {"river", false, 3},
    {"room", false, 2},
    {"round", false, 3},
    {"rug", true, 1},
    {"run", false, 1},
    {"said", false, 2},
    {"sail", false, 2},
    {"same", false, 2},
    {"sat", false, 1},
    {"saw", false, 3},
    {"say", false, 3},
    {"sea", false, 1},
    {"seal", false, 2},
    {"seat", false, 2},
    {"see", false, 2},
    {"seed", true, 2},
    {"seem", false, 2},
    {"set", false, 1},
    {"shape", false, 3},
    {"shapes", false, 3},
    {"shark", true, 3},
    {"she", false, 3},
    {"sheep", true, 3},
    {"shell", true, 3},
    {"shirt", true, 3},
    {"shoe", true, 2},
    {"show", false, 2},
    {"side", false, 2},
    {"sing", false, 2},
    {"sit", false, 1},
    {"skip", false, 2},
    {"slam", false, 2},
    {"sleep", false, 3},
    {"small", false, 3},
    {"snail", false, 3},
    {"so", false, 3},
    {"some", false, 2},
    {"song", false, 2},
    {"soon", false, 3},
    {"spell", false, 3},
    {"spoon", true, 3},
    {"spot", false, 2},
    {"square", false, 3},
    {"squares", false, 3},
    {"star", true, 2},
    {"start", false, 3},
    {"step", false, 2},
    {"stick", true, 3},
    {"stop", false, 2},
    {"story", false, 3},
    {"stuck", false, 3},
    {"sun", true, 1},
    {"table", true, 3},
    {"tail", false, 2},
    {"take", false, 2},
    {"talk", false, 2},
    {"tall", false, 2},
    {"tap", false, 1},
    {"tell", false, 2},
    {"ten", false, 1},
    {"tent", true, 2},
    {"than", false, 3},
    {"thank", false, 3},
    {"that", false, 3},
    {"the", false, 2},
    {"them", false, 2},
    {"then", false, 3},
    {"there", false, 3},
    {"they", false, 3},
    {"think", false, 3},
    {"this", false, 3},
    {"three", true, 2},
    {"thumb", true, 3},
    {"tiger", true, 3},
    {"tight", false, 3},
    {"time", false, 2},
    {"to", false, 2},
    {"too", false, 3},
    {"took", false, 2},
    {"tool", false, 2},
    {"tooth", true, 3},
    {"top", false, 1},
    {"train", true, 3},
    {"tree", true, 2},
    {"triangle", false, 3},
    {"triangles", false, 3},
    {"trick", false, 3},
    {"truck", true, 3},
    {"try", false, 1},
    {"tub", true, 1},
    {"turn", false, 2},
    {"two", false, 2},
    {"under", false, 3},
    {"up", false, 2},
    {"us", false, 1},
    {"use", false, 1},
    {"vase", true, 2},
    {"very", false, 2},
    {"walk", false, 2},
    {"want", false, 3},
    {"was", false, 3},
    {"watch", true, 3},
    {"water", false, 3},
    {"wave", true, 2},
    {"way", false, 1},
    {"we", false, 2},
    {"web", true, 1},
    {"well", false, 3},
    {"went", false, 3},
    {"were", false, 2},
    {"wet", false, 1},
    {"whale", true, 3},
    {"what", false, 3},
    {"wheel", false, 3},
    {"when", false, 2},
    {"where", false, 2},
    {"white", false, 3},
    {"who", false, 3},
    {"why", false, 1},
    {"will", false, 3},
    {"wing", false, 2},
    {"witch", true, 3},
    {"with", false, 3},
    {"word", false, 2},
    {"words", false, 3},
    {"wow", false, 1},
    {"wrench", false, 1},
    {"write", false, 3},
    {"yellow", false, 3},
    {"yes", false, 3},
    {"you", false, 2},
    {"your", false, 2},
    {"zebra", false, 1},
    {"zoo", false, 1},
};
// clang-format on

std::string ToLower(std::string_view text) {
    // Copies the view first, so the caller's text stays untouched and the result outlives it.
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the step through unsigned char. Folding goes byte by byte, so it suits
    // single-byte letters such as those in the table.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Compares pointers, not spelling. That works because words_, wordsAry_, the recent memory and the
// lists callers pass back in all share the Word objects made by BuildWordList(); a separately made
// Word with the same text would not be found.
bool Holds(const std::vector<WordPtr>& list, const WordPtr& w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

}  // namespace

// Fills the bank once the singleton has accepted this instance; if SingletonAwake() returns false,
// the lists are left as they were. Before this has run, wordsAry_ is empty, so the single-word
// lookups return null and the list lookups return empty vectors.
void WordManager::Awake() {
    if (!SingletonAwake()) return;
    BuildWordList();
    // Recent words are matched by pointer, and the rebuild has just made new Word objects, so
    // older entries could no longer match anything.
    recentWordsUsed_.clear();
    // Copies the pointers, not the words. Shuffles then reorder only wordsAry_ while words_ keeps
    // the table's order, and a word found through either list is the same object. It must follow
    // BuildWordList(), or the working list would be empty.
    wordsAry_ = words_;
}

void WordManager::ReportMissingPicture(const std::string& imageName, PictureCallback loadedCallback) {
    platform::Log::Warning("No picture loader for " + imageName);
    loadedCallback(nullptr);
}

// Clears before filling, so a second call does not double the bank. It does make fresh Word
// objects, though: pointers kept from an earlier build stop matching in exclusion lists and in the
// recent memory, and wordsAry_ has to be copied again.
void WordManager::BuildWordList() {
    words_.clear();
    // One allocation for the whole table instead of repeated growth.
    words_.reserve(std::size(kWordRows));
    for (const WordRow& row : kWordRows) {
        words_.push_back(std::make_shared<const Word>(row.word, row.hasPicture, row.primerLevel));
    }
}

// Takes the order that ArrayUtil::Shuffle returns as the new working order, leaving words_ alone.
// The assignment can invalidate iterators and element references into wordsAry_, so the lookups
// shuffle before their loop starts, not inside it.
void WordManager::ShuffleWords() { wordsAry_ = ArrayUtil::Shuffle(wordsAry_); }

// Asks for a word's picture on behalf of the lookups. It reports nothing back: the word is
// returned to the caller at once, and the sprite may turn up later through the callback.
void WordManager::LoadPicture(const WordPtr& w, const PictureTarget& pictureWordTarget) {
    // Any one of these ends the request quietly: no word, a word without a picture, no target, or
    // no loader. The target then keeps whatever sprite it already had, since only the callback
    // writes to it.
    if (!w || !w->hasPicture || !pictureWordTarget || !clipartLoader) return;
    try {
        // The picture may arrive after the target is gone; then it is dropped.
        clipartLoader(w->word, [target = pictureWordTarget](std::shared_ptr<platform::Sprite> sprite) {
            // A null sprite is assigned like any other, which is how a failed load clears the
            // target's previous picture.
            if (platform::SpriteRenderer* renderer = target.get()) renderer->sprite = std::move(sprite);
        });
    } catch (const std::exception&) {
        // Catches only what is thrown while the request is being made; a load that fails later
        // arrives as a null sprite instead. Swallowing the exception lets the lookup still return
        // its word.
        platform::Log::Error("missing picture word " + w->word);
    }
}

// Returns the first word in the current order whose whole text equals targetWord, ignoring case:
// "Cat" finds "cat", while "ca" finds nothing. The word need not have a picture, whatever the
// warning says. A hit enters the recent memory, so GetPictureWord() will tend to avoid it.
WordPtr WordManager::GetWordExactMatch(std::string_view targetWord, const PictureTarget& pictureWordTarget) {
    // Folded once here rather than on each turn of the loop.
    const std::string target = ToLower(targetWord);
    for (const WordPtr& w : wordsAry_) {
        if (ToLower(w->word) == target) {
            AddRecentWord(w);
            LoadPicture(w, pictureWordTarget);
            return w;
        }
    }
    platform::Log::Warning("No picture word found in GetWordExactMatch for  " + std::string(targetWord));
    return nullptr;
}

// Takes the first word in the current order that has the text anywhere in it, with no preference
// for an exact match. In the table's own order "EAR" gives "bear", although "ear" is in the bank
// too; after a shuffle the answer can differ. An empty text matches the first word, because find()
// reports an empty string at position 0.
WordPtr WordManager::GetWordContaining(std::string_view targetSubString,
                                       const PictureTarget& pictureWordTarget) {
    const std::string target = ToLower(targetSubString);
    for (const WordPtr& w : wordsAry_) {
        if (ToLower(w->word).find(target) != std::string::npos) {
            AddRecentWord(w);
            LoadPicture(w, pictureWordTarget);
            return w;
        }
    }
    platform::Log::Warning("No picture word found");
    return nullptr;
}

// Shuffles once, then makes up to three passes over that same order, each with a looser test, so a
// recent word or a shorter one is used only when nothing better exists. The table's longest
// picture words have five letters: a request for 7 fails the first two passes and the third takes
// any picture word. A request for 2 fails all three and returns null, as no two-letter row has a
// picture.
WordPtr WordManager::GetPictureWord(int letterCount, const PictureTarget& pictureWordTarget) {
    ShuffleWords();
    // Holds the part the passes share: the picture requirement and the walk. Each pass supplies
    // only its own test, and a null result means the next pass should try.
    auto firstPictureWord = [this](auto&& fits) -> WordPtr {
        for (const WordPtr& w : wordsAry_) {
            if (w->hasPicture && fits(w)) return w;
        }
        return nullptr;
    };
    WordPtr found = firstPictureWord(
        [&](const WordPtr& w) { return w->GetLength() == letterCount && !CheckIfRecentWord(w); });
    // Drops only the recency test. With a length that few picture words have, all of them may be
    // in the recent memory, and repeating one beats returning nothing.
    if (!found) found = firstPictureWord([&](const WordPtr& w) { return w->GetLength() == letterCount; });
    // The pass above found no picture word of the exact length, so in effect this one picks a
    // shorter word. It may be a recent one.
    if (!found) found = firstPictureWord([&](const WordPtr& w) { return w->GetLength() <= letterCount; });
    if (!found) {
        platform::Log::Warning("No picture word found");
        return nullptr;
    }
    // Recorded once the choice is final, so the next call's first pass skips this word.
    AddRecentWord(found);
    LoadPicture(found, pictureWordTarget);
    return found;
}

// Gathers up to howMany different picture words of at most maxLength letters. The result may be
// shorter than asked, even empty, so callers must check its size. Unlike GetPictureWord(), it
// neither reads nor updates the recent memory and loads no pictures.
std::vector<WordPtr> WordManager::GetPictureWords(int howMany, int maxLength) {
    ShuffleWords();
    std::vector<WordPtr> found;
    for (const WordPtr& w : wordsAry_) {
        // The size is cast to int so that a negative howMany compares as negative and stops at
        // once; compared as unsigned, it would become a huge count.
        if (static_cast<int>(found.size()) >= howMany) break;
        if (w->hasPicture && w->GetLength() <= maxLength) found.push_back(w);
    }
    return found;
}

// Returns the first word of the shuffled order at the wanted level that is not aExcludeWord.
// Passing the previous word avoids an immediate repeat; the default null excludes nothing, because
// the bank holds no null entries. A level no row uses, such as 4, logs a warning and returns null.
WordPtr WordManager::GetPrimerWord(int primerLevel, const WordPtr& aExcludeWord) {
    ShuffleWords();
    for (const WordPtr& w : wordsAry_) {
        if (w != aExcludeWord && (primerLevel == 0 || w->primerLevel == primerLevel)) return w;
    }
    platform::Log::Warning("NO PRIMER WORD FOUND! " + std::to_string(primerLevel));
    return nullptr;
}

// Walks the shuffled order once, so no word is picked twice. Fewer than countNeeded come back when
// the limits and exclusions leave too few.
std::vector<WordPtr> WordManager::GetRandomWords(int countNeeded, const std::vector<WordPtr>& excludeWords,
                                                 int letterLimit, int minLetterLimit) {
    ShuffleWords();
    std::vector<WordPtr> found;
    for (const WordPtr& w : wordsAry_) {
        if (static_cast<int>(found.size()) >= countNeeded) break;
        const int length = w->GetLength();
        // The lower limit is exclusive and the upper one inclusive: the defaults of 2 and 5 accept
        // lengths 3, 4 and 5. Passing 3 as the minimum therefore leaves out three-letter words.
        if (length > minLetterLimit && length <= letterLimit && !Holds(excludeWords, w)) found.push_back(w);
    }
    return found;
}

// Finds a random word of exactly this length, with the optional letter and not in notInList. Null
// is an expected outcome when the tests are tight, so it is logged as information and the caller
// must handle it.
WordPtr WordManager::GetWordAtLength(int length, std::string_view containsLetter,
                                     const std::vector<WordPtr>& notInList) {
    ShuffleWords();
    auto alreadyHidden = [&](const WordPtr& w) {
        return std::find(notInList.begin(), notInList.end(), w) != notInList.end();
    };
    for (const WordPtr& w : wordsAry_) {
        if (w->GetLength() != length) continue;
        // The empty check comes first so that ContainsLetter() is asked only when the caller named
        // a letter.
        if (!containsLetter.empty() && !w->ContainsLetter(containsLetter)) continue;
        if (alreadyHidden(w)) continue;
        return w;
    }
    platform::Log::Info("No Word found fo GetWordAtLength");
    return nullptr;
}

// Any word but excludeWord, with or without a picture; the target changes only if the word has
// one. Null, with no log entry, means the bank is empty or holds nothing but excludeWord. The pick
// is not added to the recent memory.
WordPtr WordManager::GetRandomWord(const WordPtr& excludeWord, const PictureTarget& pictureWordTarget) {
    ShuffleWords();
    for (const WordPtr& w : wordsAry_) {
        if (w != excludeWord) {
            LoadPicture(w, pictureWordTarget);
            return w;
        }
    }
    return nullptr;
}

// Keeps a first-in, first-out memory of at most kRecentWordMemory words. With six held, a to f,
// adding g drops a and leaves b to g.
void WordManager::AddRecentWord(const WordPtr& w) {
    if (!w) return;
    // Trimmed before the duplicate test, so a full memory shrinks by one when w is already held.
    if (static_cast<int>(recentWordsUsed_.size()) >= kRecentWordMemory)
        recentWordsUsed_.erase(recentWordsUsed_.begin());
    // A word still held is not moved to the back, so it ages from when it was first added. If the
    // full memory's oldest word is the one being added, the trim has just removed it and it goes
    // back in as the newest.
    if (!CheckIfRecentWord(w)) recentWordsUsed_.push_back(w);
}

bool WordManager::CheckIfRecentWord(const WordPtr& w) const { return Holds(recentWordsUsed_, w); }

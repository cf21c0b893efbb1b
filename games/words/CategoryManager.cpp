// Choosing the category of a game.

#include "games/words/CategoryManager.h"

#include <string>

#include "core/ArrayUtil.h"
#include "games/words/Category.h"
#include "platform/log/Log.h"
#include "platform/storage/Settings.h"

// Shuffles the stored list itself and takes the first non-null entry whose name differs from the
// one saved under kLastCategoryKey. Chance picks among the rest, and null entries are passed over.
Category* CategoryManager::GetCategory() {
    catagories = ArrayUtil::Shuffle(catagories);
    const bool hasLast = platform::Settings::HasKey(kLastCategoryKey);
    const std::string last = hasLast ? platform::Settings::GetString(kLastCategoryKey) : std::string();
    Category* chosen = nullptr;
    Category* first = nullptr;
    for (const auto& ref : catagories) {
        Category* category = ref.get();
        if (!category) continue;
        if (!first) first = category;
        // With no saved name nothing is ruled out, not even a category whose name is empty.
        if (hasLast && category->name == last) continue;
        chosen = category;
        break;
    }
    if (!chosen && first) {
        // Only the last game's category is there: better the same one again than no game.
        platform::Log::Info("CategoryManager: only the category " + first->name +
                            " is there; it is used again");
        chosen = first;
    }
    if (!chosen) {
        platform::Log::Error("CategoryManager has no categories");
        return nullptr;
    }
    // Saved on the repeat path too, so the next call compares with the category handed out here.
    platform::Settings::SetString(kLastCategoryKey, chosen->name);
    return chosen;
}

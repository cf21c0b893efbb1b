// The players and the active player.

#include "shell/UserManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Templates.h"
#include "shell/ChildButton.h"
#include "shell/PlayerNameRule.h"
#include "shell/SaveManager.h"

namespace {
// Counters stop at the top of their range instead of wrapping to a negative number.
void SaturatingAdd(int32_t& counter, int32_t amount) {
    // The sum is taken in 64 bits so that it cannot overflow before the clamp: 2147483647 plus 1
    // stays 2147483647. The lower bound also stops a negative amount at zero: 3 plus -5 gives 0.
    const int64_t sum = static_cast<int64_t>(counter) + amount;
    counter = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// Used by GrowPagesAfter when no GameManager is found to give the page limit.
constexpr int kDefaultStickersPerPage = 30;
// Not two thirds: with 30 a page the next one is added at the 20th sticker.
constexpr double kPageGrowthShare = 0.6666;
}  // namespace

void UserManager::Awake() {
    // When SingletonAwake refuses this instance, its list is left untouched.
    if (!SingletonAwake()) return;
    savedUsers.clear();
}

// Without a SaveManager nothing is written and the caller is not told; the change then exists in
// memory only.
void UserManager::Save() {
    if (SaveManager* saver = SaveManager::instance()) saver->DoSave();
}

// The guard for methods that need an active player: it logs the operation's name and returns null,
// so each caller must test the result. The pointer is borrowed from activeUser. Plain queries such
// as GetStickerNum test activeUser themselves and log nothing.
UserData* UserManager::ActiveOrWarn(const char* operation) const {
    if (!activeUser) platform::Log::Warning(std::string(operation) + ": no player is active");
    return activeUser.get();
}

// ---- players

std::string UserManager::ApplyNameRule(const std::string& userName) { return ApplyPlayerNameRule(userName); }

// The name rule comes first, then the result is compared with the saved names. The record passed
// as renaming is skipped, so a player may keep their own name. If the rule leaves "Kiwi" as it is
// and "Kiwi" and "Kiwi1" are taken, the result is "Kiwi2".
std::string UserManager::GetValidUsername(const std::string& userName, const UserData* renaming) const {
    const std::string name = ApplyNameRule(userName);
    auto taken = [&](const std::string& candidate) {
        return std::any_of(savedUsers.begin(), savedUsers.end(), [&](const std::shared_ptr<UserData>& u) {
            return u && u.get() != renaming && u->uName == candidate;
        });
    };
    if (!taken(name)) return name;
    // The loop needs no upper limit: the list is finite, so some number is free.
    for (int n = 1;; ++n) {
        std::string candidate = name + std::to_string(n);
        if (!taken(candidate)) return candidate;
    }
}

// Compares the name exactly as given, upper and lower case included, without applying the name
// rule first.
bool UserManager::UserExists(const std::string& userName) const {
    return std::any_of(savedUsers.begin(), savedUsers.end(),
                       [&](const std::shared_ptr<UserData>& u) { return u && u->uName == userName; });
}

bool UserManager::HasUsers() const { return !savedUsers.empty(); }

// Returns null only when the template cannot be instantiated. A button without a ChildButton is
// logged but still returned, without player data. The index is the record's place in savedUsers.
platform::GameObject* UserManager::NewButton(const std::string& buttonTemplate,
                                             platform::Transform* buttonsParent, const UserData& record,
                                             int index) {
    platform::GameObject* button = platform::Templates::Instantiate(buttonTemplate, buttonsParent);
    if (!button) {
        platform::Log::Error("No player button could be made from the template " + buttonTemplate);
        return nullptr;
    }
    if (ChildButton* child = button->GetComponentInChildren<ChildButton>(true)) {
        child->SetData(record, index);
    } else {
        platform::Log::Error("The player button template " + buttonTemplate + " has no ChildButton");
    }
    return button;
}

// Puts the button first both under the parent and in children, so that the two orders stay in
// step.
void UserManager::MakeButton(const std::string& buttonTemplate, platform::Transform* buttonsParent,
                             ButtonList& children, const std::shared_ptr<UserData>& record, int index) {
    platform::GameObject* button = NewButton(buttonTemplate, buttonsParent, *record, index);
    if (!button) return;
    button->transform()->SetSiblingIndex(0);
    children.insert(children.begin(), platform::Ref<platform::GameObject>(button));
}

void UserManager::AddPlayerButtons(const std::string& buttonTemplate, platform::Transform* buttonsParent,
                                   ButtonList& children) {
    // Built newest first, so each button lands after the one before it: putting every one at the front
    // would move all the earlier ones, and ten thousand players would take seconds.
    std::vector<platform::Transform*> heldBefore;
    // Taken before the first button is made, so it holds only what was there earlier.
    if (buttonsParent) heldBefore = buttonsParent->children();
    ButtonList made;
    made.reserve(savedUsers.size());
    // The test comes before the decrement, so the unsigned index ends after 0 without wrapping.
    // Records A, B, C give the buttons C, B, A, and each keeps its savedUsers index even when a
    // null entry is skipped.
    for (size_t i = savedUsers.size(); i-- > 0;) {
        if (!savedUsers[i]) continue;
        if (platform::GameObject* button =
                NewButton(buttonTemplate, buttonsParent, *savedUsers[i], static_cast<int>(i)))
            made.emplace_back(button);
    }
    // What the parent held already goes after the new buttons, in its own order.
    for (platform::Transform* held : heldBefore) held->SetAsLastSibling();
    // One insert at the front repeats the order under the parent: new buttons first, earlier
    // entries after them.
    children.insert(children.begin(), made.begin(), made.end());
    // Only the front entry is left showing; the rest are switched off.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]) children[i]->SetActive(i == 0);
}

void UserManager::AddUser(const std::string& uName, const std::string& uIcon,
                          const std::string& buttonTemplate, platform::Transform* buttonsParent,
                          ButtonList& children) {
    auto record = std::make_shared<UserData>(uName, uIcon);
    // The name is settled before the record joins savedUsers; otherwise it would find itself there
    // and get a number for no reason.
    record->uName = GetValidUsername(uName);
    savedUsers.push_back(record);
    // The record was just appended, so its index is the new size minus one.
    MakeButton(buttonTemplate, buttonsParent, children, record, static_cast<int>(savedUsers.size()) - 1);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]) children[i]->SetActive(i == 0);
    Save();
}

// Stores the name as given, with no name rule, no check for duplicates and no button. A caller
// that needs a unique name has to get it from GetValidUsername first.
std::shared_ptr<UserData> UserManager::AddUserStub(const std::string& uName) {
    auto record = std::make_shared<UserData>(uName, "");
    savedUsers.push_back(record);
    Save();
    return record;
}

void UserManager::LoadUser(const std::string& uName, const std::string& /*uIcon*/) {
    for (const auto& u : savedUsers) {
        if (u && u->uName == uName) {
            // The record is shared with savedUsers, not copied, so later changes to the active
            // player are changes to the saved list. An unknown name leaves the previous player
            // active.
            activeUser = u;
            return;
        }
    }
    platform::Log::Error("No user found found for " + uName);
}

void UserManager::DeleteActiveUser() {
    if (!activeUser) return;
    platform::Log::Info("ACTIVE USER IS UserData(" + activeUser->uName + ", " + activeUser->uIcon +
                        ") name is " + activeUser->uName);
    // The record is looked up by name. If none matches, the method returns with the player still
    // active and nothing saved.
    auto found = std::find_if(savedUsers.begin(), savedUsers.end(), [&](const std::shared_ptr<UserData>& u) {
        return u && u->uName == activeUser->uName;
    });
    if (found == savedUsers.end()) {
        platform::Log::Error("Trying to remove user not found in savedUsers List");
        return;
    }
    savedUsers.erase(found);
    // Only here, in the grown-ups area, may the last good copy of the save lose a player.
    if (SaveManager* saver = SaveManager::existing()) saver->NotePlayerDeleted();
    // The save follows the erase so that the file no longer holds the player. activeUser still
    // shares the record until the reset below, so the record outlives its removal from the list.
    Save();
    activeUser.reset();
}

// Having no active player counts as a first play, and so does a stored count of 0. The lookup uses
// find, so asking adds no entry.
bool UserManager::IsFirstCategoryPlay(Constants::GAME_CATEGORIES category) const {
    if (!activeUser) return true;
    auto entry = activeUser->categoryPlays.find(static_cast<int32_t>(category));
    return entry == activeUser->categoryPlays.end() || entry->second == 0;
}

void UserManager::UpdateCategoryStat(Constants::GAME_CATEGORIES category) {
    UserData* user = ActiveOrWarn("UpdateCategoryStat");
    int32_t plays = 0;
    if (user) {
        // The index operator creates a missing topic at 0, so its first run gives 1. The new count
        // is not saved here; it reaches the file with a later save.
        int32_t& counter = user->categoryPlays[static_cast<int32_t>(category)];
        SaturatingAdd(counter, 1);
        plays = counter;
    }
    platform::Log::Info("CAT " + ::ToString(category) + " plays " + std::to_string(plays));
}

// The full time goes to both skills and once to the topic: 60 seconds with two different skills
// adds 60 to each and 60 to the topic. Skill times therefore do not add up to topic time. Nothing
// is saved here.
void UserManager::UpdatePlayTimes(Constants::GAME_CATEGORIES activeMonkeyCategory,
                                  Constants::KNACK_CATEGORIES activeKnack,
                                  Constants::KNACK_CATEGORIES secondaryKnack, int timePlayed) {
    platform::Log::Info("updating time spent in " + ::ToString(activeKnack) + " by " +
                        std::to_string(timePlayed));
    UserData* user = ActiveOrWarn("UpdatePlayTimes");
    if (!user) return;
    SaturatingAdd(user->knackTimeSpent[static_cast<int32_t>(activeKnack)], timePlayed);
    SaturatingAdd(user->knackTimeSpent[static_cast<int32_t>(secondaryKnack)], timePlayed);
    switch (activeMonkeyCategory) {
        case Constants::GAME_CATEGORIES::READING:
            SaturatingAdd(user->tobbleTimeSpent, timePlayed);
            break;
        case Constants::GAME_CATEGORIES::MATH:
            SaturatingAdd(user->quennaTimeSpent, timePlayed);
            break;
        case Constants::GAME_CATEGORIES::MISC:
            SaturatingAdd(user->ferrickTimeSpent, timePlayed);
            break;
        // Other categories have no topic counter; the two skill times above are counted all the
        // same.
        default:
            break;
    }
}

void UserManager::DebugZeroPlayTimes() {
    UserData* user = ActiveOrWarn("DebugZeroPlayTimes");
    if (!user) return;
    user->tobbleTimeSpent = 0;
    user->quennaTimeSpent = 0;
    user->ferrickTimeSpent = 0;
    using K = Constants::KNACK_CATEGORIES;
    // The listed skills are set to 0 rather than erased, so each has an entry afterwards even if
    // it was never played.
    for (K k : {K::LETTER_FORM, K::LETTER_RECOG, K::READING, K::NUMBER_RECOG, K::COUNTING, K::PATTERNS,
                K::MATH, K::ORDERING, K::SPATIAL_LOGIC, K::CLASSIFICATION, K::SHAPES, K::EXEC_FUNCTION})
        user->knackTimeSpent[static_cast<int32_t>(k)] = 0;
}

// ---- stickers

void UserManager::AwardSticker(const std::string& stickerID) {
    UserData* user = ActiveOrWarn("AwardSticker");
    if (!user) return;
    user->lastStickerAwarded.sID = stickerID;
    // A sticker the player does not own yet starts at 0 and becomes 1; a repeated award raises the
    // count.
    SaturatingAdd(user->stickerStash[stickerID], 1);
    Save();
}

void UserManager::ConsumeSticker(const std::string& stickerID) {
    UserData* user = ActiveOrWarn("ConsumeSticker");
    if (!user) return;
    auto entry = user->stickerStash.find(stickerID);
    if (entry != user->stickerStash.end()) {
        // The entry goes when its count runs out, so a used-up sticker does not linger in the
        // stash with 0: 2 becomes 1, then the entry is erased.
        if (--entry->second <= 0) user->stickerStash.erase(entry);
    }
    Save();
}

// Returns the live stash, so a change made through the reference alters the player's record but is
// not saved by itself. With no active player the caller gets a spare map, emptied at each such
// call, and whatever is written there is lost.
std::map<std::string, int32_t>& UserManager::GetStickerStash() {
    UserData* user = ActiveOrWarn("GetStickerStash");
    if (user) return user->stickerStash;
    unstoredStash.clear();
    return unstoredStash;
}

void UserManager::AddStickerPage(int numPages) {
    UserData* user = ActiveOrWarn("AddStickerPage");
    if (!user) return;
    // The argument serves as the page's key, not as a number of pages to add. A page that already
    // exists keeps its stickers.
    user->stickers.try_emplace(numPages);
}

// Counts the pages present, not the highest page number: pages 1 and 5 give 2.
int UserManager::GetStickerPageCount() const {
    return activeUser ? static_cast<int>(activeUser->stickers.size()) : 0;
}

// An unknown page is not created; the caller gets a spare list, emptied each time. A reference to
// a real page survives the adding of other pages, since a map does not move its values, but
// pointers to single stickers may not survive a change to that page's list.
std::vector<StickerData>& UserManager::GetStickerPage(int stickerPage) {
    if (activeUser) {
        auto page = activeUser->stickers.find(stickerPage);
        if (page != activeUser->stickers.end()) return page->second;
    }
    unstoredPage.clear();
    return unstoredPage;
}

int UserManager::GetStickerNum() const { return activeUser ? activeUser->stickersPlaced : 0; }

// Opens the following page before this one is full. With 12 a page the limit is 7.9992, so 7
// stickers add nothing and the 8th adds page + 1. An existing next page is left as it is. Saving
// is up to the caller.
void UserManager::GrowPagesAfter(UserData& user, int page) {
    GameManager* hub = platform::FindObjectOfType<GameManager>(true);
    const int perPage = hub ? hub->maxStickersPerPage : kDefaultStickersPerPage;
    auto found = user.stickers.find(page);
    if (found == user.stickers.end()) return;
    if (static_cast<double>(found->second.size()) >= perPage * kPageGrowthShare)
        user.stickers.try_emplace(page + 1);
}

int UserManager::AddSticker(const std::string& stickerID, platform::Vector2 stickerPosition, int stickerPage,
                            int order) {
    UserData* user = ActiveOrWarn("AddSticker");
    if (!user) return -1;
    // The counter rises before the sticker is built, because its new value is the sticker's serial
    // number; the first sticker in an empty book gets 1.
    SaturatingAdd(user->stickersPlaced, 1);
    // Creates the page if it is missing.
    std::vector<StickerData>& page = user->stickers[stickerPage];
    page.emplace_back(stickerPosition, stickerID, user->stickersPlaced, order, stickerPage);
    const int index = static_cast<int>(page.size()) - 1;
    // A copy, so later changes to the page's list do not alter it.
    user->lastStickerMoved = page.back();
    // Done before the save, so that a newly opened page is written along with the sticker that
    // caused it.
    GrowPagesAfter(*user, stickerPage);
    Save();
    return index;
}

// The sticker is found by serial number because list positions shift when an earlier one is
// erased. stickersPlaced is not lowered, so a removal does not free a number for reuse.
void UserManager::RemoveStickerFromPage(int page, int stickerNum) {
    UserData* user = ActiveOrWarn("RemoveStickerFromPage");
    if (!user) return;
    auto found = user->stickers.find(page);
    if (found != user->stickers.end()) {
        auto& list = found->second;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const StickerData& s) { return s.sNum == stickerNum; });
        if (it != list.end()) list.erase(it);
    }
    Save();
}

void UserManager::UpdateSticker(int stickerPage, int currentPage, int /*stickerInd*/,
                                const std::string& stickerID, int stickerNum, platform::Vector2 newPos,
                                int stickOrder) {
    UserData* user = ActiveOrWarn("UpdateSticker");
    if (!user) return;
    // The highest order on the target page, read before anything moves; it stays 0 for a missing
    // or empty page. stickerPage is the target and currentPage the page the sticker comes from.
    int top = 0;
    if (auto target = user->stickers.find(stickerPage);
        target != user->stickers.end() && !target->second.empty()) {
        top = std::max_element(target->second.begin(), target->second.end(),
                               [](const StickerData& a, const StickerData& b) { return a.ord < b.ord; })
                  ->ord;
    }
    auto byNumber = [stickerNum](const StickerData& s) { return s.sNum == stickerNum; };
    if (stickerPage != currentPage) {
        // Only a sticker taken off its old page may land on the new one, or it would be there twice.
        bool removed = false;
        if (auto from = user->stickers.find(currentPage); from != user->stickers.end()) {
            auto it = std::find_if(from->second.begin(), from->second.end(), byNumber);
            if (it != from->second.end()) {
                from->second.erase(it);
                removed = true;
            }
        }
        if (!removed) {
            platform::Log::Warning("UpdateSticker: sticker " + std::to_string(stickerNum) +
                                   " is not on page " + std::to_string(currentPage) + "; nothing moved");
            // Leaves before the target page is created or the book is saved.
            return;
        }
        std::vector<StickerData>& to = user->stickers[stickerPage];
        // The sticker arrives above all others: a page with orders 1, 2 and 5 gives it 6, an empty
        // page gives it 1.
        to.emplace_back(newPos, stickerID, stickerNum, top + 1, stickerPage);
        user->lastStickerMoved = to.back();
    } else if (auto here = user->stickers.find(currentPage); here != user->stickers.end()) {
        auto& list = here->second;
        auto moved = std::find_if(list.begin(), list.end(), byNumber);
        if (moved != list.end()) {
            moved->sPP = newPos;
            // The stickers above it each move down one place and the moved one goes on top.
            for (StickerData& s : list)
                if (s.ord >= stickOrder) --s.ord;
            // top was read before the loop lowered the orders. With orders 1, 2, 3, 4 and the
            // second sticker moved (stickOrder 2), the loop gives 1, 1, 2, 3 and this line makes
            // it 1, 4, 2, 3, so the orders stay distinct.
            moved->ord = top;
            // Copied last, so that it holds both the new position and the new order.
            user->lastStickerMoved = *moved;
        }
    }
    GrowPagesAfter(*user, stickerPage);
    Save();
}

// Removes the pages themselves as well, so GetStickerPageCount gives 0 until a page is added
// again. Serial numbers can restart at 1 because no placed sticker is left to share one.
void UserManager::EmptyStickerBook() {
    UserData* user = ActiveOrWarn("EmptyStickerBook");
    if (!user) return;
    user->stickers.clear();
    user->stickerStash.clear();
    user->stickersPlaced = 0;
    Save();
}

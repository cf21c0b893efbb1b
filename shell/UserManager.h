#pragma once
// The players and the active player: the only place where a player record is created, found,
// changed or removed (knack scores aside). Every change the save file holds is saved at once,
// except topic plays and new empty sticker pages, which go with the next save.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/Singleton.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "shell/PlayerNameRule.h"
#include "shell/UserData.h"

class UserManager : public Singleton<UserManager> {
public:
    using ButtonList = std::vector<platform::Ref<platform::GameObject>>;

    static constexpr size_t kMaxNameLength = kMaxPlayerNameLength;

    // One of savedUsers, or none before a player is chosen.
    std::shared_ptr<UserData> activeUser;
    // Every player, in the order they were added.
    std::vector<std::shared_ptr<UserData>> savedUsers;

    // ---- players
    // Keeps letters, digits, blank, ' _ -; "Player" when nothing is left; at most 15 characters; then a
    // number is appended while another player has the name. `renaming` (may be null) is the record
    // being renamed: its own name does not count as taken.
    std::string GetValidUsername(const std::string& userName, const UserData* renaming = nullptr) const;
    // The name rule without the uniqueness step: only the allowed characters, at most kMaxNameLength,
    // "Player" when nothing is left.
    static std::string ApplyNameRule(const std::string& userName);
    bool UserExists(const std::string& userName) const;
    bool HasUsers() const;
    // One button per player from `buttonTemplate` under `buttonsParent`, newest first in `children`;
    // only the newest is shown.
    void AddPlayerButtons(const std::string& buttonTemplate, platform::Transform* buttonsParent,
                          ButtonList& children);
    // Adds a player with its button (put first and shown alone) and saves.
    void AddUser(const std::string& uName, const std::string& uIcon, const std::string& buttonTemplate,
                 platform::Transform* buttonsParent, ButtonList& children);
    // Appends a record with this name as given and no icon, and saves; the name rule is the caller's.
    std::shared_ptr<UserData> AddUserStub(const std::string& uName);
    void LoadUser(const std::string& uName, const std::string& uIcon = "");
    // Removes the active player and saves; no player is active afterwards.
    void DeleteActiveUser();
    bool IsFirstCategoryPlay(Constants::GAME_CATEGORIES category) const;
    void UpdateCategoryStat(Constants::GAME_CATEGORIES category);
    // Adds a game's seconds to both skills and to the topic's character; does not save.
    void UpdatePlayTimes(Constants::GAME_CATEGORIES activeMonkeyCategory,
                         Constants::KNACK_CATEGORIES activeKnack, Constants::KNACK_CATEGORIES secondaryKnack,
                         int timePlayed);
    void DebugZeroPlayTimes();

    // ---- stickers of the active player
    void AwardSticker(const std::string& stickerID);
    void ConsumeSticker(const std::string& stickerID);
    // The live stash (an empty one that is not kept when no player is active).
    std::map<std::string, int32_t>& GetStickerStash();
    void AddStickerPage(int numPages);
    int GetStickerPageCount() const;
    // The page's live list; for a page that does not exist, an empty list that is not kept.
    std::vector<StickerData>& GetStickerPage(int stickerPage);
    int GetStickerNum() const;
    // Places a new sticker and saves; returns its index in the page's list (-1 without a player).
    int AddSticker(const std::string& stickerID, platform::Vector2 stickerPosition, int stickerPage,
                   int order);
    void RemoveStickerFromPage(int page, int stickerNum);
    // Moves a placed sticker (found by its number) to `stickerPage` and on top there, and saves.
    // `stickOrder` is the sticker's stacking order before the move.
    void UpdateSticker(int stickerPage, int currentPage, int stickerInd, const std::string& stickerID,
                       int stickerNum, platform::Vector2 newPos, int stickOrder);
    void EmptyStickerBook();

protected:
    // Kept across scene changes like every manager; the player list starts empty.
    void Awake() override;

private:
    // The active player, or null with a warning naming the operation.
    UserData* ActiveOrWarn(const char* operation) const;
    // Adds the next page ahead of need once this one is two thirds full.
    void GrowPagesAfter(UserData& user, int page);
    void Save();
    platform::GameObject* NewButton(const std::string& buttonTemplate, platform::Transform* buttonsParent,
                                    const UserData& record, int index);
    void MakeButton(const std::string& buttonTemplate, platform::Transform* buttonsParent,
                    ButtonList& children, const std::shared_ptr<UserData>& record, int index);

    std::vector<StickerData> unstoredPage;
    std::map<std::string, int32_t> unstoredStash;
};

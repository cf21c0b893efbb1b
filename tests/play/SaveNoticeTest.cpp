// The grown-ups see when progress is not being saved: a small notice on the home screen and in the
// grown-ups area, there while saves fail and gone once one lands.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Text.h"
#include "shell/SaveNotice.h"
#include "shell/UserManager.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::PlayHarness;

// What the notice of the scene on screen says; empty when it is hidden or missing.
std::string NoticeShown() {
    SaveNotice* notice = PlayHarness::Find<SaveNotice>();
    if (!notice || !notice->box || !notice->box->activeInHierarchy() || !notice->line) return {};
    return notice->line->text;
}

TEST(SaveNoticeTest, HomeAndGrownUpsAreaShowWhyProgressIsNotSaved) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    {
        // Another copy of the game holds the data folder.
        PlayHarness play;
        const std::string lockFile = play.engine().dataDir() + "/data-folder.lock";
        const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        ASSERT_TRUE(play.Boot());
        play.Advance(0.5f);
        const std::string said =
            "Progress is not being saved: another copy of the game is using its data folder";
        EXPECT_EQ(NoticeShown(), said);
        EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/save_notice_home.png"));
        ASSERT_TRUE(platform::SceneManager::LoadScene("SceneSettings"));
        play.Advance(1.0f);
        EXPECT_EQ(NoticeShown(), said);
        EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/save_notice_grownups.png"));
        ::close(other);
    }
    // A full disk: the notice comes with the failed save and goes with the next one that lands.
    PlayHarness play;
    ASSERT_TRUE(play.Boot());
    play.Advance(0.5f);
    EXPECT_EQ(NoticeShown(), "");
    UserManager* users = UserManager::instance();
    ASSERT_NE(users, nullptr);
    platform::Storage::FailWritesWith(ENOSPC);
    users->AddUserStub("Ada");
    platform::SaveWriter::Main().Flush();
    platform::Storage::FailWritesWith(0);
    play.Advance(0.2f);
    EXPECT_EQ(NoticeShown(), "Progress is not being saved: the disk is full");
    users->AddUserStub("Bo");
    platform::SaveWriter::Main().Flush();
    play.Advance(0.2f);
    EXPECT_EQ(NoticeShown(), "");
}

}  // namespace

// The store's messages on screen: each shows once, one after the other, for four seconds of
// real time, paused or not.

#include "engine/prefs/prefs.h"
#include "game/ui/StoreNotice.h"
#include "tests/game/screen_fixture.h"

namespace {

class StoreNoticeTest : public ScreenTest {
  protected:
    void SetUp() override {
        openRuntime({});
        eng::Prefs::resetNotices();
    }
    void TearDown() override {
        eng::Prefs::resetNotices();
        rt.reset();
    }
    void startNotice() {
        buildScreen("StoreNotice");
        rt->frame(kDt);
    }
    // The message up now, or empty.
    std::string shown() const { return shownText("Banner/Text"); }
};

// Raised before the first scene (no data folder at start) and during play (a failed write).
TEST_F(StoreNoticeTest, EachMessageShowsOnceForFourSeconds) {
    using Notice = eng::Prefs::Notice;
    eng::Prefs::raiseNotice(Notice::NotKept);
    startNotice();
    EXPECT_EQ(shown(), eng::Prefs::noticeText(Notice::NotKept));
    eng::Prefs::raiseNotice(Notice::CannotSave);
    eng::Prefs::raiseNotice(Notice::CannotSave);
    rt->clock().setTimeScale(0);
    runFor(3.9);
    EXPECT_EQ(shown(), eng::Prefs::noticeText(Notice::NotKept));
    runFor(0.2);
    EXPECT_EQ(shown(), eng::Prefs::noticeText(Notice::CannotSave));
    runFor(4.1);
    EXPECT_EQ(shown(), "");
    eng::Prefs::raiseNotice(Notice::CannotSave);
    eng::Prefs::raiseNotice(Notice::NotKept);
    runFor(1);
    EXPECT_EQ(shown(), "") << "told once per run";
}

TEST_F(StoreNoticeTest, NothingToTellShowsNothing) {
    startNotice();
    runFor(1);
    EXPECT_EQ(shown(), "");
}

}  // namespace

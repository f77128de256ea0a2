#include "game/ui/StoreNotice.h"
#include "tests/game/ui/ingame_fixture.h"

namespace {

class StoreNoticeTest : public InGameTest {
  protected:
    void SetUp() override {
        InGameTest::SetUp();
        eng::Prefs::resetNotices();
    }
    void TearDown() override {
        eng::Prefs::resetNotices();
        InGameTest::TearDown();
    }
    eng::SceneObject* startNotice() {
        std::string error;
        eng::SceneObject* proto = eng::Recipes::prototype("StoreNotice", &error);
        EXPECT_TRUE(proto) << error;
        eng::SceneObject* o = rt->instantiate(*proto);
        rt->frame(kDt);
        return o;
    }
    // The message up now, or empty.
    static std::string shown(eng::SceneObject* notice) {
        eng::SceneObject* banner = notice->find("Banner");
        return banner->activeInHierarchy() ? banner->find("Text")->get<eng::UiText>()->text : "";
    }
};

// Raised before the first scene (no data folder at start) and during play (a failed write):
// each shows once, one after the other, for four seconds of real time, paused or not.
TEST_F(StoreNoticeTest, EachMessageShowsOnceForFourSeconds) {
    using Notice = eng::Prefs::Notice;
    eng::Prefs::raiseNotice(Notice::NotKept);
    eng::SceneObject* notice = startNotice();
    EXPECT_EQ(shown(notice), eng::Prefs::noticeText(Notice::NotKept));
    eng::Prefs::raiseNotice(Notice::CannotSave);
    eng::Prefs::raiseNotice(Notice::CannotSave);
    rt->clock().setTimeScale(0);
    runFor(3.9);
    EXPECT_EQ(shown(notice), eng::Prefs::noticeText(Notice::NotKept));
    runFor(0.2);
    EXPECT_EQ(shown(notice), eng::Prefs::noticeText(Notice::CannotSave));
    runFor(4.1);
    EXPECT_EQ(shown(notice), "");
    eng::Prefs::raiseNotice(Notice::CannotSave);
    eng::Prefs::raiseNotice(Notice::NotKept);
    runFor(1);
    EXPECT_EQ(shown(notice), "") << "told once per run";
}

TEST_F(StoreNoticeTest, NothingToTellShowsNothing) {
    eng::SceneObject* notice = startNotice();
    runFor(1);
    EXPECT_EQ(shown(notice), "");
}

}  // namespace

// The live-reload strip: each notice of the reloader shows for four seconds of real time, in
// the colour of what happened, cut to one line; the scene a reload builds shows it on.

#include "engine/levels/level_reloader.h"
#include "game/ui/ReloadNotice.h"
#include "tests/game/ui/ingame_fixture.h"

namespace {

class ReloadNoticeTest : public InGameTest {
  protected:
    eng::SceneObject* startNotice() {
        std::string error;
        eng::SceneObject* proto = eng::Recipes::prototype("ReloadNotice", &error);
        EXPECT_TRUE(proto) << error;
        eng::SceneObject* o = rt->instantiate(*proto);
        rt->frame(kDt);
        return o;
    }
    static std::string shown(eng::SceneObject* notice) {
        eng::SceneObject* banner = notice->find("Banner");
        return banner->activeInHierarchy() ? banner->find("Text")->get<eng::UiText>()->text : "";
    }
    static eng::Color colour(eng::SceneObject* notice) {
        return notice->find("Banner/Text")->get<eng::UiText>()->color;
    }
};

TEST_F(ReloadNoticeTest, EachNoticeShowsForFourSecondsAndOutlivesTheReload) {
    eng::SceneObject* notice = startNotice();
    EXPECT_EQ(shown(notice), "") << "no reloader: live reload is off";

    auto* reloader = rt->ownSystem<eng::LevelReloader>();
    rt->frame(kDt);
    EXPECT_EQ(shown(notice), "") << "nothing reloaded yet";

    reloader->announce("Reloaded GameManager_2_3.tmj", false);
    rt->frame(kDt);
    EXPECT_EQ(shown(notice), "Reloaded GameManager_2_3.tmj");
    const eng::Color reloaded = colour(notice);

    // The reload builds a new scene: its strip picks the notice up for the time left.
    rt->clock().setTimeScale(0);
    runFor(2);
    eng::SceneObject* next = startNotice();
    EXPECT_EQ(shown(next), "Reloaded GameManager_2_3.tmj");
    runFor(2.1);
    EXPECT_EQ(shown(next), "");

    const std::string fault =
        "Not reloaded: GameManager_2_3.tmj: object 6 'Diamond': GemBehaviour.m_GemType: unknown "
        "value \"DIAMOND\" (property m_GemType, Tiled type string)";
    reloader->announce(fault, true);
    rt->frame(kDt);
    EXPECT_EQ(shown(next), ReloadNotice::clipped(fault));
    EXPECT_EQ(shown(next).size(), ReloadNotice::kMaxChars);
    EXPECT_EQ(shown(next).substr(shown(next).size() - 3), "...");
    EXPECT_NE(colour(next), reloaded) << "a refused save looks different";
}

}  // namespace

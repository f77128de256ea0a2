// The live-reload strip: each notice of the reloader shows for four seconds of real time, in
// the colour of what happened, cut to one line; the scene a reload builds shows it on.

#include "engine/levels/level_reloader.h"
#include "game/ui/ReloadNotice.h"
#include "tests/game/screen_fixture.h"

namespace {

class ReloadNoticeTest : public ScreenTest {
  protected:
    void SetUp() override { openRuntime({}); }
    void TearDown() override { rt.reset(); }

    // A strip of a newly built scene, after its first frame.
    void startNotice() {
        buildScreen("ReloadNotice");
        rt->frame(kDt);
    }
    std::string shown() const { return shownText("Banner/Text"); }
    eng::Color colour() const { return find("Banner/Text")->get<eng::UiText>()->color; }
};

TEST_F(ReloadNoticeTest, EachNoticeShowsForFourSecondsAndOutlivesTheReload) {
    startNotice();
    EXPECT_EQ(shown(), "") << "no reloader: live reload is off";

    auto* reloader = rt->ownSystem<eng::LevelReloader>();
    rt->frame(kDt);
    EXPECT_EQ(shown(), "") << "nothing reloaded yet";

    reloader->announce("Reloaded GameManager_2_3.tmj", false);
    rt->frame(kDt);
    EXPECT_EQ(shown(), "Reloaded GameManager_2_3.tmj");
    const eng::Color reloaded = colour();

    // The reload builds a new scene: its strip picks the notice up for the time left.
    rt->clock().setTimeScale(0);
    runFor(2);
    startNotice();
    EXPECT_EQ(shown(), "Reloaded GameManager_2_3.tmj");
    runFor(2.1);
    EXPECT_EQ(shown(), "");

    const std::string fault =
        "Not reloaded: GameManager_2_3.tmj: object 6 'Diamond': GemBehaviour.m_GemType: unknown "
        "value \"DIAMOND\" (property m_GemType, Tiled type string)";
    reloader->announce(fault, true);
    rt->frame(kDt);
    EXPECT_EQ(shown(), ReloadNotice::clipped(fault));
    EXPECT_EQ(shown().size(), ReloadNotice::kMaxChars);
    EXPECT_EQ(shown().substr(shown().size() - 3), "...");
    EXPECT_NE(colour(), reloaded) << "a refused save looks different";
}

}  // namespace

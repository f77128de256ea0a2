#include "game/camera/CameraPanAndZoom.h"
#include "game/menus/ButtonMap.h"
#include "game/menus/DiaLog.h"
#include "game/menus/GUIMapScence.h"
#include "game/menus/PetController.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

std::string button(int level) {
    return "LevelButtons/ButtonLevel" + std::to_string(level);
}

class LevelMapTest : public MenuTest {
  protected:
    eng::SceneObject& camera() { return *find("Main Camera"); }
    std::string shopPet(int i, const char* part) {
        return text("MapHud/ShopPanel/Pet" + std::to_string(i) + "/" + part);
    }
};

struct UnlockCase {
    int unlocked;
    float cameraX;  // over the world of the newest level
};

class LevelMapUnlock : public LevelMapTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelMapUnlock, ButtonsUpToTheNewestLevelPlayTheNewestIsMarked) {
    const UnlockCase c = GetParam();
    eng::Prefs::current().setInt("UNBLOCK_LEVEL_", c.unlocked);
    start("MapScreen");
    for (int level = 1; level <= 32; ++level) {
        SCOPED_TRACE(level);
        const bool open = level <= c.unlocked;
        EXPECT_EQ(clickable(button(level)), open);
        EXPECT_EQ(active(button(level) + "/Marker"), level == c.unlocked);
        EXPECT_EQ(active(button(level) + "/Lock"), !open);
        EXPECT_EQ(text(button(level) + "/Caption"), open ? ButtonMap::GetTextLevel(level) : "");
    }
    EXPECT_FLOAT_EQ(camera().position().x, c.cameraX);
}

INSTANTIATE_TEST_SUITE_P(Map, LevelMapUnlock,
                         ::testing::Values(UnlockCase{1, 0}, UnlockCase{4, 0}, UnlockCase{5, 16},
                                           UnlockCase{8, 16}, UnlockCase{32, 112}));

TEST_F(LevelMapTest, LevelLabelsNameWorldAndLevel) {
    for (auto [level, label] : std::vector<std::pair<int, std::string>>{
             {1, "1-1"}, {4, "1-4"}, {5, "2-1"}, {8, "2-4"}, {9, "3-1"}, {32, "8-4"}})
        EXPECT_EQ(ButtonMap::GetTextLevel(level), label);
}

TEST_F(LevelMapTest, ALevelWithoutContentIsNeverOffered) {
    LevelManager::setLevelExistsCheck([](int level) { return level <= 2; });
    eng::Prefs::current().setInt("UNBLOCK_LEVEL_", 3);
    start("MapScreen");
    EXPECT_TRUE(clickable(button(2)));
    EXPECT_FALSE(clickable(button(3)));
    EXPECT_TRUE(active(button(3) + "/Lock"));
}

TEST_F(LevelMapTest, ATapStartsTheLevelADragEndingOnAButtonDoesNot) {
    eng::Prefs::current().setInt("UNBLOCK_LEVEL_", 2);
    start("MapScreen");
    const eng::Vec2 second = centerOf(button(2));
    // A drag that carries the map more than 0.6 units and is released over a button.
    drag(second + eng::Vec2{-200, 0}, second, 8);
    runFor(1.2);
    EXPECT_TRUE(loaded.empty()) << "a drag is not a press";
    EXPECT_TRUE(CameraPanAndZoom::instance->isMove);

    tap(centerOf(button(2)));
    EXPECT_FALSE(CameraPanAndZoom::instance->isMove);
    EXPECT_EQ(LevelManager::m_level, 2);
    EXPECT_EQ(LevelManager::m_levelText, "1-2");
    runFor(1.2);
    EXPECT_EQ(loaded, std::vector<std::string>{"GamePlay"});
}

TEST_F(LevelMapTest, TheCameraStaysInsideTheMapAndZoomsBetweenItsLimits) {
    start("MapScreen");
    CameraPanAndZoom& cam = *CameraPanAndZoom::instance;
    eng::OrthoCamera& view = *camera().get<eng::OrthoCamera>();
    // Dragging the map to the right shows what lies left of world 1: stopped at the bound.
    drag({400, 500}, {1800, 500}, 10);
    EXPECT_FLOAT_EQ(camera().position().x, cam.minBound().x);
    drag({1800, 500}, {100, 900}, 10);
    EXPECT_LE(camera().position().y, cam.maxBound().y + 1e-4f);
    EXPECT_GE(camera().position().y, cam.minBound().y - 1e-4f);

    eng::Input& in = eng::Input::get();
    for (int i = 0; i < 10; ++i) {
        in.wheel(1);  // forward: closer
        frame();
    }
    EXPECT_FLOAT_EQ(view.size, cam.zoomOutMin);
    for (int i = 0; i < 10; ++i) {
        in.wheel(-1);
        frame();
    }
    EXPECT_FLOAT_EQ(view.size, cam.zoomOutMax);
}

TEST_F(LevelMapTest, ButtonsStayOnTheirIslandWhileTheMapMoves) {
    start("MapScreen");
    const eng::Vec2 before = centerOf(button(2));
    drag({900, 500}, {700, 500}, 4);
    const eng::Vec2 after = centerOf(button(2));
    EXPECT_NEAR(after.x - before.x, -200, 1.f);
    EXPECT_NEAR(after.y, before.y, 1.f);
}

TEST_F(LevelMapTest, ThePetShopSellsChoosesAndPutsAwayPets) {
    eng::Prefs::current().setInt("Coin_", 700);
    start("MapScreen");
    ASSERT_TRUE(eng::ui::clickByName("ButtonShop"));
    frame();
    EXPECT_TRUE(active("MapHud/ShopPanel"));
    EXPECT_EQ(text("MapHud/ShopPanel/CoinShop/TextCoinShop"), "700");

    GUIMapScence& map = *GUIMapScence::instance;
    ScoreControl& score = ScoreControl::values();
    PetController& pet = *map.m_PetControler;

    map.ButtonIndex(2);  // buys and chooses at once
    EXPECT_EQ(score.m_Coin.Get(), 200);
    EXPECT_EQ(eng::Prefs::current().getInt("Coin_"), 200) << "saved at once";
    EXPECT_EQ(score.m_BuyPetAray.Get(1), 1);
    EXPECT_EQ(score.m_CurentPet.Get(), 2);
    EXPECT_EQ(shopPet(2, "ButtonBuy2/Label"), "DONT USE");
    EXPECT_EQ(shopPet(2, "Price"), "");
    EXPECT_EQ(shopPet(1, "ButtonBuy1/Label"), "DONT USE") << "not owned";
    EXPECT_EQ(shopPet(1, "Price"), "500");
    EXPECT_EQ(pet.m_Type, 2);
    EXPECT_EQ(pet.imagePet->frame, "pet_2/0");
    EXPECT_EQ(text("MapHud/CoinInfo/TextCoinMap"), "200");

    map.ButtonIndex(2);  // the chosen pet is put away
    EXPECT_EQ(score.m_CurentPet.Get(), 0);
    EXPECT_EQ(shopPet(2, "ButtonBuy2/Label"), "USE");
    EXPECT_EQ(pet.imagePet->color.a, 0.f);

    map.ButtonIndex(3);  // 200 coins: refused with the message, nothing changes
    EXPECT_EQ(score.m_Coin.Get(), 200);
    EXPECT_EQ(score.m_BuyPetAray.Get(2), 0);
    EXPECT_TRUE(active("MapHud/DialogPanel"));
    EXPECT_EQ(text("MapHud/DialogPanel/Text"), "DO NOT ENOUGHT COIN TO BUY THIS ITEM");
    runFor(2.1);
    EXPECT_FALSE(active("MapHud/DialogPanel"));

    pressBack();  // closes the shop first
    EXPECT_FALSE(active("MapHud/ShopPanel"));
    EXPECT_TRUE(loaded.empty());
}

TEST_F(LevelMapTest, TheMapReadsTheStoreWhenItOpensAndShowsTheStoredCoins) {
    start("MapScreen");
    rt.reset();
    // A level won meanwhile wrote the store directly.
    eng::Prefs::current().setInt("UNBLOCK_LEVEL_", 2);
    eng::Prefs::current().setInt("Coin_", 41);
    rt = std::make_unique<eng::Runtime>();
    start("MapScreen");
    EXPECT_TRUE(clickable(button(2)));
    EXPECT_EQ(text("MapHud/CoinInfo/TextCoinMap"), "41");
}

TEST_F(LevelMapTest, TheMessagePanelKeepsTheLatestMessageForItsOwnTime) {
    start("MapScreen");
    DiaLog& dialog = *DiaLog::instance;
    dialog.SetAcTiveDiaLog(true, "first", 4);
    runFor(3);
    dialog.SetAcTiveDiaLog(true, "second", 2);
    runFor(1.9);
    EXPECT_TRUE(dialog.showing());
    EXPECT_EQ(text("MapHud/DialogPanel/Text"), "second");
    runFor(0.2);
    EXPECT_FALSE(dialog.showing());
    dialog.SetAcTiveDiaLog(true, "third", 5);
    dialog.SetAcTiveDiaLog(false, "", 0);
    EXPECT_FALSE(dialog.showing());
}

TEST_F(LevelMapTest, BackLeavesForTheMainMenu) {
    start("MapScreen");
    pressBack();
    runFor(1.2);
    EXPECT_EQ(loaded, std::vector<std::string>{"MainMenu"});
}

}  // namespace

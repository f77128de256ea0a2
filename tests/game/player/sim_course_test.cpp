// The hero course as a player meets it: the simulator runs the play scene with the course map
// as its level and the course's input file, and the state dump shows what happened.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(LEAPLING_SOURCE_DIR) / "tests/game/player/fixtures";

// The caller can tell the outcomes apart: null means the simulator was not built and the test
// skips, while an empty object (the run failed) or a discarded value (the dump is not JSON) has no
// "objects" and fails the test.
nlohmann::json runCourse(int frames) {
    const fs::path sim = fs::path(LEAPLING_BINARY_DIR) / "leapling-sim";
    if (!fs::exists(sim)) return nullptr;
    // The process id keeps test processes running at the same time from overwriting each other's
    // dump.
    const fs::path dump =
        fs::temp_directory_path() / ("leapling-hero-course-" + std::to_string(getpid()) + ".json");
    // The dummy SDL drivers let the run work without a display or sound device.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + sim.string() +
                                "' --map '" + (kFixtures / "hero_course.tmj").string() +
                                "' --input '" + (kFixtures / "run_and_jump.txt").string() +
                                "' --frames " + std::to_string(frames) +
                                " --screen 1920x1080 --quiet --dump '" + dump.string() + "'";
    if (std::system(command.c_str()) != 0) return nlohmann::json::object();
    std::ifstream in(dump);
    // With exceptions off, a broken dump yields a discarded value instead of throwing, so the
    // temporary file is still removed.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    fs::remove(dump);
    return j;
}

// Gives the first match or null. The pointer leads into the dump, which must outlive it, and
// "objects" must exist because indexing a const object by a missing key is undefined.
const nlohmann::json* component(const nlohmann::json& dump, const std::string& cls) {
    for (const auto& o : dump["objects"])
        if (o.contains("components") && o["components"].contains(cls)) return &o["components"][cls];
    return nullptr;
}
const nlohmann::json* objectWith(const nlohmann::json& dump, const std::string& cls) {
    for (const auto& o : dump["objects"])
        if (o.contains("components") && o["components"].contains(cls)) return &o;
    return nullptr;
}
int played(const nlohmann::json& dump, const std::string& clip) {
    int n = 0;
    // The object check comes first because value() throws on anything else; each match then adds
    // 1.
    for (const auto& s : dump["sounds"]) n += s.is_object() && s.value("clip", "") == clip;
    return n;
}

TEST(SimCourse, TheHeroHopsTheStepAndStompsTheWalkerTwice) {
    const nlohmann::json dump = runCourse(240);
    if (dump.is_null()) GTEST_SKIP() << "no simulator in this build";
    ASSERT_TRUE(dump.contains("objects"));

    const nlohmann::json* hero = component(dump, "PlayerMovement");
    const nlohmann::json* walker = component(dump, "EnemyCommond");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(walker, nullptr);
    EXPECT_FALSE((*hero)["isDie"].get<bool>());
    EXPECT_FALSE((*hero)["isHurtSplash"].get<bool>());
    EXPECT_EQ((*walker)["currentHealth"].get<float>(), 1.f);
    EXPECT_EQ(played(dump, "_soundJumpHeadEnemy"), 2);
    EXPECT_EQ(played(dump, "_soundJump1"), 2);

    // The camera took the course's bounds area and sits on a whole pixel inside it.
    const nlohmann::json* camObject = objectWith(dump, "CameraControllerScript");
    ASSERT_NE(camObject, nullptr);
    const nlohmann::json& cam = (*camObject)["components"]["CameraControllerScript"];
    EXPECT_TRUE(cam["isFollowing"].get<bool>());
    const float x = (*camObject)["position"][0].get<float>();
    const float size = (*camObject)["components"]["OrthoCamera"]["size"].get<float>();
    // The orthographic size is half the view height, so 1080 pixels span 2 * size units: a size of
    // 5 gives 108 pixels per unit.
    const float ppu = 1080.f / (2 * size);
    EXPECT_NEAR(x * ppu, std::nearbyint(x * ppu), 1e-2);
    // Half the view width is size * 1920 / 1080, about 8.89 for a size of 5, so a smaller x would
    // show space left of zero.
    EXPECT_GE(x, size * 1920 / 1080 - 1e-3);
}

}  // namespace

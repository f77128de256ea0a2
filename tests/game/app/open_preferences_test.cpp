#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/app/game_boot.h"
#include "tests/support/fresh_engine.h"

namespace {

// Keeps an environment variable unset for the test's length.
class Unset {
  public:
    explicit Unset(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        unsetenv(name);
    }
    ~Unset() {
        if (old_) setenv(name_, old_->c_str(), 1);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Without HOME or XDG_DATA_HOME there is no per-user data folder.
class OpenPreferences : public FreshEngine {};

TEST_F(OpenPreferences, WithoutADataFolderTheLogAndTheScreenSayProgressIsLost) {
    {
        Unset home("HOME"), data("XDG_DATA_HOME");
        game::openPreferences("");
    }
    EXPECT_TRUE(eng::Prefs::current().inMemoryOnly());
    EXPECT_TRUE(eng::Log::contains("Prefs: no usable data folder ("));
    EXPECT_TRUE(eng::Log::contains("lost when the game closes"));
    EXPECT_EQ(eng::Prefs::takeNotice(), eng::Prefs::Notice::NotKept);
    EXPECT_EQ(eng::Prefs::takeNotice(), std::nullopt);

    // Asked for in memory (the simulator): nothing to tell.
    eng::Prefs::resetNotices();
    eng::Log::clear();
    game::openPreferences(":memory:");
    EXPECT_TRUE(eng::Prefs::current().inMemoryOnly());
    EXPECT_EQ(eng::Prefs::takeNotice(), std::nullopt);
    EXPECT_TRUE(eng::Log::lines().empty());
}

}  // namespace

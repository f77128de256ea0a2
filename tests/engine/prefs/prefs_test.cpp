/*
 * Tries Prefs on a real file: typed values, fallbacks, deleting, listing, a killed process, a
 * damaged file and a path that cannot be opened. To check what was really stored, a test lets one
 * store go out of scope and builds a second on the same path, which can know only what the file
 * holds. Trouble shows through inMemoryOnly and the lines in Log, which SetUp clears. The last
 * test turns to the store shared by the process, reached through open, openInMemory and current,
 * and TearDown closes that one after every test.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

class PrefsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests that run in parallel out of each other's
        // folders. Ids can come round again, so a leftover folder of the same name is removed
        // first.
        dir_ = fs::temp_directory_path() /
               ("leapling-prefs-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        // The shared store may still have its file in this folder, so it is closed before the
        // folder goes.
        eng::Prefs::close();
        fs::remove_all(dir_);
    }
    // Opened as binary so the bytes can be compared exactly. A file that cannot be opened reads as
    // an empty string.
    static std::string readAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(PrefsFile, TypedValuesSurviveReopening) {
    const float kInf = std::numeric_limits<float>::infinity();
    // The length is given because the text would otherwise end at its NUL and hold just "a".
    const std::string kWithNul("a\0b", 3);
    struct Case {
        std::string key;
        eng::PrefValue value;
    };
    // Values at the edges of each type. A third and the smallest denormal would not survive a trip
    // through shortened decimal text, and the NUL would cut a string that is stored without its
    // length.
    const Case cases[] = {
        {"zero", int32_t{0}},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"third", 1.f / 3.f},
        {"negInf", -kInf},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"empty", std::string()},
        {"utf8", std::string("h\xc3\xa9llo \xe2\x98\x85")},
        {"nul", kWithNul},
        {"", std::string("the empty key")},
    };
    {
        eng::Prefs store(path_);
        // A store that had fallen back to memory would lose everything at the end of the block, so
        // stop here, where the reason is plain.
        ASSERT_FALSE(store.inMemoryOnly());
        for (const auto& c : cases) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The setter is chosen by the exact type held. The branches that do not match
                    // are dropped at compile time, so an int is not quietly converted and stored
                    // as a float.
                    if constexpr (std::is_same_v<T, int32_t>) store.setInt(c.key, v);
                    if constexpr (std::is_same_v<T, float>) store.setFloat(c.key, v);
                    if constexpr (std::is_same_v<T, std::string>) store.setString(c.key, v);
                },
                c.value);
        }
    }
    eng::Prefs store(path_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>) {
                    // The fallbacks 7, 7.f and "fb" occur nowhere in the table, so a lost entry
                    // cannot pass for a stored one.
                    EXPECT_EQ(store.getInt(c.key, 7), v);
                } else if constexpr (std::is_same_v<T, float>) {
                    EXPECT_EQ(store.getFloat(c.key, 7.f), v);
                } else {
                    EXPECT_EQ(store.getString(c.key, "fb"), v);
                }
            },
            c.value);
    }
    // Creating, filling and reopening a sound file must not log anything.
    EXPECT_TRUE(eng::Log::lines().empty());
}

TEST_F(PrefsFile, NanFloatReadsBackAsNan) {
    eng::Prefs store(path_);
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // NaN is unequal even to itself, so it cannot go through the equality checks of the table
    // test.
    EXPECT_TRUE(std::isnan(store.getFloat("nan", 1.f)));
    EXPECT_TRUE(store.hasKey("nan"));
}

TEST_F(PrefsFile, FallbacksForMissingKeysAndOtherTypes) {
    eng::Prefs store(path_);
    EXPECT_EQ(store.getInt("never", -5), -5);
    EXPECT_EQ(store.getFloat("never", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("never", "none"), "none");
    EXPECT_FALSE(store.hasKey("never"));

    store.setInt("n", 3);
    // A read as another type gives the fallback and does not convert: the stored 3 does not come
    // back as 3.f.
    EXPECT_EQ(store.getFloat("n", 9.f), 9.f);
    EXPECT_EQ(store.getString("n", "x"), "x");
    // Writing another type replaces the entry.
    store.setString("n", "three");
    EXPECT_EQ(store.getInt("n", -1), -1);
    EXPECT_EQ(store.getString("n"), "three");
    // One entry for each key, not one for each key and type.
    EXPECT_EQ(store.entries().size(), 1u);
}

TEST_F(PrefsFile, DeleteOneAndDeleteAll) {
    {
        eng::Prefs store(path_);
        store.setInt("a", 1);
        store.setFloat("b", 2.f);
        store.setString("c", "3");
        store.deleteKey("b");
        // Deleting a key that does not exist must pass without touching the others.
        store.deleteKey("not there");
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_EQ(store.getFloat("b", -1.f), -1.f);
        EXPECT_TRUE(store.hasKey("a"));
    }
    eng::Prefs store(path_);
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_EQ(store.entries().size(), 2u);
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(store.getInt("a", 0), 0);
}

TEST_F(PrefsFile, KeysWithQuotesAndSqlAreJustText) {
    const std::string keys[] = {
        "O'Brien", "say \"hi\"", "'); DROP TABLE prefs; --", "k' OR '1'='1", "?1", "%_*",
    };
    eng::Prefs store(path_);
    // A bystander: a key that was run as a statement or matched as a pattern would remove or
    // change this entry too.
    store.setInt("plain", 99);
    for (size_t i = 0; i < std::size(keys); ++i) store.setInt(keys[i], static_cast<int>(i));
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(store.hasKey(keys[i])) << keys[i];
        EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i)) << keys[i];
    }
    // "k" is what would be left of the fourth key if it were cut at its quote.
    EXPECT_FALSE(store.hasKey("k"));
    EXPECT_EQ(store.getInt("plain"), 99);
    EXPECT_EQ(store.entries().size(), std::size(keys) + 1);
    // Pasted into a condition, this key would be true for every row. The count must drop by
    // exactly one, from 7 to 6.
    store.deleteKey("k' OR '1'='1");
    EXPECT_EQ(store.entries().size(), std::size(keys));
}

TEST_F(PrefsFile, ListingAndJsonCarryTypes) {
    eng::Prefs store(path_);
    store.setString("b", "text");
    store.setInt("a", -4);
    store.setFloat("c", 0.5f);
    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    // Written in the order b, a, c and listed as a, b, c: the listing is sorted by key.
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(std::get<int32_t>(entries[0].value), -4);
    EXPECT_EQ(std::get<std::string>(entries[1].value), "text");
    EXPECT_EQ(std::get<float>(entries[2].value), 0.5f);

    const nlohmann::json json = store.toJson();
    EXPECT_EQ(json, nlohmann::json::parse(R"({"a": -4, "b": "text", "c": 0.5})"));
    // JSON numbers compare by value, so -4 and -4.0 would count as equal above; the kinds are
    // therefore checked separately.
    EXPECT_TRUE(json["a"].is_number_integer());
    EXPECT_TRUE(json["c"].is_number_float());
    // An empty store gives an empty object, not null.
    EXPECT_EQ(eng::Prefs::inMemory()->toJson(), nlohmann::json::object());
}

// The game can be killed at any moment; a value handed to the store must already be safe.
TEST_F(PrefsFile, WriteSurvivesKillRightAfterTheCall) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        eng::Prefs store(path_);
        store.setInt("Coin_", 1234);
        store.setString("name", "after kill");
        // SIGKILL cannot be caught, so no destructor and no closing of the store runs. What the
        // parent finds later must have reached the file before the setters returned.
        kill(getpid(), SIGKILL);
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died by the signal and did not end earlier in some other way, which
    // would leave the case untested.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    eng::Prefs store(path_);
    EXPECT_FALSE(store.inMemoryOnly());
    EXPECT_EQ(store.getInt("Coin_", -1), 1234);
    EXPECT_EQ(store.getString("name"), "after kill");
}

TEST_F(PrefsFile, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    std::string garbage;
    // The bytes follow from their index (11, 48, 85 and so on), so the file is the same on every
    // run and can be compared in full later.
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 37 + 11) & 0xff));
    std::ofstream(path_, std::ios::binary) << garbage;

    {
        eng::Prefs store(path_);
        EXPECT_FALSE(store.inMemoryOnly());
        EXPECT_EQ(store.getInt("Coin_", 5), 5);
        // Read back by a new store below, which shows that the replacement is a working file and
        // not just memory.
        store.setInt("Coin_", 6);
    }
    const std::string aside = path_ + ".damaged";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readAll(aside), garbage);
    EXPECT_TRUE(eng::Log::contains("moved it to " + aside));
    // A store without a name closes at the end of the statement, so the file is free to be
    // overwritten next.
    EXPECT_EQ(eng::Prefs(path_).getInt("Coin_"), 6);

    // A second damaged file never overwrites the first one kept aside.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << "not a database either";
    EXPECT_EQ(eng::Prefs(path_).getInt("Coin_", 5), 5);
    EXPECT_EQ(readAll(aside), garbage);
    // The second damaged file gets a numbered name, as the plain one is taken.
    EXPECT_EQ(readAll(path_ + ".damaged-2"), "not a database either");
}

TEST_F(PrefsFile, UnusablePathFallsBackToMemory) {
    // The parent folder is deliberately not created, and the store is expected to fall back
    // instead of making it.
    const std::string nowhere = (dir_ / "missing-folder" / "prefs.db").string();
    eng::Prefs store(nowhere);
    EXPECT_TRUE(store.inMemoryOnly());
    EXPECT_TRUE(eng::Log::contains("kept in memory"));
    store.setInt("k", 2);
    EXPECT_EQ(store.getInt("k"), 2);
    // With no file behind the store, save only has to return.
    store.save();
}

TEST_F(PrefsFile, SaveKeepsEverythingAndTheFileStaysUsable) {
    {
        eng::Prefs store(path_);
        for (int i = 0; i < 50; ++i) store.setInt("k" + std::to_string(i), i);
        store.save();
        // Written after save, so save must leave the store open for further writes.
        store.setInt("after", 1);
    }
    eng::Prefs store(path_);
    EXPECT_EQ(store.getInt("k49", -1), 49);
    EXPECT_EQ(store.getInt("after", -1), 1);
    EXPECT_TRUE(eng::Log::lines().empty());
}

TEST_F(PrefsFile, CurrentStoreIsProcessWide) {
    // Makes sure no shared store is open, so that current has to supply a fallback and say so in
    // the log.
    eng::Prefs::close();
    eng::Prefs& fallback = eng::Prefs::current();
    EXPECT_TRUE(fallback.inMemoryOnly());
    EXPECT_TRUE(eng::Log::contains("no store was opened"));
    // A second call must give the same fallback; a new one each time would lose whatever was set
    // through the first.
    EXPECT_EQ(&eng::Prefs::current(), &fallback);

    eng::Prefs::open(path_).setInt("x", 8);
    EXPECT_EQ(eng::Prefs::current().path(), path_);
    EXPECT_EQ(eng::Prefs::current().getInt("x"), 8);
    // Reopening the same file gives the stored values back.
    EXPECT_EQ(eng::Prefs::open(path_).getInt("x"), 8);

    eng::Prefs::openInMemory();
    EXPECT_TRUE(eng::Prefs::current().inMemoryOnly());
    // Switching to memory starts empty: the values of the file that was open are not carried over.
    EXPECT_FALSE(eng::Prefs::current().hasKey("x"));
}

}  // namespace

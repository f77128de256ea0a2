#include "engine/debug/state_dump.h"

#include <gtest/gtest.h>

// A log line may hold any bytes (a file name from a broken disk, a truncated save); the dump
// must still be JSON a reader accepts, with the good text kept around the bad bytes.
TEST(StateDump, LogLinesWithInvalidUtf8StillDump) {
    eng::Log::clear();
    const std::string lines[] = {
        "Level: bad \xff byte",      // never valid
        "Level: cut \xe2\x82",       // sequence ends early
        "Level: overlong \xc0\xaf",  // overlong '/'
        "Level: surrogate \xed\xa0\x80", "Level: fine \xe2\x82\xac",
    };
    for (const auto& l : lines) eng::log(l);
    eng::Runtime rt;
    std::string text;
    ASSERT_NO_THROW(text = eng::StateDump::world(rt).dump());
    nlohmann::json back = nlohmann::json::parse(text);
    ASSERT_EQ(back["log"].size(), 5u);
    EXPECT_EQ(back["log"][0], "Level: bad \xef\xbf\xbd byte");
    EXPECT_EQ(back["log"][1].get<std::string>().rfind("Level: cut ", 0), 0u);
    EXPECT_EQ(back["log"][4], "Level: fine \xe2\x82\xac");
    eng::Log::clear();
}

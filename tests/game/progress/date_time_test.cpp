/*
 * Checks the conversion between local times and their month/day/year text, and the holder that
 * saves a time in that form. SuperDateTime works on TIME in memory and goes through the text when
 * saving and loading, so fractions of a second do not survive a save. Its second constructor
 * argument picks the fallback for a missing or unreadable entry: false gives the fixed default,
 * true the current time. The tests seed or read the raw text in the store to tell memory from
 * saved state.
 */
#include <chrono>
#include <optional>

#include "game/progress/local_time.h"
#include "game/progress/super_date_time.h"
#include "tests/game/progress/progress_fixture.h"

namespace {

using DateTimes = ProgressTest;
using std::chrono::seconds;

// Must be the same moment as SuperDateTime::kDefaultText, which the formatting test compares with
// it.
const LocalTime kDefault = makeLocalTime(2014, 6, 6, 10, 26, 47);

TEST(LocalTimeText, ParsesOnlyRealDatesInTheTextForm) {
    struct Case {
        const char* text;
        // Empty when the text must be refused. Leading zeros are accepted on reading, but a
        // two-digit year, missing seconds or trailing text is not.
        std::optional<LocalTime> time;
    };
    const Case cases[] = {
        {"6/6/2014 10:26:47", kDefault},
        {"06/06/2014 10:26:47", kDefault},
        {"12/31/1999 23:59:59", makeLocalTime(1999, 12, 31, 23, 59, 59)},
        {"2/29/2024 0:00:00", makeLocalTime(2024, 2, 29, 0, 0, 0)},
        {"1/2/2030 7:05:09", makeLocalTime(2030, 1, 2, 7, 5, 9)},
        {"2/29/2023 0:00:00", std::nullopt},  // not a leap year
        {"13/1/2014 10:26:47", std::nullopt},
        {"0/1/2014 10:26:47", std::nullopt},
        {"6/31/2014 10:26:47", std::nullopt},
        {"6/6/2014 24:00:00", std::nullopt},
        {"6/6/2014 10:60:00", std::nullopt},
        {"6/6/2014 10:26:60", std::nullopt},
        {"6/6/14 10:26:47", std::nullopt},
        {"6/6/2014 10:26", std::nullopt},
        {"6/6/2014 10:26:47 AM", std::nullopt},
        {"2014-06-06 10:26:47", std::nullopt},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseLocalTime(c.text), c.time);
    }
}

TEST(LocalTimeText, WritesTheFormItReads) {
    EXPECT_EQ(formatLocalTime(kDefault), SuperDateTime::kDefaultText);
    EXPECT_EQ(formatLocalTime(makeLocalTime(2030, 1, 2, 7, 5, 9)), "1/2/2030 7:05:09");
    const LocalTime samples[] = {makeLocalTime(1970, 1, 1, 0, 0, 0),
                                 makeLocalTime(2000, 2, 29, 12, 0, 1),
                                 makeLocalTime(2099, 12, 31, 23, 59, 59), localNow()};
    for (LocalTime t : samples) {
        const auto back = parseLocalTime(formatLocalTime(t));
        // Stops here on a failed parse, since the next line dereferences the result.
        ASSERT_TRUE(back) << formatLocalTime(t);
        // localNow() may carry a fraction that the text cannot hold, so the original is cut to
        // whole seconds before comparing.
        EXPECT_EQ(*back, std::chrono::floor<seconds>(t)) << formatLocalTime(t);
    }
}

TEST_F(DateTimes, FreshStoreHoldsTheDefaultAndWritesNothing) {
    SuperDateTime date("T", false);
    EXPECT_EQ(date.TIME, kDefault);
    // The text holder shows the default although no key exists.
    EXPECT_EQ(date.TIME_SAVE.STR, "6/6/2014 10:26:47");
    EXPECT_EQ(date.KEY, "T");
    EXPECT_EQ(stored(), nlohmann::json::object());
}

TEST_F(DateTimes, SavedTimeReadsBackToTheSecond) {
    SuperDateTime date("T", false);
    date.SetNowAndSave();
    EXPECT_EQ(stored()["T"], formatLocalTime(date.TIME));
    SuperDateTime again("T", false);
    EXPECT_EQ(again.TIME, std::chrono::floor<seconds>(date.TIME));
    // The two differ by less than a second, the fraction lost in the text, which truncates to 0.
    EXPECT_EQ(date.GetSecondToMyTime(again), 0);

    // SetNow alone changes memory only.
    store().setString("T", "1/1/2001 1:01:01");
    again.SetNow();
    EXPECT_EQ(store().getString("T"), "1/1/2001 1:01:01");
    // A readable stored time wins even when the fallback is the current time.
    EXPECT_EQ(SuperDateTime("T", true).TIME, makeLocalTime(2001, 1, 1, 1, 1, 1));
}

TEST_F(DateTimes, UnreadableStoredTextFallsBack) {
    store().setString("T", "not a date");
    SuperDateTime date("T", false);
    EXPECT_EQ(date.TIME, kDefault);
    EXPECT_TRUE(eng::Log::contains("cannot be read"));

    const auto before = std::chrono::floor<seconds>(localNow());
    SuperDateTime now("T", true);
    EXPECT_GE(now.TIME, before);
    EXPECT_LE(now.TIME, localNow());
}

TEST_F(DateTimes, NowFallbackWhenNothingIsStored) {
    // The fallback passes through text and loses its fraction. An uncut bound of 10:26:47.8 would
    // lie after a correct result of 10:26:47.
    const auto before = std::chrono::floor<seconds>(localNow());
    SuperDateTime date("T", true);
    EXPECT_GE(date.TIME, before);
    EXPECT_LE(date.TIME, localNow());
    EXPECT_EQ(parseLocalTime(date.TIME_SAVE.STR_DEFAULT), date.TIME);
}

TEST_F(DateTimes, SecondsBetweenTwoHolders) {
    SuperDateTime earlier("A", false);
    SuperDateTime later("B", false);
    // Assigning TIME is enough, as the difference is taken from TIME and not from the saved text.
    later.TIME = earlier.TIME + std::chrono::minutes(1);
    // The result is the holder's own time minus the argument's, so swapping the two flips the
    // sign.
    EXPECT_EQ(later.GetSecondToMyTime(earlier), 60);
    EXPECT_EQ(earlier.GetSecondToMyTime(later), -60);
    // Truncated toward zero, either way.
    later.TIME = earlier.TIME + std::chrono::milliseconds(2999);
    EXPECT_EQ(later.GetSecondToMyTime(earlier), 2);
    // Rounding down would give -3 for -2.999 seconds.
    EXPECT_EQ(earlier.GetSecondToMyTime(later), -2);
    // Across a month end and a leap day.
    earlier.TIME = makeLocalTime(2024, 2, 28, 23, 0, 0);
    later.TIME = makeLocalTime(2024, 3, 1, 1, 0, 0);
    // One hour is left of February 28, then come the 24 hours of the 29th and one hour of March 1:
    // 26 in all.
    EXPECT_EQ(later.GetSecondToMyTime(earlier), 26 * 3600);
}

}  // namespace

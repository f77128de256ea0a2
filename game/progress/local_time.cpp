/*
 * Converts local times to and from the system clock, calendar fields and text. The clock reading
 * and the parser both end in makeLocalTime, which does the calendar arithmetic. The parser
 * consumes its text from the front through two small readers and checks the ranges before it
 * builds a time; the formatter goes the other way, splitting a time into a date and a time of day.
 */
#include "game/progress/local_time.h"

#include <cstdio>
#include <ctime>

namespace {

using namespace std::chrono;

constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int kYearDigits = 4;
constexpr int kMaxShortFieldDigits = 2;
constexpr int kTmYearBase = 1900;

// Reads between `minDigits` and `maxDigits` decimal digits from the front of `text`.
bool readNumber(std::string_view& text, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    // The digit limit, at most four in the calls below, also keeps the sum well inside an int.
    while (digits < maxDigits && digits < static_cast<int>(text.size()) && text[digits] >= '0' &&
           text[digits] <= '9') {
        out = out * 10 + (text[digits] - '0');
        ++digits;
    }
    // On failure the text is left as it was, but out has already been overwritten.
    if (digits < minDigits) return false;
    text.remove_prefix(static_cast<size_t>(digits));
    return true;
}

bool readChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

LocalTime makeLocalTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    // The fields are not checked here, so the caller must pass a real date; parseLocalTime does
    // its checks first.
    const local_days date{std::chrono::year{year} / std::chrono::month{month} /
                          std::chrono::day{day}};
    return LocalTime(date + hours{hour} + minutes{minute} + seconds{second});
}

LocalTime localNow() {
    const auto now = system_clock::now();
    // time_t is converted at whole seconds; the fraction cut off here is added back at the end.
    const auto whole = floor<seconds>(now);
    const std::time_t t = system_clock::to_time_t(whole);
    std::tm fields{};
#ifdef _WIN32
    // The Windows function takes its two arguments in the opposite order to localtime_r.
    localtime_s(&fields, &t);
#else
    localtime_r(&t, &fields);
#endif
    // tm counts years from 1900 and months from 0, so June 2014 arrives as 114 and 5.
    const LocalTime wall = makeLocalTime(
        fields.tm_year + kTmYearBase, static_cast<unsigned>(fields.tm_mon + 1),
        static_cast<unsigned>(fields.tm_mday), fields.tm_hour, fields.tm_min, fields.tm_sec);
    return wall + duration_cast<microseconds>(now - whole);
}

std::string formatLocalTime(LocalTime time) {
    // Rounds down rather than toward zero, so a time before 1970 still falls on its own day with a
    // time of day that is not negative.
    const auto date = floor<days>(time);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> clock{floor<seconds>(time - date)};
    char text[64];
    std::snprintf(text, sizeof text, "%u/%u/%04d %d:%02d:%02d", unsigned{ymd.month()},
                  unsigned{ymd.day()}, int{ymd.year()}, static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<LocalTime> parseLocalTime(std::string_view text) {
    int month, day, year, hour, minute, second;
    // The chain stops at the first mismatch and leaves the later fields unset, so none may be read
    // until formed is known to be true. The last test rejects trailing text.
    const bool formed = readNumber(text, 1, kMaxShortFieldDigits, month) && readChar(text, '/') &&
                        readNumber(text, 1, kMaxShortFieldDigits, day) && readChar(text, '/') &&
                        readNumber(text, kYearDigits, kYearDigits, year) && readChar(text, ' ') &&
                        readNumber(text, 1, kMaxShortFieldDigits, hour) && readChar(text, ':') &&
                        readNumber(text, 2, 2, minute) && readChar(text, ':') &&
                        readNumber(text, 2, 2, second) && text.empty();
    if (!formed) return std::nullopt;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                              std::chrono::day{unsigned(day)}};
    // Only digits were read, so no field can be negative and upper limits are enough. date.ok()
    // turns down days such as 2/30, which have the right form but do not exist.
    if (!date.ok() || hour >= kHoursPerDay || minute >= kMinutesPerHour ||
        second >= kSecondsPerMinute)
        return std::nullopt;
    return makeLocalTime(year, unsigned(month), unsigned(day), hour, minute, second);
}

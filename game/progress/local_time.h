#pragma once
// Local date-times as the saved progress keeps them, and their text form.
//
// A local time is a calendar reading of the wall clock with no time zone attached, so the
// difference of two readings is plain calendar arithmetic.
//
// The text form is month/day/year hour:minutes:seconds on a 24-hour clock, month, day and hour
// without leading zeros: "6/6/2014 10:26:47". Parsing takes exactly that form (leading zeros
// allowed on month, day and hour) and rejects anything else or any impossible date or time.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

LocalTime localNow();
// The text form, to the second (the fraction of the second is dropped).
std::string formatLocalTime(LocalTime time);
std::optional<LocalTime> parseLocalTime(std::string_view text);
// Builds a local time from calendar fields (tests and defaults).
LocalTime makeLocalTime(int year, unsigned month, unsigned day, int hour, int minute, int second);

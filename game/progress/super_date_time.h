#pragma once
// A saved local date-time, kept as its text form (see local_time.h) under KEY.
//
// Without a stored text it holds its fallback: the moment of construction when is_now is true,
// else 6 June 2014, 10:26:47. A stored text that cannot be read also gives the fallback (and a
// log line); the stored text itself stays until the next Save.

#include <string>

#include "game/progress/local_time.h"
#include "game/progress/super_string.h"

class SuperDateTime {
  public:
    static constexpr const char* kDefaultText = "6/6/2014 10:26:47";

    LocalTime TIME;
    SuperString TIME_SAVE;  // the text form
    std::string KEY;

    SuperDateTime(std::string key, bool is_now);

    void SetNow() { TIME = localNow(); }
    void SetNowAndSave();
    void Save();
    // Whole seconds from time_from's TIME to this TIME (positive when this one is later),
    // truncated toward zero.
    int GetSecondToMyTime(const SuperDateTime& time_from) const;
};

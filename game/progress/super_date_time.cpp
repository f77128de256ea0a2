/*
 * Holds a local time beside its saved text. The constructor loads the text, or the fallback, and
 * parses it into TIME; from then on TIME is the working value, and the text follows it only on
 * Save.
 */
#include "game/progress/super_date_time.h"

#include <utility>

#include "engine/core/log.h"

namespace {

std::string fallbackText(bool is_now) {
    return is_now ? formatLocalTime(localNow()) : SuperDateTime::kDefaultText;
}

}  // namespace

// TIME_SAVE is declared before KEY, so it must copy the key before KEY moves it away.
SuperDateTime::SuperDateTime(std::string key, bool is_now)
    : TIME_SAVE(fallbackText(is_now), key), KEY(std::move(key)) {
    if (auto stored = parseLocalTime(TIME_SAVE.STR)) {
        TIME = *stored;
        return;
    }
    eng::log("SuperDateTime: the stored time \"" + TIME_SAVE.STR + "\" under " + KEY +
             " cannot be read; using " + TIME_SAVE.STR_DEFAULT);
    // The fallback is our own text form, which always reads back.
    TIME = parseLocalTime(TIME_SAVE.STR_DEFAULT).value_or(LocalTime{});
}

void SuperDateTime::SetNowAndSave() {
    SetNow();
    Save();
}

void SuperDateTime::Save() {
    // The text drops the fraction of a second that TIME still holds, so a reload can give a
    // slightly earlier time.
    TIME_SAVE.Set(formatLocalTime(TIME));
    TIME_SAVE.Save();
}

int SuperDateTime::GetSecondToMyTime(const SuperDateTime& time_from) const {
    // A gap of 1.9 seconds gives 1, and -1.9 gives -1.
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(TIME - time_from.TIME).count());
}

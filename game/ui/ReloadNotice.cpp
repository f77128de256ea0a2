/*
 * Polls the level reloader on each frame and works out from the age of its last notice whether the
 * strip is up, so there is no timer to start or cancel. A negative notice time counts as no
 * notice.
 */
#include "game/ui/ReloadNotice.h"

#include "engine/levels/level_reloader.h"

namespace {
constexpr eng::Color kReloadedColor{0.55f, 1.f, 0.55f, 1.f};
constexpr eng::Color kRefusedColor{1.f, 0.5f, 0.45f, 1.f};
}  // namespace

std::string ReloadNotice::clipped(const std::string& text) {
    if (text.size() <= kMaxChars) return text;
    // Three characters make room for the dots: 91 characters become the first 87 plus "...", 90 in
    // all.
    return text.substr(0, kMaxChars - 3) + "...";
}

void ReloadNotice::onStart() {
    if (eng::SceneObject* banner = m_Banner.get()) banner->setActive(false);
}

void ReloadNotice::onFrame() {
    const eng::LevelReloader* reloader = eng::runtime().system<eng::LevelReloader>();
    if (!reloader) return;
    const eng::LevelReloader::Notice& notice = reloader->lastNotice();
    const double age = eng::runtime().clock().realTime() - notice.realTime;
    const bool up = notice.realTime >= 0 && age < kShowSeconds;
    // Text and colour are written once per notice, told apart by its time.
    if (up && notice.realTime != shownAt_) {
        shownAt_ = notice.realTime;
        if (eng::UiText* t = m_Text.get()) {
            t->text = clipped(notice.text);
            t->color = notice.failed ? kRefusedColor : kReloadedColor;
        }
    }
    setShown(up);
}

void ReloadNotice::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (eng::SceneObject* banner = m_Banner.get()) banner->setActive(shown);
}

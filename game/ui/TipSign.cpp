/*
 * Turns the hero's trigger contacts into one open or closed state and passes it to the tip strip
 * and the board's picture.
 */
#include "game/ui/TipSign.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/roles/HeroView.h"
#include "game/sound/GameClips.h"
#include "game/ui/TipBanner.h"

namespace {
constexpr const char* kBoardUnlit = "tip_sign/0";
constexpr const char* kBoardLit = "tip_sign/1";

// The hero's own colliders only: its body's, not a pet's or a shot's on the same layer.
bool isHero(eng::Collider& c) {
    if (HeroView::on(c.object())) return true;
    // The collider may sit on a child object, so the body's object is tried too.
    return c.bodyObject() && HeroView::on(*c.bodyObject());
}
}  // namespace

void TipSign::onTriggerEnter(eng::Collider& other) {
    if (!isHero(other)) return;
    // With two colliders, the count going 0 to 1 opens the sign and 1 to 2 does nothing; on
    // leaving, only 1 to 0 closes it.
    if (heroColliders_++ == 0) setOpen(true);
}

void TipSign::onTriggerExit(eng::Collider& other) {
    if (!isHero(other) || heroColliders_ == 0) return;
    if (--heroColliders_ == 0) setOpen(false);
}

void TipSign::onDisable() {
    // An exit that arrives after this reset finds 0 and is ignored, so the count never goes
    // negative.
    heroColliders_ = 0;
    if (isOpen) setOpen(false);
}

void TipSign::setOpen(bool open) {
    isOpen = open;
    if (TipBanner* banner = TipBanner::instance.get()) {
        if (open)
            banner->show(&object(), text);
        else
            banner->hide(&object());
    }
    if (eng::SceneObject* board = m_Board.get())
        if (auto* sprite = board->get<eng::Sprite>())
            sprite->setFrame(sprite->atlas, open ? kBoardLit : kBoardUnlit);
    if (open) playClip(GameClip::Click);
}

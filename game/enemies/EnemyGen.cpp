/*
 * Keeps a generator near a living hero and releases copies of a prototype on a timer. onStart
 * finds the hero and measures the sprite; each awake frame then follows first and releases second.
 * The generator wakes when the camera first draws it and is not put back to sleep here.
 */
#include "game/enemies/EnemyGen.h"

#include <cmath>

#include "engine/physics/queries.h"
#include "game/enemies/BatEnemy.h"
#include "game/enemies/EnemyServices.h"
#include "game/roles/GameNames.h"
#include "game/roles/HeroView.h"
#include "game/sound/GameClips.h"

namespace {
// The side probe: a short upright line two half widths out, from just above the feet.
constexpr float kSideProbeWidths = 2;
constexpr float kSideProbeFrom = 0.2f;
constexpr float kSideProbeTo = 0.8f;
}  // namespace

void EnemyGen::onStart() {
    m_renderer = enemy_services::spriteOf(object());
    Player = eng::runtime().findWithTag(game_names::kHeroTag);
    time = 0;
    pos = object().position();
    eng::DrawItem item;
    eng::WorldRect bounds;
    if (m_renderer && m_renderer->makeItem(item, bounds)) {
        myWidth = (bounds.max.x - bounds.min.x) / 2;
        myHeight = (bounds.max.y - bounds.min.y) / 2;
    }
}

HeroView* EnemyGen::hero() const {
    return Player ? HeroView::on(*Player) : nullptr;
}

void EnemyGen::onFrame() {
    if (!isActive) {
        isActive = enemy_services::isDrawnByCamera(m_renderer.get());
        if (!isActive) return;
    }
    HeroView* h = hero();
    // Skips both steps, so time keeps its count while the hero is dead and goes on from there.
    if (!h || h->isDead()) return;
    const float dt = enemy_services::frameTime();
    follow(Player->position().x, dt);
    release(dt);
}

void EnemyGen::follow(float heroX, float dt) {
    pos.x = heroX + MinDist;
    const eng::Vec3 at = object().position();
    // With the hero at 10 and MinDist 5 the target is 15; at an unchanged height, 14.5 to 15.5
    // counts as arrived, which prevents jitter around the target.
    if (eng::Vec2::distance(at.xy(), pos.xy()) <= kArrivedDistance) return;
    const float step = MoveSpeed * dt;
    if (at.x > pos.x) {
        if (!blockedOn(-1)) object().translate({-step, 0});
    } else if (!blockedOn(+1)) {
        object().translate({step, 0});
    }
}

bool EnemyGen::blockedOn(int side) const {
    const eng::Vec2 p = object().position2();
    // At (3, 1) with both half sizes 0.5, side -1 gives the base (2, 0.5) and a line from y 0.7 to
    // 1.3.
    const eng::Vec2 base{p.x + side * kSideProbeWidths * myWidth, p.y - myHeight};
    return eng::Physics::linecast(base + eng::Vec2{0, kSideProbeFrom},
                                  base + eng::Vec2{0, kSideProbeTo}, enemyMask)
        .has_value();
}

void EnemyGen::release(float dt) {
    time += dt;
    if (time < m_timeWaiting) return;
    // Reset before the checks, so an empty list also waits a full period before the next try.
    time = 0;
    if (m_BulletEnemy.empty() || !m_BulletEnemy[0]) return;
    const eng::Vec2 at =
        m_PositionBulletBegin ? m_PositionBulletBegin->position2() : object().position2();
    eng::SceneObject* copy = eng::runtime().instantiate(*m_BulletEnemy[0].object, at);
    if (!copy) return;
    if (auto* bat = copy->get<BatEnemy>()) bat->m_DistanceBeginAttack = kReleasedBatWakeDistance;
    playClip(GameClip::Fire);
}

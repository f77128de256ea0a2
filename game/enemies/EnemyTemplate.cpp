/*
 * Keeps a facing as the sign of the horizontal scale, turns active once the sprite has been
 * visible, and plays out a delayed death. Init() fills the references that are still empty,
 * measures the sprite and then applies the facing.
 */
#include "game/enemies/EnemyTemplate.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "game/enemies/EnemyServices.h"

void EnemyTemplate::Init() {
    if (!m_renderer) m_renderer = enemy_services::spriteOf(object());
    if (!anim) anim = enemy_services::animatorOf(object());
    if (!myBody) myBody = get<eng::PhysicsBody>();
    if (eng::Sprite* s = m_renderer.get()) {
        eng::DrawItem item;
        eng::WorldRect bounds;
        if (s->makeItem(item, bounds)) {
            // Half extents: bounds from x 1 to x 3 give 1. If makeItem fails, both sizes keep
            // their earlier values.
            myWidth = (bounds.max.x - bounds.min.x) / 2;
            myHeight = (bounds.max.y - bounds.min.y) / 2;
        }
    }
    UpdateDirectionSprite();
}

void EnemyTemplate::onFrame() {
    if (!isActive && m_renderer) isActive = m_renderer->isVisible();
}

void EnemyTemplate::ChangeDirection() {
    if (MY_DIRECTION == Direction::LEFT)
        MY_DIRECTION = Direction::RIGHT;
    else if (MY_DIRECTION == Direction::RIGHT)
        MY_DIRECTION = Direction::LEFT;
    UpdateDirectionSprite();
}

void EnemyTemplate::UpdateDirectionSprite() {
    if (MY_DIRECTION == Direction::STAND) return;
    eng::Vec3 s = object().localScale();
    // Only the sign changes, so a scaled enemy keeps its size: -2 becomes 2 for LEFT.
    s.x = MY_DIRECTION == Direction::LEFT ? std::fabs(s.x) : -std::fabs(s.x);
    object().setLocalScale(s);
}

void EnemyTemplate::Die() {
    isDie = true;
    if (auto* box = get<eng::BoxCollision>()) box->setEnabled(false);
    // Horizontal speed is kept, so a moving enemy hops onward in an arc.
    if (auto* body = get<eng::PhysicsBody>()) body->setVelocity({body->velocity().x, kDeathHop});
    eng::runtime().destroy(&object(), kRemoveAfterDeath);
}

#include "game/enemies/SpiderEnemy.h"

#include "game/enemies/EnemySteps.h"
#include "game/enemies/UpDownMotion.h"

namespace {
constexpr double kBodyRemovalSeconds = 2.0;
}  // namespace

void SpiderEnemy::onStart() {
    if (m_Sprite && m_Sprite->parent()) lineRender = m_Sprite->parent()->get<eng::LineDrawer>();
    if (lineRender && m_Sprite) {
        // The line is drawn in world space, so its top stays put as the body moves.
        lineRender->useWorldSpace = true;
        const eng::Vec2 body = m_Sprite->position2();
        lineRender->points = {body + eng::Vec2{0, threadLength}, body};
    }
    init();
    MysetParamAnim("IsRun");
    isActive = true;
}

void SpiderEnemy::onFrame() {
    Entity::onFrame();
    followBody();
}

void SpiderEnemy::onLateFrame() {
    // Again after everything has moved this frame, so the thread never lags the body.
    followBody();
}

void SpiderEnemy::followBody() {
    if (isDie || !lineRender || !m_Sprite || lineRender->points.size() < 2) return;
    lineRender->points[1] = m_Sprite->position2();
}

void SpiderEnemy::Die() {
    Entity::Die();
    // It falls as a body, no longer pulled up and down.
    if (auto* motion = get<UpDownMotion>()) motion->setEnabled(false);
    const eng::Vec2 end = lineRender && lineRender->points.size() >= 2
                              ? lineRender->points[1]
                              : (m_Sprite ? m_Sprite->position2() : object().position2());
    if (m_Sprite) m_Sprite->setActive(false);
    if (m_CloneSprite) {
        m_CloneSprite->setPosition(end);
        m_CloneSprite->setActive(true);
    }
    if (lineRender) lineRender->points.clear();
    if (m_Sprite) eng::runtime().destroy(m_Sprite.get(), kBodyRemovalSeconds);
}

void SpiderRunBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    if (auto* spider = animator.object().get<SpiderEnemy>()) enemy_steps::waitUntilSeen(*spider);
}

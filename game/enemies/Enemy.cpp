#include "game/enemies/Enemy.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/tween/tween.h"
#include "game/enemies/EnemyServices.h"
#include "game/roles/GameNames.h"
#include "game/sound/GameClips.h"

namespace {

// Every level holds its item store on an object of this name; a walker that finds none stays
// unprepared (and so asleep), as it always has, but says so once.
constexpr const char* kItemStoreObject = "ItemSpriteCollection";
using game_names::kTrapLayer;

// The probes, in half sizes of the sprite: the front foot sits just beyond the body's edge and
// just below its feet; the ground probe reaches a little further down, the wall probe covers
// the shin.
constexpr float kFootAhead = 1.1f;
constexpr float kFootBelow = 1.1f;
constexpr float kGroundProbe = 1.2f;
constexpr float kWallProbeFrom = 0.2f;
constexpr float kWallProbeTo = 0.8f;

// "ENEMY_TYPE" for each kind; the sine flier leaves the animator at its default.
constexpr int kAnimatorKind[] = {1, 2, 3, 4, 5, 6, 0};

}  // namespace

void Enemy::Init() {
    if (!eng::runtime().find(kItemStoreObject)) {
        eng::Log::write("Enemy: no " + std::string(kItemStoreObject) + " in the level; " +
                        object().name() + " stays asleep");
        return;
    }
    m_renderer = enemy_services::spriteOf(object());
    anim = enemy_services::animatorOf(object());
    myBody = get<eng::PhysicsBody>();
    measure();
    UpdateDirectionSprite();

    switch (m_type) {
        case ENUM_ENEMY_TYPE::ENEMY_FAST:
            maxSpeed = kFastSpeed;
            break;
        case ENUM_ENEMY_TYPE::ENEMY_STRONG:
            heath = kStrongHealth;
            break;
        case ENUM_ENEMY_TYPE::ENEMY_WORM_PILE:
            if (myBody) myBody->setBodyType(eng::BodyType::Static);
            break;
        default:
            break;
    }
    if (anim && m_type != ENUM_ENEMY_TYPE::ENEMY_FLY_SIN)
        anim->setInteger("ENEMY_TYPE", kAnimatorKind[static_cast<int>(m_type)]);
}

void Enemy::measure() {
    eng::DrawItem item;
    eng::WorldRect bounds;
    if (m_renderer && m_renderer->makeItem(item, bounds)) {
        myWidth = (bounds.max.x - bounds.min.x) / 2;
        myHeight = (bounds.max.y - bounds.min.y) / 2;
    } else if (auto* box = get<eng::BoxCollision>()) {
        const eng::Collider::Bounds b = box->bounds();
        myWidth = b.size().x / 2;
        myHeight = b.size().y / 2;
    }
}

void Enemy::ChangeDirection() {
    if (MY_DIRECTION == ENUM_DIRECTION::LEFT)
        MY_DIRECTION = ENUM_DIRECTION::RIGHT;
    else if (MY_DIRECTION == ENUM_DIRECTION::RIGHT)
        MY_DIRECTION = ENUM_DIRECTION::LEFT;
    UpdateDirectionSprite();
}

void Enemy::UpdateDirectionSprite() {
    if (MY_DIRECTION == ENUM_DIRECTION::STAND) return;
    eng::Vec3 s = object().localScale();
    s.x = MY_DIRECTION == ENUM_DIRECTION::LEFT ? std::abs(s.x) : -std::abs(s.x);
    object().setLocalScale(s);
}

void Enemy::getAttack(int dame) {
    heath -= dame;
    if (heath <= 0)
        Die();
    else if (m_type == ENUM_ENEMY_TYPE::ENEMY_STRONG)
        iShockByAttack = true;
}

void Enemy::onContactBegin(const eng::Contact& contact) {
    if (isDie || !contact.otherObject || (contact.other && contact.other->isTrigger)) return;
    if (eng::Layers::name(contact.otherObject->layer()) == kTrapLayer) Die();
}

void Enemy::Die() {
    if (isDie) return;
    isDie = true;
    if (auto* box = get<eng::BoxCollision>()) box->setEnabled(false);
    eng::runtime().destroy(&object(), kDeathRemovalSeconds);
    if (myBody) myBody->setGravityScale(kDeathGravityScale);
    if (anim) anim->setBool("IsDie", true);
    playClip(GameClip::EnemyGetDameFromStarEffect);
    if (m_type == ENUM_ENEMY_TYPE::ENEMY_WORM_PILE) {
        if (myBody) myBody->setBodyType(eng::BodyType::Dynamic);
        enemy_services::setSortingOrder(m_renderer.get(), kPileDeathSortingOrder);
        eng::Vec3 squashed = object().localScale();
        squashed.y = kPileSquashScaleY;
        eng::Tween::scale(object(), squashed, kPileSquashSeconds);
    }
}

void Enemy::onFrame() {
    if (!isActive) {
        isActive = enemy_services::isDrawnByCamera(m_renderer.get());
        if (!isActive) return;
    }
    const bool standsStill = m_type == ENUM_ENEMY_TYPE::ENEMY_WORM_PILE || iShockByAttack;
    if (isDie) {
        // knocked out: spins counter-clockwise as it falls away (the pile squashes instead)
        if (!standsStill)
            object().setLocalRotation(object().localRotation() +
                                      kDeadSpinDegreesPerSecond * enemy_services::frameTime());
        return;
    }
    if (!standsStill) EnemyMove();
}

void Enemy::EnemyMove() {
    eng::SceneObject& o = object();
    const eng::Vec2 p = o.position2();
    const eng::Vec2 right = o.right();
    const float ahead = kFootAhead * myWidth;
    eng::Vec2 foot = walksLeft() ? p - right * ahead : p + right * ahead;
    foot.y -= kFootBelow * myHeight;

    // probes: ground under the front foot, a wall in front of the shin
    const bool ground =
        eng::Physics::linecast(foot, foot - eng::Vec2{0, kGroundProbe * myHeight}, enemyMask)
            .has_value();
    const bool wall = eng::Physics::linecast(foot + eng::Vec2{0, kWallProbeFrom},
                                             foot + eng::Vec2{0, kWallProbeTo}, enemyMask)
                          .has_value();
    if (wall || (IS_AVOID_HOLE && !ground)) {
        MY_DIRECTION = walksLeft() ? ENUM_DIRECTION::RIGHT : ENUM_DIRECTION::LEFT;
        UpdateDirectionSprite();
    }

    // walk along its own x axis; the body's fall is added on top of its own motion
    const float dt = enemy_services::frameTime();
    const float along = (walksLeft() ? -right.x : right.x) * maxSpeed * dt;
    const float fall = myBody ? myBody->velocity().y * dt : 0.f;
    o.translate(right * along + o.up() * fall);
}

bool Enemy::IsNextCellEmpty(float x, float y) const {
    const eng::Vec2 at = object().position2() + eng::Vec2{x, y};
    const eng::Vec2 cellCentre{std::floor(at.x) + 0.5f, std::floor(at.y) + 0.5f};
    return eng::Physics::overlapPoint(cellCentre, enemyMask) == nullptr;
}

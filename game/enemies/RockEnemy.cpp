#include "game/enemies/RockEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/queries.h"
#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"
#include "game/sound/GameClips.h"

namespace {
constexpr const char* kFamily[] = {"IsIDE", "IsRun", "IsDie", "IsHit"};
constexpr const char* kTypeParam = "Type";
constexpr int kDeadLevel = RockEnemy::kSmall + 1;  // a hit on a small rock kills it
// The art's heights in pixels per size level: the collider keeps these proportions.
constexpr float kColliderScale[] = {0, 38, 32, 22};
// Room left between the two halves of a split.
constexpr float kSplitGap = 0.05f;

float colliderScale(int level) {
    return level >= RockEnemy::kBig && level <= RockEnemy::kSmall ? kColliderScale[level] : 0;
}

RockEnemy* rockOf(eng::SpriteAnimator& animator) {
    return animator.object().get<RockEnemy>();
}
}  // namespace

void RockEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun", level());
    mySetColliderSize();
}

void RockEnemy::MysetParamAnim(const std::string& namstace, int type) {
    for (const char* name : kFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    if (anim) anim->setInteger(kTypeParam, type);
    setDust(namstace);
}

void RockEnemy::mySetColliderSize() {
    auto* box = get<eng::BoxCollision>();
    const float to = colliderScale(level()), from = colliderScale(colliderLevel_);
    if (!box || to == 0 || from == 0 || level() == colliderLevel_) return;
    // The offset shrinks with the size, so the collider still stands on the rock's feet.
    const float k = to / from;
    box->size = box->size * k;
    box->offset = box->offset * k;
    // The sensors shrink with the body: a small rock must turn at its own front, not at the
    // front the big one had.
    for (eng::SceneObject* point :
         {wallCheck.get(), ledgeCheck.get(), playerCheck.get(), groundCheck.get()})
        if (point && point->parent() == &object())
            point->setLocalPosition(point->localPosition().xy() * k);
    colliderLevel_ = level();
}

bool RockEnemy::inSplitGrace() const {
    return enemy_services::gameTime() < graceUntil_;
}

int RockEnemy::getAndSetAttack(int /*dame*/, bool isCollitionTop, bool /*isCollitionLeft*/,
                               bool isStarEffet) {
    if (isStarEffet) {
        playClip(GameClip::JumpHeadEnemy);
        currentHealth = 0;
        Die();
        return kHarmless;
    }
    if (inSplitGrace()) return kHarmless;
    if (!isCollitionTop) return kHurtsHero;
    // The size changes in the hit state, not here.
    playClip(GameClip::JumpHeadEnemy);
    Entity::MysetParamAnim("IsHit");
    return kStompLanded;
}

void RockEnemy::getAttack(int /*dame*/) {
    // A shot splits the rock as a stomp does, whatever its strength.
    if (inSplitGrace()) return;
    Entity::MysetParamAnim("IsHit");
}

void RockEnemy::shiftApart(float distance) {
    if (distance == 0) return;
    const float side = distance > 0 ? 1.f : -1.f;
    float room = std::abs(distance);
    if (auto* box = get<eng::BoxCollision>()) {
        const float half = box->size.x * std::abs(object().localScale().x) * 0.5f;
        const eng::Vec2 centre = object().position2() + eng::Vec2{0, box->offset.y};
        if (auto hit = eng::Physics::raycast(centre, {side, 0}, room + half, data().whatIsGround))
            room = std::max(0.f, hit->distance - half - kSplitGap);
    }
    object().translate({side * room, 0});
}

void RockEnemy::split() {
    currentHealth += 1;
    const int size = level();
    if (size >= kDeadLevel) {
        Die();
        return;
    }
    mySetColliderSize();
    if (EntityDataATypeObject* own = ownData()) own->Speed = float(size + 1);
    MysetParamAnim("IsIDE", size);

    const double graceEnds = enemy_services::gameTime() + kSplitGraceSeconds;
    graceUntil_ = graceEnds;
    eng::SceneObject* copyObject =
        eng::runtime().instantiate(object(), object().position2(), object().parent());
    RockEnemy* copy = copyObject ? copyObject->get<RockEnemy>() : nullptr;
    if (!copy) return;
    copy->init();
    // The copy is instantiated from this rock, so it has a record of its own when this has.
    if (EntityDataATypeObject* record = copy->ownData()) {
        record->maxHealth = float(size);
        record->Speed = float(size + 1);
        record->beginDirection = -facingDirection;
    }
    copy->currentHealth = float(size);
    copy->colliderLevel_ = colliderLevel_;  // the copy's collider is already this size
    copy->graceUntil_ = graceEnds;
    copy->MysetParamAnim("IsIDE", size);

    // Side by side, each a step toward where it walks: started on one spot the two would
    // push each other up into a stack.
    float halfWidth = 0;
    if (auto* box = get<eng::BoxCollision>())
        halfWidth = box->size.x * std::abs(object().localScale().x) * 0.5f;
    const float step = halfWidth + kSplitGap;
    shiftApart(step * float(facingDirection));
    copy->shiftApart(-step * float(facingDirection));
}

void RockRunBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    RockEnemy* rock = rockOf(animator);
    if (!rock || enemy_steps::waitUntilSeen(*rock)) return;
    enemy_steps::patrolStep(*rock);
}

void RockIDEBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    if (RockEnemy* rock = rockOf(animator)) rock->MysetParamAnim("IsRun", rock->level());
}

void RockHitBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    RockEnemy* rock = rockOf(animator);
    // A rock killed outright (star power, a trap, a box, a shell) passes through its hit
    // state too: it falls as it is, without splitting.
    if (!rock || rock->isDie) return;
    rock->split();
}

#include "game/enemies/BulletEnemyCommond.h"

#include "engine/tween/tween.h"
#include "game/enemies/EnemyServices.h"
#include "game/enemies/Entity.h"

namespace {

// A box's world bounds from its shape, whether or not it is in the physics world yet.
eng::Collider::Bounds boxBounds(const eng::BoxCollision& box) {
    const eng::SceneObject& o = box.object();
    const eng::Vec3 s = o.lossyScale();
    const eng::Vec2 half{std::abs(box.size.x * s.x) / 2, std::abs(box.size.y * s.y) / 2};
    const eng::Vec2 centre = o.position2() + eng::Vec2{box.offset.x * s.x, box.offset.y * s.y};
    return {centre - half, centre + half};
}

// How far apart two boxes must be to count as clear: the body lags its object by up to a
// physics step, and a shot switched on right at the shooter's edge would still meet it.
constexpr float kClearance = 0.3f;

bool nearOrOverlapping(const eng::Collider::Bounds& a, const eng::Collider::Bounds& b) {
    return a.min.x < b.max.x + kClearance && b.min.x < a.max.x + kClearance &&
           a.min.y < b.max.y + kClearance && b.min.y < a.max.y + kClearance;
}

}  // namespace

// ---- the base

void BulletEnemyCommond::findRenderer() {
    if (!m_renderer) m_renderer = object().getInChildren<eng::Sprite>(/*includeInactive=*/true);
}

void BulletEnemyCommond::onStart() {
    findRenderer();
    startFrame_ = eng::gameClock().frame();
}

void BulletEnemyCommond::noteVisibility(double destroyAfter) {
    // A shot made in a frame before that frame's drawing (from a contact, say) has not been
    // through a drawing yet: it is judged from its next frame on.
    const bool drawnYet = eng::gameClock().frame() > startFrame_;
    isActive = !drawnYet || (m_renderer && m_renderer->isVisible());
    if (isActive || destroyAfter < 0 || removalScheduled_) return;
    removalScheduled_ = true;
    eng::runtime().destroy(&object(), destroyAfter);
}

void BulletEnemyCommond::flyAlongX() {
    const float dt = enemy_services::frameTime();
    object().translate({(fliesTowardPlusX() ? bulletSpeed : -bulletSpeed) * dt, 0});
}

void BulletEnemyCommond::spinningFlight(float degreesPerSecond) {
    const float dt = enemy_services::frameTime();
    object().setRotation(0);
    flyAlongX();
    angle += degreesPerSecond * dt;
    object().setRotation(angle);
}

void BulletEnemyCommond::dyingSpin() {
    const float dt = enemy_services::frameTime();
    angle += (fliesTowardPlusX() ? -kSpin : kSpin) * dt;
    object().setRotation(angle);
}

void BulletEnemyCommond::onFrame() {
    noteVisibility(kLifeOffScreen);
    if (isDie)
        dyingSpin();
    else
        spinningFlight(fliesTowardPlusX() ? kSpin : -kSpin);
}

void BulletEnemyCommond::leaveFrom(eng::SceneObject& shooter) {
    shooter_ = &shooter;
    leaving_ = true;
    if (auto* box = get<eng::BoxCollision>()) box->setEnabled(false);
}

void BulletEnemyCommond::onPhysicsStep() {
    if (!isLeavingShooter()) return;
    auto* box = get<eng::BoxCollision>();
    eng::SceneObject* shooter = shooter_.get();
    auto* shooterBox = shooter ? shooter->get<eng::BoxCollision>() : nullptr;
    // A shooter gone or dying (its box off) no longer holds the shot back.
    if (box && shooterBox && shooterBox->enabled() &&
        nearOrOverlapping(boxBounds(*box), boxBounds(*shooterBox)))
        return;
    shooter_ = nullptr;
    leaving_ = false;
    if (box && !isDie) box->setEnabled(true);
}

void BulletEnemyCommond::onContactBegin(const eng::Contact&) {}

void BulletEnemyCommond::Fire() {
    findRenderer();
    std::optional<bool> heroMirrored = enemy_services::heroDrawnMirrored();
    if (!heroMirrored) return;
    MY_DIRECTION = *heroMirrored ? Direction::RIGHT : Direction::LEFT;
    if (m_renderer) m_renderer->flipX = *heroMirrored;
}

void BulletEnemyCommond::startDying(bool switchOffBox, double removeAfter, float fadeSeconds) {
    isDie = true;
    auto* body = get<eng::PhysicsBody>();
    if (body) {
        // A shot resting as a kinematic body (a blob) falls like the others once it is hit.
        body->setBodyType(eng::BodyType::Dynamic);
        body->setGravityScale(kDyingGravity);
        const float back = fliesTowardPlusX() ? bulletSpeed / -kBounceBackDivisor
                                              : bulletSpeed / kBounceBackDivisor;
        body->setVelocity({back, kBounceUp});
    }
    if (switchOffBox)
        if (auto* box = get<eng::BoxCollision>()) box->setEnabled(false);
    eng::runtime().destroy(&object(), removeAfter);
    findRenderer();
    if (eng::Sprite* s = m_renderer.get()) {
        if (!hitFrame.empty()) s->setFrame(s->atlas, hitFrame);
        eng::Tween::color(*s, eng::Color::clear(), fadeSeconds);
    }
}

void BulletEnemyCommond::AfterFinishCollition() {
    startDying(/*switchOffBox=*/false, kLifeWhenDying, kFadeSeconds);
}

BulletEnemyCommond* BulletEnemyCommond::spawn(const eng::Prototype& bullet, eng::Vec2 at) {
    if (!bullet) return nullptr;
    eng::SceneObject* copy = eng::runtime().instantiate(*bullet.object, at);
    return copy ? copy->get<BulletEnemyCommond>() : nullptr;
}

// ---- the plant's pea

void PlantBulletEnemy::onStart() {
    BulletEnemyCommond::onStart();
}

void PlantBulletEnemy::onFrame() {
    noteVisibility(0);
    if (isDie)
        dyingSpin();
    else
        spinningFlight(fliesTowardPlusX() ? kSpin : -kSpin);
}

void PlantBulletEnemy::Fire() {
    BulletEnemyCommond::Fire();
}

void PlantBulletEnemy::onContactBegin(const eng::Contact&) {
    if (!isDie) startDying(/*switchOffBox=*/true, kLifeWhenDying, kFadeSeconds);
}

// ---- the trunk's shot

void TrunktBulletEnemy::onStart() {
    BulletEnemyCommond::onStart();
}

void TrunktBulletEnemy::onFrame() {
    noteVisibility(0);
    if (isDie)
        dyingSpin();
    else
        flyAlongX();
}

void TrunktBulletEnemy::onContactBegin(const eng::Contact&) {
    if (!isDie) startDying(/*switchOffBox=*/true, kLifeWhenDying, kFadeSeconds);
}

// ---- the bee's stinger

void BeeBulletEnemy::onStart() {
    BulletEnemyCommond::onStart();
}

void BeeBulletEnemy::onFrame() {
    noteVisibility(0);
    if (isDie) {
        dyingSpin();
        return;
    }
    object().translate(object().up() * -(bulletSpeed * enemy_services::frameTime()));
}

void BeeBulletEnemy::onContactBegin(const eng::Contact&) {
    if (!isDie) startDying(/*switchOffBox=*/true, kLifeWhenDying, kFadeSeconds);
}

// ---- the slime's blob

void SlimeBullet::onStart() {
    BulletEnemyCommond::onStart();
    eng::runtime().destroy(&object(), kLifetime);
}

void SlimeBullet::onFrame() {
    noteVisibility(-1);
    if (!isDie && makerDown()) dryUp();
}

void SlimeBullet::setMaker(Entity& slime) {
    maker_ = &slime;
    hasMaker_ = true;
}

bool SlimeBullet::makerDown() const {
    if (!hasMaker_) return false;
    const Entity* slime = maker_.get();
    return !slime || slime->isDie;
}

void SlimeBullet::dryUp() {
    isDie = true;
    if (auto* box = get<eng::BoxCollision>()) box->setEnabled(false);
    findRenderer();
    if (eng::Sprite* s = m_renderer.get())
        eng::Tween::color(*s, eng::Color::clear(), kDryUpSeconds);
}

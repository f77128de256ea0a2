/*
 * Implements what enemies share: start-up copies the tuning record into live state, ray and circle
 * queries become flags, and hits or trap contacts lead to Die(). init() has to run before the
 * body, animator and sprite can respond, because it fills those references; until then the calls
 * on them are skipped. Flip, the sensor checks, MysetParamAnim and setDust are virtual, so the
 * shared sequences here pick up a species' own versions.
 */
#include "game/enemies/Entity.h"

#include <algorithm>

#include "engine/physics/queries.h"
#include "game/enemies/EnemyServices.h"
#include "game/roles/GameNames.h"
#include "game/sound/GameClips.h"

namespace {
// Die(): the body pops up, falls through the level and is gone after a while.
constexpr float kDeathGravityScale = 2.f;
constexpr float kDeathPopSpeed = 6.f;
constexpr double kDeathRemovalSeconds = 2.0;
constexpr int kDeathSortingOrder = 10;  // the falling body is drawn in front of the level

using game_names::kTrapLayer;

// The base boolean family, cleared in this order before the named one is set.
constexpr const char* kBaseFamily[] = {"IsIDE",     "IsRun", "IsAttack",    "IsDie",
                                       "IsHitWall", "IsHit", "IsFindEnemy", "IsWaitingAttack"};

// Debug view of the sensors.
constexpr float kDebugCircleRadius = 0.2f;
constexpr int kDebugCircleSegments = 12;
constexpr float kDebugLineWidth = 0.03f;
constexpr eng::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1};

void addCircle(eng::DrawList& list, eng::Vec2 centre, float radius, eng::Color color) {
    eng::LineItem line;
    line.width = kDebugLineWidth;
    line.color = color;
    // The end index is included, so the first point is repeated and the ring closes: 12 segments
    // of 30 degrees need 13 points.
    for (int i = 0; i <= kDebugCircleSegments; ++i)
        line.points.push_back(centre +
                              eng::Vec2{radius, 0}.rotated(360.f * i / kDebugCircleSegments));
    list.addLine(std::move(line));
}

void addSegment(eng::DrawList& list, eng::Vec2 from, eng::Vec2 to, eng::Color color) {
    eng::LineItem line;
    line.width = kDebugLineWidth;
    line.color = color;
    line.points = {from, to};
    list.addLine(std::move(line));
}
}  // namespace

const EntityDataATypeObject& Entity::data() const {
    // Content without a record is an error; a record of defaults keeps the enemy from crashing.
    static const EntityDataATypeObject defaults{};
    return entityData ? *entityData : defaults;
}

// A record already referenced by the content wins over one found on the object. Calling this again
// would restore full health and the starting facing.
void Entity::init() {
    if (!entityData) entityData = get<EntityDataATypeObject>();
    if (!entityData) reportMissing("EntityDataATypeObject");
    const EntityDataATypeObject& record = data();

    // A direction is a sign; clamping keeps any number content holds from overflowing here.
    facingDirection = -std::clamp(record.beginDirection, -1, 1);
    // Undoes the negation above and writes the matching scale: a record of -1 is stored as 1, then
    // flipped to -1, with a horizontal scale of 1.
    Flip();

    currentHealth = record.maxHealth;
    countTopHitToDie = record.countTopHitToDie;
    IsFallGround = record.IsFallGround;

    rb = get<eng::PhysicsBody>();
    anim = enemy_services::animatorOf(object());
    m_renderer = enemy_services::spriteOf(object());
}

void Entity::onStart() {
    init();
    isActive = false;
}

void Entity::onFrame() {
    // The visibility wait: once seen on screen the enemy stays active.
    if (!isActive) isActive = enemy_services::isDrawnByCamera(m_renderer.get());
}

void Entity::SetVelocity(float velocity) {
    // The vertical speed is carried over, so setting a walking speed does not cancel a fall or a
    // hop.
    velocityWorkspace = {facingDirection * velocity, rb ? rb->velocity().y : 0.f};
    if (rb) rb->setVelocity(velocityWorkspace);
}

void Entity::SetVelocity(float velocity, eng::Vec2 angle, int direction) {
    // Normalising makes velocity the full launch speed whatever the length of angle. Angle (3, 4),
    // velocity 10 and direction -1 give (-6, 8); direction mirrors the horizontal part only.
    eng::Vec2 a = angle.normalized();
    velocityWorkspace = {a.x * velocity * direction, a.y * velocity};
    if (rb) rb->setVelocity(velocityWorkspace);
}

bool Entity::rayHits(const eng::Ref<eng::SceneObject>& from, eng::Vec2 direction, float length,
                     eng::LayerMask mask) const {
    // A missing sensor point counts as no hit. For the ledge sensor that reads as no ground ahead,
    // so walkers that mind ledges will turn.
    if (!from) {
        reportMissing("sensor point");
        return false;
    }
    return eng::Physics::raycast(from->position2(), direction, length, mask).has_value();
}

bool Entity::CheckWall() {
    return rayHits(wallCheck, object().right(), data().wallCheckDistance, data().whatIsGround);
}

bool Entity::CheckTrap() {
    return rayHits(wallCheck, object().right(), data().wallCheckDistance, data().whatIsTrap);
}

bool Entity::CheckLedge() {
    // Cast straight down in world space, whatever the enemy's rotation. True means there is floor
    // under the sensor, so false is the signal to turn.
    return rayHits(ledgeCheck, {0, -1}, data().ledgeCheckDistance, data().whatIsGround);
}

bool Entity::CheckGround() {
    if (!groundCheck) {
        reportMissing("groundCheck");
        return false;
    }
    return eng::Physics::overlapCircle(groundCheck->position2(), data().groundCheckRadius,
                                       data().whatIsGround) != nullptr;
}

bool Entity::CheckPlayerInMinAgroRange() {
    // Multiplying by the facing turns the ray around with the enemy, so a hero behind it goes
    // unnoticed.
    return rayHits(playerCheck, object().right() * float(facingDirection), data().minAgroDistance,
                   data().whatIsPlayer);
}

bool Entity::CheckPlayerInMaxAgroRange() {
    return rayHits(playerCheck, object().right() * float(facingDirection), data().maxAgroDistance,
                   data().whatIsPlayer);
}

bool Entity::CheckPlayerInCloseRangeAction() {
    return rayHits(playerCheck, object().right() * float(facingDirection),
                   data().closeRangeActionDistance, data().whatIsPlayer);
}

// Takes one snapshot of the sensors, which stays unchanged until the next call, even after a Flip.
// The longer hero range and the ground check are not part of it, so a state that needs them must
// call them itself.
void Entity::DoChecks() {
    isPlayerInMinAgroRange = CheckPlayerInMinAgroRange();
    isDectectingLedge = CheckLedge();
    isDetectingWall = CheckWall();
    isDetectingTrap = CheckTrap();
    performCloseRangeAction = CheckPlayerInCloseRangeAction();
}

void Entity::applyFacingScale() {
    // Overwrites the whole local scale, so any size set on the object is replaced by 1.
    object().setLocalScale({-float(facingDirection), 1, 1});
}

void Entity::Flip() {
    facingDirection = -facingDirection;
    applyFacingScale();
}

// Sets the facing outright instead of toggling it, so repeating the call with the same argument
// changes nothing.
void Entity::Flip(bool isEnemyMoveLeft) {
    facingDirection = isEnemyMoveLeft ? -1 : 1;
    applyFacingScale();
}

void Entity::getAttack(int dame) {
    // With the default health of 30 and 1 damage per shot, the thirtieth hit kills and the earlier
    // ones only play the hit state.
    currentHealth -= dame;
    if (currentHealth <= 0)
        Die();
    else
        MysetParamAnim("IsHit");
}

int Entity::getAndSetAttack(int dame, bool isCollitionTop, bool /*isCollitionLeft*/,
                            bool isStarEffet) {
    // Handled before the stomp test, so star power kills from any side and whatever health is
    // left.
    if (isStarEffet) {
        currentHealth = 0;
        playClip(GameClip::EnemyGetDameFromStarEffect);
        Die();
        return kHarmless;
    }
    // A touch that is not from above leaves the enemy unchanged; the caller is told to hurt the
    // hero.
    if (!isCollitionTop) return kHurtsHero;
    currentHealth -= dame;
    playClip(GameClip::JumpHeadEnemy);
    if (currentHealth <= 0)
        Die();
    else
        MysetParamAnim("IsHit");
    // Returned for a killing stomp as well as a surviving one, so the hero bounces either way.
    return kStompLanded;
}

void Entity::Die() {
    isDie = true;
    // Without its body collider the enemy meets nothing any more and falls through the floor.
    if (auto* box = get<eng::BoxCollision>()) box->setEnabled(false);
    if (rb) {
        // Gravity and the pop need a dynamic body, so one that was moved by other means is
        // switched here.
        rb->setBodyType(eng::BodyType::Dynamic);
        rb->setGravityScale(kDeathGravityScale);
        rb->setVelocity({rb->velocity().x, kDeathPopSpeed});
    }
    // Removal is delayed, so the object remains for the fall and the calls below still work on it.
    // States that go on updating meanwhile have to test isDie themselves.
    eng::runtime().destroy(&object(), kDeathRemovalSeconds);
    // Death shows the hit state; "IsDie" is cleared with the rest of the family and not set.
    MysetParamAnim("IsHit");
    enemy_services::setSortingOrder(m_renderer.get(), kDeathSortingOrder);
}

void Entity::onContactBegin(const eng::Contact& contact) {
    if (!contact.otherObject) return;
    if (eng::Layers::name(contact.otherObject->layer()) == kTrapLayer) Die();
}

void Entity::setAnimBool(const std::string& name, bool value) {
    enemy_services::setAnimatorBool(anim.get(), name, value);
}

void Entity::MysetParamAnim(const std::string& namstace) {
    // Clearing first leaves one family boolean true. A name outside this list is set too, but
    // later calls will not clear it, so a species with extra states needs its own list.
    for (const char* name : kBaseFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

void Entity::setDust(const std::string& namstace) {
    // Dust follows the state name, so each switch also starts or stops the effect: "IsRun" turns
    // it on, "IsHit" turns it off.
    bool dusty = namstace == "IsRun" || namstace == "IsAttack" || namstace == "IsRoll";
    if (myParticle) myParticle->setPlaying(dusty);
}

void Entity::drawSensors(eng::DrawList& list) const {
    const EntityDataATypeObject& d = data();
    if (groundCheck) addCircle(list, groundCheck->position2(), kDebugCircleRadius, kRed);
    if (ledgeCheck)
        addSegment(list, ledgeCheck->position2(),
                   ledgeCheck->position2() + eng::Vec2{0, -d.ledgeCheckDistance}, kBlue);
    if (wallCheck)
        addSegment(list, wallCheck->position2(),
                   wallCheck->position2() + eng::Vec2{d.wallCheckDistance, 0}, kGreen);
    if (playerCheck) {
        // One marker per hero range, placed at the end of the ray on the facing side.
        for (float reach : {d.closeRangeActionDistance, d.minAgroDistance, d.maxAgroDistance})
            addCircle(list, playerCheck->position2() + eng::Vec2{facingDirection * reach, 0},
                      kDebugCircleRadius, kYellow);
    }
}

void Entity::drawEverySensor(eng::DrawList& list) {
    if (!eng::Runtime::exists()) return;
    for (Entity* e : eng::runtime().findComponents<Entity>()) e->drawSensors(list);
}

void Entity::reportMissing(const char* what) const {
    // Once per enemy: a content error, not something to repeat every frame.
    if (reportedMissing_) return;
    reportedMissing_ = true;
    eng::log("Entity " + object().path() + ": missing " + what);
}

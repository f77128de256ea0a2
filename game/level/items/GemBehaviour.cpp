/*
 * Runs an item from its appearance to its removal. onCreate fills in the references and sets up a
 * coin, setType gives the kind and holds the trigger off for a moment, and onTriggerEnter then
 * either collects the item for the hero or settles a falling one on its row. The isCollected flag
 * makes collection happen once, though removal waits for the effect to finish.
 */
#include "game/level/items/GemBehaviour.h"

#include "engine/render/particle_effect.h"
#include "game/level/items/ItemServices.h"

namespace {
void setTrigger(const eng::Ref<eng::Collider>& trigger, bool on) {
    if (trigger) trigger->setEnabled(on);
}
}  // namespace

eng::PhysicsBody* GemBehaviour::body() const {
    return get<eng::PhysicsBody>();
}

const char* GemBehaviour::soundOf(ITEM_TYPE type) {
    switch (type) {
        case COIN:
            return "_soundAddCoin";
        case MUSHROOM:
            return "_soundAddMushRoom";
        case GUN:
            return "_soundAddGun";
        case STAR:
            return "_soundAddStar";
        case NONE:
            break;
    }
    return nullptr;
}

void GemBehaviour::onCreate() {
    if (!m_Anim) m_Anim = get<eng::Animator>();
    // Used only when content names no trigger; with several trigger colliders the last one found
    // is kept.
    if (!m_Trigger) {
        for (eng::Collider* c : object().getAll<eng::Collider>())
            if (c->isTrigger) m_Trigger = c;
    }
    if (collectedParticleSystem)
        if (auto* fx = collectedParticleSystem->get<eng::ParticleEffect>())
            durationOfCollectedParticleSystem = fx->duration;
    if (m_GemType == COIN) {
        // A coin placed in the level floats where the designer put it.
        if (auto* b = body()) b->setGravityScale(0);
        setType(COIN, false);
    }
}

// May follow onCreate's coin setup, so a jump replaces the zero gravity scale set there. NONE
// returns early and leaves the trigger as it was.
void GemBehaviour::setType(ITEM_TYPE type, bool isJump) {
    if (isJump)
        if (auto* b = body()) {
            b->setGravityScale(kJumpGravityScale);
            b->setVelocity(kJumpVelocity);
        }
    m_GemType = type;
    switch (type) {
        case NONE:
            return;
        case COIN:
            if (m_Anim) m_Anim->setBool("IsFruitApple", true);
            if (spriteRenderrer) spriteRenderrer->setActive(true);
            break;
        case MUSHROOM:
        case GUN:
        case STAR:
            if (m_Anim) {
                // The coin boolean may already be on from onCreate, so it is cleared before the
                // new kind's is set.
                m_Anim->setBool("IsFruitApple", false);
                m_Anim->setBool(type == MUSHROOM ? "IsMushRoom"
                                : type == GUN    ? "IsGun"
                                                 : "IsStar",
                                true);
            }
            break;
    }
    setTrigger(m_Trigger, false);
    // The delayed call holds its own reference to the collider, not the item, and setTrigger tests
    // it before use.
    eng::Ref<eng::Collider> trigger = m_Trigger;
    invoke(kTriggerDelaySeconds, [trigger] { setTrigger(trigger, true); });
}

void GemBehaviour::onTriggerEnter(eng::Collider& other) {
    if (isCollected) return;
    if (item_services::isHero(other)) {
        if (const char* clip = soundOf(m_GemType)) item_services::playOneShot(clip);
        collect();
        return;
    }
    eng::PhysicsBody* b = body();
    // Only a falling item settles; one still rising at the start of its jump passes through
    // whatever it touches.
    if (b && b->velocity().y < 0) settle();
}

void GemBehaviour::collect() {
    // Set before the reward is handed over, so another touch cannot pay twice.
    isCollected = true;
    item_services::heroGetItem(m_GemType);
    setTrigger(m_Trigger, false);
    if (spriteRenderrer) spriteRenderrer->setActive(false);
    if (collectedParticleSystem) {
        collectedParticleSystem->setActive(true);
        if (auto* fx = collectedParticleSystem->get<eng::ParticleEffect>()) fx->play();
    }
    // The object must stay active while its effect plays, so only the picture and trigger go now;
    // without an effect the delay is 0.
    eng::Ref<eng::SceneObject> self = &object();
    invoke(durationOfCollectedParticleSystem, [self] {
        if (!self) return;
        self->setActive(false);
        eng::runtime().destroy(self.get());
    });
}

// Needs a body; onTriggerEnter checks for one before calling.
void GemBehaviour::settle() {
    eng::PhysicsBody* b = body();
    b->setVelocity({0, 0});
    b->setGravityScale(0);
    eng::Vec3 p = object().position();
    // Snaps to the middle of a row: y 3.2 rounds to 3 and gives 3.5, while 2.5 rounds to the even
    // 2 and stays at 2.5.
    object().setPosition(eng::Vec3{p.x, eng::roundHalfToEven(p.y) + 0.5f, p.z});
}

/*
 * Runs an item from its appearance to its pickup. setType gives it a kind, optionally launches it,
 * and holds its trigger off for a moment; onTriggerEnter then either collects it for the hero or,
 * while it falls, settles it on what it met. collect reports the kind, hides the picture and
 * destroys the object after the effect. m_GemType selects the animation, the sound and what the
 * hero receives.
 */
#include "game/items/GemBehaviour.h"

#include <cmath>

#include "engine/render/particle_effect.h"
#include "game/items/ItemServices.h"

namespace {
void setTrigger(const eng::Ref<eng::Collider>& trigger, bool on) {
    if (trigger) trigger->setEnabled(on);
}
}  // namespace

eng::PhysicsBody* GemBehaviour::body() const {
    return get<eng::PhysicsBody>();
}

std::optional<GameClip> GemBehaviour::soundOf(ITEM_TYPE type) {
    switch (type) {
        case COIN:
            return GameClip::AddCoin;
        case MUSHROOM:
            return GameClip::AddMushRoom;
        case GUN:
            return GameClip::AddGun;
        case STAR:
            return GameClip::AddStar;
        case NONE:
            break;
    }
    return std::nullopt;
}

void GemBehaviour::onCreate() {
    if (!m_Anim) m_Anim = get<eng::SpriteAnimator>();
    // Without an assigned trigger, the last trigger collider found on the object is used.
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
        // Must follow setType, which switches the spin on; this switches it off again until the
        // coin's delay is over.
        startSpinLate();
    } else {
        // Other kinds keep their gravity and trigger; they only show what they are, since one
        // template serves every kind.
        showKind(m_GemType);
    }
}

float GemBehaviour::spinDelay(eng::Vec2 where) {
    // Steps that are not simple fractions of a turn: neighbours one tile apart differ by
    // more than a frame, and no short row repeats.
    constexpr float kPerUnitX = 0.37f, kPerUnitY = 0.23f;
    // Only the fraction of the turn counts: at (1, 0) it is 0.37 of kCoinSpinSeconds. Using floor
    // keeps it from 0 up to 1 for negative places too: (-1, 0) gives 0.63.
    const float turns = where.x * kPerUnitX + where.y * kPerUnitY;
    return (turns - std::floor(turns)) * kCoinSpinSeconds;
}

void GemBehaviour::startSpinLate() {
    if (!m_Anim) return;
    const float delay = spinDelay(object().position2());
    // No delay is needed here, and the spin that setType began simply goes on.
    if (delay <= 0) return;
    // Until then it shows its picture's still frame.
    m_Anim->setBool("IsFruitApple", false);
    eng::Ref<eng::SpriteAnimator> anim = m_Anim;
    eng::Ref<GemBehaviour> self = this;
    invoke(delay, [anim, self] {
        // The kind may have been changed by setType during the delay, and another kind must not
        // start to spin.
        if (anim && self && self->m_GemType == COIN) anim->setBool("IsFruitApple", true);
    });
}

void GemBehaviour::showKind(ITEM_TYPE type) {
    if (!m_Anim || type == NONE) return;
    if (type == COIN) {
        m_Anim->setBool("IsFruitApple", true);
        return;
    }
    m_Anim->setBool("IsFruitApple", false);
    // Only this kind's boolean on, whatever kind the item showed before.
    m_Anim->setBool("IsMushRoom", type == MUSHROOM);
    m_Anim->setBool("IsGun", type == GUN);
    m_Anim->setBool("IsStar", type == STAR);
}

void GemBehaviour::setType(ITEM_TYPE type, bool isJump) {
    // Gravity is set again here because onCreate turns it off for a coin, which would otherwise
    // rise without coming down.
    if (isJump)
        if (auto* b = body()) {
            b->setGravityScale(kJumpGravityScale);
            b->setVelocity(kJumpVelocity);
        }
    m_GemType = type;
    // NONE leaves the animation and trigger as they were, though a jump has already been applied.
    if (type == NONE) return;
    showKind(type);
    if (type == COIN && spriteRenderrer) spriteRenderrer->setActive(true);
    // Off until kTriggerDelaySeconds has passed, so an item just released cannot be picked up
    // through this trigger at once.
    setTrigger(m_Trigger, false);
    eng::Ref<eng::Collider> trigger = m_Trigger;
    invoke(kTriggerDelaySeconds, [trigger] { setTrigger(trigger, true); });
}

void GemBehaviour::onTriggerEnter(eng::Collider& other) {
    // The object outlives its pickup while the effect plays, so this flag keeps it from being
    // counted twice.
    if (isCollected) return;
    if (item_services::isHero(other)) {
        if (std::optional<GameClip> clip = soundOf(m_GemType)) playClip(*clip);
        collect();
        return;
    }
    eng::PhysicsBody* b = body();
    // A rising item ignores what it passes, so it can leave the box it came from; only on the way
    // down does it come to rest.
    if (b && b->velocity().y < 0) settle();
}

void GemBehaviour::collect() {
    isCollected = true;
    item_services::heroGetItem(m_GemType);
    setTrigger(m_Trigger, false);
    if (spriteRenderrer) spriteRenderrer->setActive(false);
    if (collectedParticleSystem) {
        collectedParticleSystem->setActive(true);
        if (auto* fx = collectedParticleSystem->get<eng::ParticleEffect>()) fx->play();
    }
    eng::Ref<eng::SceneObject> self = &object();
    // The delay is 0 when no particle effect was found.
    invoke(durationOfCollectedParticleSystem, [self] {
        if (!self) return;
        self->setActive(false);
        eng::runtime().destroy(self.get());
    });
}

void GemBehaviour::settle() {
    // The caller has checked the body; settle must not be called without one.
    eng::PhysicsBody* b = body();
    b->setVelocity({0, 0});
    b->setGravityScale(0);
    eng::Vec3 p = object().position();
    // Snaps the height to the middle between whole numbers: 2.3 becomes 2.5 and 2.7 becomes 3.5.
    // Exact halves round to even first, so 2.5 stays 2.5 but 3.5 becomes 4.5.
    object().setPosition(eng::Vec3{p.x, eng::roundHalfToEven(p.y) + 0.5f, p.z});
}

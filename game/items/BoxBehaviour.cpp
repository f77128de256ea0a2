/*
 * Decides whether a touch of the hero is a bump from below and what the box gives for it. Solid
 * boxes are bumped through onContactBegin and hidden blocks through onTriggerEnter; both lead to
 * hit, which deals with an enemy on top, releases the item and shakes the box. onStart fixes the
 * box's picture, layer and whether it breaks, and release relies on those choices. A spent box has
 * m_isHeroCanTouch off, so later contacts only make a sound.
 */
#include "game/items/BoxBehaviour.h"

#include <algorithm>

#include "engine/physics/body.h"
#include "engine/physics/queries.h"
#include "engine/render/particle_effect.h"
#include "game/enemies/Entity.h"
#include "game/items/ItemServices.h"
#include "game/items/ItemSpriteCollection.h"
#include "game/roles/GameNames.h"
#include "game/sound/GameClips.h"

namespace {
using game_names::kEnemyLayer;

// The hero's collision bounds: their point closest to `to`, and their height.
struct HeroReach {
    eng::Vec2 closest;
    float height = 0;
};
// Clamping `to` into the bounds gives the closest point; a `to` inside the bounds comes back
// unchanged.
HeroReach reachOf(const eng::Collider& hero, eng::Vec2 to) {
    eng::Collider::Bounds b = hero.bounds();
    return {{eng::clamp(to.x, b.min.x, b.max.x), eng::clamp(to.y, b.min.y, b.max.y)},
            b.max.y - b.min.y};
}
}  // namespace

eng::SceneObject* BoxBehaviour::pictureObject() const {
    // A picture on the box's own object is refused, because moving it would move the collider too.
    if (!spriteRenderer || &spriteRenderer->object() == &object()) return nullptr;
    return &spriteRenderer->object();
}

void BoxBehaviour::onStart() {
    if (!m_BoxCollider) m_BoxCollider = get<eng::BoxCollision>();
    if (collectedParticleSystem)
        if (auto* fx = collectedParticleSystem->get<eng::ParticleEffect>())
            durationOfCollectedParticleSystem = fx->duration;
    if (subItemSpriteRenderer) subItemSpriteRenderer->frame.clear();
    if (m_type == ROCK_HIDE) {
        if (spriteRenderer) spriteRenderer->frame.clear();
        if (m_BoxCollider) m_BoxCollider->isTrigger = true;
        // Queries count triggers: on its own layer the hidden block would be ground to the
        // hero's feet and a wall to the walkers' rays before anyone can see it.
        revealLayer = object().layer();
        object().setLayer(kHiddenLayer);
    } else if (ItemSpriteCollection* store = ItemSpriteCollection::find();
               store && spriteRenderer) {
        // One box recipe serves every kind: the live picture comes with the level's store.
        std::string live = store->boxPicture(m_type == QUESTION ? 1 : 0);
        if (!live.empty()) spriteRenderer->frame = live;
    }
    // Decided once, from the starting count. A brick that starts with 2 or more does not turn into
    // a breaking one as its count runs down; it ends up spent.
    m_isDestroyEffect = m_type == NORMAL && m_CountCoin <= 1;
    anim = get<eng::SpriteAnimator>();
}

void BoxBehaviour::onContactBegin(const eng::Contact& contact) {
    // With a collision box set, contacts of the box's other colliders are ignored.
    if (!contact.other || (m_BoxCollider && contact.self != m_BoxCollider.get())) return;
    if (!item_services::isHero(*contact.other)) return;
    eng::SceneObject& hero = item_services::bodyObjectOf(*contact.other);
    if (revealedUnder.get() == &hero && eng::gameClock().time() < revealedAt + kRevealGraceSeconds)
        return;
    eng::Vec2 at = object().position2();
    HeroReach r = reachOf(*contact.other, at);
    // The velocity the hero came in with, before the solver stopped it against the box.
    float heroVy = contact.relativeVelocity.y;
    // The contact gives velocity relative to the box, so a moving box's own velocity is added back
    // to get the hero's.
    if (auto* own = get<eng::PhysicsBody>()) heroVy += own->velocity().y;
    // The hero's closest point must lie more than a quarter of his height below the box's centre
    // and above his own position, and he must not be falling. With the box at y 5 and a hero 1.6
    // high, that point must be below 4.6. This rules out landing on top and brushing the sides.
    bool fromBelow =
        r.closest.y < at.y - 0.25f * r.height && r.closest.y > hero.position().y && heroVy >= 0;
    if (!fromBelow) return;
    if (m_isHeroCanTouch)
        hit();
    else
        playClip(GameClip::BrickStone);
}

void BoxBehaviour::onTriggerEnter(eng::Collider& other) {
    // Only a hidden block is a trigger; a solid box also hears the hero's own trigger areas.
    if (!m_BoxCollider || !m_BoxCollider->isTrigger || !item_services::isHero(other)) return;
    eng::SceneObject& hero = item_services::bodyObjectOf(other);
    HeroReach r = reachOf(other, object().position2());
    eng::PhysicsBody* heroBody = other.attachedBody();
    float heroVy = heroBody ? heroBody->velocity().y : 0.f;
    // Same idea as for a solid box, measured from the hero: the block's centre must be level with
    // his upper part, he must not be falling, and he must be off the ground. Otherwise he passes
    // through and the block stays hidden. A hero without a body counts as having no vertical
    // speed.
    if (!(r.closest.y > hero.position().y + 0.25f * r.height) || heroVy < 0 ||
        item_services::heroIsGrounded(hero))
        return;
    eng::log("222");
    hit();
    m_BoxCollider->isTrigger = false;
    object().setLayer(revealLayer);
    // Remembered for onContactBegin: once solid, the block overlaps this hero and would at once
    // report a contact with him.
    revealedUnder = &hero;
    revealedAt = eng::gameClock().time();
    // Stops his rise at the block while keeping his sideways speed.
    if (heroBody) heroBody->setVelocity({heroBody->velocity().x, 0});
}

void BoxBehaviour::hit() {
    killEnemyOnTop();
    release();
    shake();
}

void BoxBehaviour::killEnemyOnTop() {
    if (!m_BoxCollider) return;
    eng::Vec2 size = m_BoxCollider->size;
    eng::Vec2 at = object().position2();
    // The query box is as large as the collider but raised by a quarter of its height: a 1 by 1
    // box at (4, 2) is queried around (3.9, 2.25). It returns a single collider, so one bump kills
    // at most one enemy.
    eng::Vec2 centre{at.x - size.x / 10, at.y + 0.25f * size.y};
    eng::Collider* found =
        eng::Physics::overlapBox(centre, size, 0, eng::Layers::mask(kEnemyLayer));
    if (!found) return;
    if (auto* enemy = item_services::bodyObjectOf(*found).get<Entity>()) enemy->Die();
}

void BoxBehaviour::release() {
    if (m_SubTypeGem != GemBehaviour::NONE) {
        ItemSpriteCollection* store = ItemSpriteCollection::find();
        if (store && store->m_ItemTemplate) {
            // The item is placed under the box's parent, not the box, so it stays active when a
            // broken box is switched off.
            eng::SceneObject* item = eng::runtime().instantiate(
                *store->m_ItemTemplate.object, object().position2(), object().parent());
            item->setRotation(object().rotation());
            eng::Vec3 local = item->localPosition();
            // Both objects share a parent, so their local depths can be compared directly.
            item->setLocalPosition(
                eng::Vec3{local.x, local.y, object().localPosition().z + kReleaseDepth});
            if (auto* gem = item->get<GemBehaviour>()) gem->setType(m_SubTypeGem, true);
        } else {
            eng::log("BoxBehaviour " + object().path() + ": no item template to release");
        }
    }
    if (m_isDestroyEffect) {
        // The box stops blocking and showing at once, but its object stays active until the
        // effect's duration has passed.
        if (m_BoxCollider) m_BoxCollider->setEnabled(false);
        if (spriteRenderer) spriteRenderer->setEnabled(false);
        if (collectedParticleSystem) {
            collectedParticleSystem->setActive(true);
            if (auto* fx = collectedParticleSystem->get<eng::ParticleEffect>()) fx->play();
        }
        eng::Ref<eng::SceneObject> self = &object();
        invoke(durationOfCollectedParticleSystem, [self] {
            if (self) self->setActive(false);
        });
        playClip(GameClip::BrickBreak);
    } else {
        playClip(GameClip::BrickStone);
    }
    switch (m_type) {
        case NORMAL:
            // A brick starting at 3 goes to 2, then 1, and is spent at 0. A breaking brick leaves
            // here too, since it needs no spent picture.
            --m_CountCoin;
            if (m_CountCoin > 0 || m_isDestroyEffect) break;
            spend(ItemSpriteCollection::kSpentBrick);
            break;
        case QUESTION:
            spend(ItemSpriteCollection::kSpentQuestion);
            break;
        case ROCK_HIDE:
            spend(ItemSpriteCollection::kSpentBrick);
            if (spriteRenderer) spriteRenderer->color = eng::Color::white();
            break;
    }
}

void BoxBehaviour::spend(size_t picture) {
    // Comes before the early return, so a box without a picture or store is spent all the same.
    m_isHeroCanTouch = false;
    ItemSpriteCollection* store = ItemSpriteCollection::find();
    if (!spriteRenderer || !store) return;
    std::string frame = store->boxPicture(picture);
    if (!frame.empty()) spriteRenderer->frame = frame;
}

void BoxBehaviour::shake() {
    if (!anim) return;
    // Turned off again after kShakeSeconds, so that the next bump can turn it on anew.
    anim->setBool("ISSHAKE", true);
    eng::Ref<eng::SpriteAnimator> a = anim;
    invoke(kShakeSeconds, [a] {
        if (a) a->setBool("ISSHAKE", false);
    });
}

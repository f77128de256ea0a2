#pragma once
// An item box the hero bumps from below: a brick, a question box or a hidden block. A counted
// bump kills one enemy standing on the box, releases the box's item (which pops up out of
// it), shakes the box, and then the box breaks, stays for further bumps, or is spent.
//
//   NORMAL     a brick: with m_CountCoin <= 1 it breaks on its first bump; with N >= 2 it
//              takes N bumps, each releasing an item, then is spent
//   QUESTION   one bump, then spent
//   ROCK_HIDE  invisible and passable until the hero jumps into it from below; then visible,
//              solid and spent
// A spent box only thuds (_soundBrickStone) when bumped.
//
// Content: a collision box, a picture (a Sprite, on a child object so the bump can move it),
// an animator with the boolean "ISSHAKE", a break effect object and the level's
// ItemSpriteCollection.

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/items/GemBehaviour.h"

class BoxBehaviour : public eng::Component {
    LP_COMPONENT(BoxBehaviour, eng::Component)
  public:
    enum BOXTYPE { NORMAL = 0, QUESTION = 1, ROCK_HIDE = 2 };

    static constexpr double kShakeSeconds = 0.1;
    // The solid block a hidden block turns into is not bumped again by the hero it was
    // revealed under, while the physics pushes that hero out of it.
    static constexpr double kRevealGraceSeconds = 0.1;
    static constexpr float kReleaseDepth = -3;  // released items show in front of the box
    static constexpr int kHiddenLayer = 0;      // "Default": meets the hero, is no ground

    LP_FIELD(eng::Ref<eng::Sprite>, spriteRenderer);                // the box's picture
    LP_FIELD(eng::Ref<eng::Sprite>, subItemSpriteRenderer);         // cleared at start
    LP_FIELD(eng::Ref<eng::SceneObject>, collectedParticleSystem);  // the break effect
    LP_FIELD(eng::Ref<eng::BoxCollision>, m_BoxCollider);           // the collision box
    LP_FIELD(int, m_CountCoin, = 1);
    LP_FIELD(BOXTYPE, m_type, = NORMAL);
    LP_FIELD(GemBehaviour::ITEM_TYPE, m_SubTypeGem, = GemBehaviour::NONE);

    void onStart() override;
    void onContactBegin(const eng::Contact& contact) override;
    void onTriggerEnter(eng::Collider& other) override;

    bool heroCanTouch() const { return m_isHeroCanTouch; }
    bool breaksOnHit() const { return m_isDestroyEffect; }
    // The object the bump moves: the picture's, when it is not the box itself.
    eng::SceneObject* pictureObject() const;

  private:
    void hit();
    void killEnemyOnTop();
    void release();
    void shake();
    void spend(size_t picture);

    LP_FIELD(float, durationOfCollectedParticleSystem, = 0);
    LP_FIELD(bool, m_isDestroyEffect, = true);
    LP_FIELD(bool, m_isHeroCanTouch, = true);
    eng::Ref<eng::SpriteAnimator> anim;
    eng::Ref<eng::SceneObject> revealedUnder;  // the hero a hidden block showed itself to
    double revealedAt = -1;
    int revealLayer = 0;  // the content's layer, taken back when a hidden block shows itself
};

LP_ENUM_NAMES(BoxBehaviour::BOXTYPE, "NORMAL", "QUESTION", "ROCK_HIDE");

#pragma once
// Something whose touch hurts the hero: hazards, the bosses, the enemies' projectiles. The
// hero's contact check asks it on every touch of an object on the "Enemy" layer; an object
// that has this among its components hurts a hero who is neither dead nor invulnerable.
// (Enemies built on Entity settle their contacts themselves and do not need it.)

class HurtsHeroOnTouch {
  public:
    virtual ~HurtsHeroOnTouch() = default;

    // Whether a touch hurts now; false once it is dead, for instance.
    virtual bool harmsHeroNow() const { return true; }
    // Told right after its touch hurt the hero (a projectile ends itself here).
    virtual void afterHurtingHero() {}
};

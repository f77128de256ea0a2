#pragma once
// Something the hero's shots damage. A shot calls it on the components of the object whose
// collider it touched. Enemies built on Entity take one point (getAttack(1)); a boss takes
// its gun hit (GetAttackByGun) and, being hit through its body parts, only when the collider
// touched is on a child object.

class TakesGunHits {
  public:
    virtual ~TakesGunHits() = default;

    virtual void takeGunHit() = 0;
    // Whether a hit counts only when the touched collider's object has a parent.
    virtual bool onlyThroughChildColliders() const { return false; }
};

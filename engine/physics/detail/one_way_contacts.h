#pragma once
// The physics world's own: which contacts with one-way colliders hold. A one-way collider
// (Collider::oneWay) is solid only to what comes down onto it from its up side; a body that
// meets it from below or from the side passes through. The decision is made per contact when
// it begins touching, from where the other collider is (its lowest point against the one-way
// collider's top, along the one-way collider's up), and kept for the contact's life, so a body
// half way through is never popped out on top:
//   Solid      the other rests on it: a normal contact
//   FromBelow  passing; turns Solid once the other stands above the top and is not rising
//   Dropping   asked to fall through (down + jump on a plank); stays passing until apart
// Before the solver (Box2D's PreSolve) every passing contact is switched off for that step.
// Passing contacts are not touches: components hear neither their begin nor their end.

#include <unordered_map>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;

namespace eng {

class Collider;

class OneWayContacts {
  public:
    enum class Pass { Solid, FromBelow, Dropping };

    // Below the top by no more than this, a collider counts as coming from above (the solver
    // lets shapes sink a little into what they land on).
    static constexpr float kAboveTolerance = 0.1f;
    // A passing collider this close under the top, not rising, is standing on it.
    static constexpr float kStandTolerance = 0.05f;

    // A contact began touching. False when it passes (no touch begins).
    bool begin(b2Contact* c);
    // A contact stopped touching (or its fixtures went). False when it was passing.
    bool end(b2Contact* c);
    // Before the solver: switches a passing contact off for this step. True when a passing
    // contact just turned solid (a touch begins now).
    bool preSolve(b2Contact* c);
    // Every solid contact of `body` with a one-way collider starts dropping; those contacts
    // are returned, so their touches can end.
    std::vector<b2Contact*> drop(const b2Body* body);
    // Whether `oneWay` holds `body` now: the decision of their contacts, or for a body not
    // touching it, whether it is above the top.
    bool holds(const Collider& oneWay, const b2Body* body) const;

  private:
    static const Collider* oneWayOf(b2Contact* c, b2Fixture** platform, b2Fixture** other);
    static Pass decide(b2Fixture* platform, b2Fixture* other, bool fresh);
    // Whether `other` reaches no lower along the platform's up than its top minus `tolerance`.
    static bool above(const Collider& platform, const b2Fixture* pf, const Collider& other,
                      float tolerance);
    std::unordered_map<b2Contact*, Pass> passes_;
};

}  // namespace eng

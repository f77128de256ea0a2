#pragma once
// What Box2D can take. Box2D stops the process (an assertion) on a NaN, on a value that
// overflows inside its solver, or on a polygon whose points coincide; content and recordings
// may hold any of those. Everything handed to Box2D passes through here: the level checker
// reports values outside these bounds, and at run time they are clamped (bodies) or refused
// with one log line (shapes), never passed on.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class SceneObject;

// World units: levels are a few hundred units wide; far past that a float loses the
// centimetres the solver needs.
constexpr float kMaxCoordinate = 1e5f;
constexpr float kMaxShapeSize = 1e4f;  // width, height, radius
constexpr float kMaxScale = 1e4f;      // an object's scale
constexpr float kMaxRotation = 1e6f;   // degrees
constexpr float kMaxGravityScale = 1e3f;
constexpr float kMaxSpeed = 1e4f;  // units a second
constexpr float kMaxMass = 1e6f;
constexpr float kMaxDrag = 1e4f;
constexpr float kMaxMaterial = 1e3f;  // friction and bounciness

// v when it is a number within [-limit, limit]; otherwise the nearest bound (0 for a NaN).
float physicsSafe(float v, float limit);
Vec2 physicsSafe(Vec2 v, float limit);

// Why a value is unusable ("is not a number", "1e+30 is outside -1e+06..1e+06"), or empty.
std::string outsideLimit(float v, float min, float max);

// Every value of this object's tree that Box2D could not take, each as
// "<class>: <field>: <why>", led by "<child>: " for each level below the root (position
// and rotation as class "Transform"; a collider reports the scale it is built at).
std::vector<std::string> physicsFaults(const SceneObject& root);

}  // namespace eng

#pragma once
// The boolean family the bees and the blue bird share, cleared in this order.

namespace enemy_steps {
inline constexpr const char* kSmallFlyerFamily[] = {"IsIDE", "IsAttack", "IsDie", "IsHit"};
}  // namespace enemy_steps

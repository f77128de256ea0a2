#pragma once
// Sets the interface's and the advertising service's hero hooks (revival, shots left) to the
// running level's hero. The game's start-up calls it; callable again (tests).

namespace hero_link {

void install();

}  // namespace hero_link

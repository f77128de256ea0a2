#pragma once
// Sets the interface's and the advertising service's hero hooks (revival, shots left) to the
// running level's hero. Done once when this library loads; callable again (tests).

namespace hero_link {

void install();

}  // namespace hero_link

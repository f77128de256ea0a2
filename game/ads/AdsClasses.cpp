/*
 * Registers HouseVideoPlayer, the component that delivers and plays house videos.
 */
#include "game/ads/AdsClasses.h"

#include "game/ads/HouseVideoService.h"

namespace game {

void registerAdsClasses() {
    eng::registerComponent<HouseVideoPlayer>();
}

}  // namespace game

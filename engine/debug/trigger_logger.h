#pragma once
// A development aid: writes a log line for everything that enters, and leaves, its object's
// trigger area ("TriggerLogger 'Area': 'Crate' entered").

#include "engine/core/core.h"
#include "engine/physics/collider.h"

namespace eng {

class TriggerLogger : public Component {
    LP_COMPONENT(TriggerLogger, Component)
  public:
    LP_FIELD(int, entered, = 0);
    void onTriggerEnter(Collider& other) override {
        ++entered;
        log("TriggerLogger '" + object().name() + "': '" + other.object().name() + "' entered");
    }
    void onTriggerExit(Collider& other) override {
        log("TriggerLogger '" + object().name() + "': '" + other.object().name() + "' left");
    }
};

}  // namespace eng

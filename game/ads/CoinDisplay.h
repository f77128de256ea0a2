#pragma once
// Where a reward's coins are shown: the in-level interface implements it; the advertising
// service finds it among the scene's components, so this module never depends on the
// interface's.

#include "engine/core/core.h"

class CoinDisplay {
  public:
    virtual ~CoinDisplay() = default;

    virtual void SetPlayerCoin(int i) = 0;

    // The running level's display: the first active component that implements this, or null.
    static CoinDisplay* find();
};

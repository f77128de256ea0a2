/*
 * Starts the generic enemy inactive, with its animator set to run.
 */
#include "game/enemies/EnemyCommond.h"

void EnemyCommond::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun");
}

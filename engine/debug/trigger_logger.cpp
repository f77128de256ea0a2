#include "engine/debug/trigger_logger.h"

#pragma once
// The engine core in one include: objects, components, fields, time, routines, the runtime.
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/tracked.h"

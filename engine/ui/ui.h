#pragma once
// The interface widgets in one include.
#include "engine/ui/bitmap_font.h"
#include "engine/ui/ui_actions.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_toggle.h"

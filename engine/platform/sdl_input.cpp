/*
 * Translates SDL events into keys, buttons, axes, touches and wheel movement on Input. handle
 * receives one event at a time and passes it to a helper for its device; steering helpers first
 * update the remembered keyboard or pad state, then send the combined axis value. That state and
 * the key bindings are file-wide variables, shared by all callers. Bindings start as the defaults,
 * can be overridden from a JSON file, and are consulted on each key event, so a change applies
 * from the next one. Menu navigation keys bypass the bindings.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/json_fields.h"
#include "engine/core/content_file.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/screen.h"

namespace eng {

namespace {

constexpr std::uintmax_t kMaxBindingsBytes = 1 << 20;  // a real one is a few hundred bytes
constexpr std::size_t kMaxMappingsBytes = 8 << 20;     // the community's whole list is ~0.5 MB

// Remembers which steering keys are held, so opposite keys cancel: with both down the value is 0,
// and releasing left then gives 1 without a new press of right.
struct KeyboardSteer {
    bool left = false, right = false, down = false;
    float value() const { return (right ? 1.f : 0.f) - (left ? 1.f : 0.f); }
};
KeyboardSteer keyboard;

// The d-pad outranks the stick. With exactly one side pressed the value is -1 or 1; with both or
// neither, the stick decides. Down on the d-pad likewise hides stickY until it is released.
struct PadSteer {
    float stick = 0, stickY = 0;  // stickY upward, as the on-screen stick reads
    bool left = false, right = false, down = false;
    float value() const {
        if (left != right) return left ? -1.f : 1.f;
        return stick;
    }
    float vertical() const { return down ? -1.f : stickY; }
};
PadSteer pad;

// Keyboard actions: steering left and right, and the buttons.
const std::map<std::string, std::vector<SDL_Keycode>> kDefaultBindings = {
    {input_names::kLeft, {SDLK_LEFT, SDLK_a}},
    {input_names::kRight, {SDLK_RIGHT, SDLK_d}},
    {input_names::kDown, {SDLK_DOWN, SDLK_s}},
    {input_names::kJump, {SDLK_SPACE, SDLK_UP, SDLK_w, SDLK_k}},
    {input_names::kFire, {SDLK_j, SDLK_x, SDLK_LCTRL}},
    {input_names::kBack, {SDLK_ESCAPE, SDLK_AC_BACK}},
};
// Must stay below kDefaultBindings: variables at this scope are initialised in order of
// definition, and this one copies the other.
std::map<std::string, std::vector<SDL_Keycode>> bindings = kDefaultBindings;

// A key listed under two actions triggers only the first in the map's alphabetical order. The
// returned pointer refers into bindings, so it must not be kept across a load or reset.
const std::string* actionForKey(SDL_Keycode k) {
    for (auto& [action, keys] : bindings)
        if (std::find(keys.begin(), keys.end(), k) != keys.end()) return &action;
    return nullptr;
}

const char* buttonForPad(uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return input_names::kJump;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_Y:
            return input_names::kFire;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:
            return input_names::kBack;
        default:
            return nullptr;
    }
}

// The interface's focus keys (ui_focus.h): fixed, whatever the bindings say, so a menu can
// always be left with the keys every player tries first.
const char* navForKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_UP:
            return "NavUp";
        case SDLK_DOWN:
            return "NavDown";
        case SDLK_LEFT:
            return "NavLeft";
        case SDLK_RIGHT:
            return "NavRight";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return input_names::kSubmit;
        default:
            return nullptr;
    }
}

// A also appears in buttonForPad, so one press sets both the submit and the jump button.
const char* navForPad(uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "NavUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "NavDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "NavLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "NavRight";
        case SDL_CONTROLLER_BUTTON_A:
            return input_names::kSubmit;
        default:
            return nullptr;
    }
}

void key(const SDL_KeyboardEvent& e, Input& in) {
    bool down = e.type == SDL_KEYDOWN;
    // Auto-repeat events carry no change of state; the first press has already been sent.
    if (e.repeat) return;
    SDL_Keycode k = e.keysym.sym;
    in.key(SDL_GetKeyName(k), down);
    // Sent before and apart from the bound action, so one key can do both: by default, up sets
    // NavUp and also jumps.
    if (const char* nav = navForKey(k)) in.setButton(nav, down, InputSource::Keyboard);
    const std::string* action = actionForKey(k);
    if (!action) return;
    // The axis gets the combined state, not this key alone, so letting go of one direction while
    // the other is held keeps steering.
    if (*action == "Left" || *action == "Right") {
        (*action == "Left" ? keyboard.left : keyboard.right) = down;
        in.setAxis(input_names::kHorizontal, keyboard.value(), InputSource::Keyboard);
    } else if (*action == "Down") {
        keyboard.down = down;
        in.setAxis(input_names::kVertical, down ? -1.f : 0.f, InputSource::Keyboard);
    } else {
        in.setButton(*action, down, InputSource::Keyboard);
    }
}

void padButton(const SDL_ControllerButtonEvent& e, Input& in) {
    bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    if (const char* nav = navForPad(e.button)) in.setButton(nav, down, InputSource::Gamepad);
    // Stays true only for d-pad left and right, so other buttons don't resend the horizontal axis.
    bool steer = true;
    if (e.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT)
        pad.left = down;
    else if (e.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
        pad.right = down;
    else
        steer = false;
    // Releasing the d-pad hands steering back to the stick: with the stick resting at 0.5, the
    // axis goes from -1 to 0.5 rather than to 0.
    if (steer) in.setAxis(input_names::kHorizontal, pad.value(), InputSource::Gamepad);
    if (e.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) {
        pad.down = down;
        in.setAxis(input_names::kVertical, pad.vertical(), InputSource::Gamepad);
    }
    if (const char* b = buttonForPad(e.button)) in.setButton(b, down, InputSource::Gamepad);
}

void padAxis(const SDL_ControllerAxisEvent& e, Input& in) {
    if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // SDL's axis range is -32768 to 32767, so the lowest reading lands just below -1 and needs the
    // clamp.
    float v = e.value / 32767.f;
    if (v < -1) v = -1;
    // The dead zone keeps a resting stick from creeping; the range after it is rescaled so
    // the hero can still walk slowly.
    float mag = std::fabs(v);
    // Rescaling avoids a jump at the edge of the dead zone. Were the zone 0.2, a reading of 0.6
    // would give (0.6 - 0.2) / 0.8 = 0.5, and full tilt would still give 1. copysign restores the
    // direction.
    float out =
        mag < SdlInput::kStickDeadZone
            ? 0.f
            : std::copysign((mag - SdlInput::kStickDeadZone) / (1 - SdlInput::kStickDeadZone), v);
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // An unchanged value is not sent again, so jitter inside the dead zone stays silent.
        // Negative zero compares equal to zero, so a centred stick counts as unchanged.
        if (-out == pad.stickY) return;
        pad.stickY = -out;  // SDL's y grows downward
        in.setAxis(input_names::kVertical, pad.vertical(), InputSource::Gamepad);
        return;
    }
    if (out == pad.stick) return;
    // The stick is stored even while the d-pad overrides it, so value() has the current tilt ready
    // when the d-pad is released.
    pad.stick = out;
    in.setAxis(input_names::kHorizontal, pad.value(), InputSource::Gamepad);
}

// Touches are in the game area's pixels: a touch on a bar lies outside it.
Vec2 fingerPosition(const SDL_TouchFingerEvent& e) {
    // SDL gives finger positions as fractions of the window: 0.5 across a 1200-pixel window whose
    // area starts at 100 becomes 500.
    return {e.x * Screen::windowWidth() - Screen::areaX(),
            e.y * Screen::windowHeight() - Screen::areaY()};
}

// The window may be scaled by the system (high-DPI): mouse positions are in window points.
Vec2 mousePosition(int x, int y) {
    SDL_Window* w = SDL_GetMouseFocus();
    int ww = 0, wh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    // A window 800 points wide drawn at 1600 pixels gives a scale of 2, so x = 100 becomes 200
    // before the area's offset is taken off. With no focused window the scale stays 1, which also
    // avoids dividing by zero.
    const float sx = ww > 0 ? float(Screen::windowWidth()) / ww : 1.f;
    const float sy = wh > 0 ? float(Screen::windowHeight()) / wh : 1.f;
    return {x * sx - Screen::areaX(), y * sy - Screen::areaY()};
}

}  // namespace

std::string SdlInput::describeBindings() {
    std::string out;
    using namespace input_names;
    // Lists the actions in this fixed order rather than the map's alphabetical one, and leaves out
    // actions with no keys.
    for (const char* action : {kLeft, kRight, kDown, kJump, kFire, kBack}) {
        auto it = bindings.find(action);
        if (it == bindings.end() || it->second.empty()) continue;
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses, not text.
        std::string line = std::string(action == std::string(kFire) ? "Fire" : action) + ":";
        for (size_t i = 0; i < it->second.size(); ++i)
            line += (i ? ", " : " ") + std::string(SDL_GetKeyName(it->second[i]));
        out += (out.empty() ? "" : "\n") + line;
    }
    return out;
}

int SdlInput::loadGamepadMappings(const std::string& path) {
    // A missing file is normal and returns 0 without a log line; a file that exists but can't be
    // read is logged.
    if (!contentFileExists(path)) return 0;
    auto text = readContentFile(path, kMaxMappingsBytes);
    if (!text) {
        Log::write("Gamepad: cannot read mappings from " + path + " (unreadable, or too large)");
        return 0;
    }
    // SDL reads straight from text's memory without copying, so text must outlive the call below.
    // The size limit keeps the length well within int.
    SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    const int added = rw ? SDL_GameControllerAddMappingsFromRW(rw, /*freerw=*/1) : -1;
    // Zero means nothing was added for this platform, while a negative count is an SDL failure
    // whose error text joins the log line.
    if (added <= 0) {
        Log::write("Gamepad: " + path + " holds no mapping for " + SDL_GetPlatform() +
                   (added < 0 ? std::string(": ") + SDL_GetError() : std::string()));
        return 0;
    }
    Log::write("Gamepad: " + std::to_string(added) + " mappings from " + path);
    return added;
}

bool SdlInput::loadBindings(const std::string& path) {
    // The player edits this file: anything may be there, a folder by that name included.
    auto text = readContentFile(path, kMaxBindingsBytes);
    if (!text) {
        Log::write("Key bindings: cannot read " + path + " (not a file, or too large)");
        return false;
    }
    // The last argument turns off exceptions: malformed text gives a discarded value, which the
    // next check rejects.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || nestedDeeperThan(j, 2)) {
        Log::write("Key bindings: " + path + " is not a JSON object of key lists");
        return false;
    }
    // Edits a copy, so a bad entry anywhere leaves the live bindings untouched. The copy starts
    // from the current bindings, not the defaults: actions the file doesn't name keep their keys,
    // and successive loads add up unless resetBindings comes between.
    auto next = bindings;
    for (auto& [action, keys] : j.items()) {
        if (!kDefaultBindings.count(action)) {
            Log::write("Key bindings: " + path + ": unknown action '" + action + "'");
            return false;
        }
        if (!keys.is_array()) {
            Log::write("Key bindings: " + path + ": '" + action + "' wants a list of key names");
            return false;
        }
        std::vector<SDL_Keycode> codes;
        for (auto& name : keys) {
            // Non-string entries take the same path as unknown names, and either one rejects the
            // whole file.
            SDL_Keycode code = name.is_string()
                                   ? SDL_GetKeyFromName(name.get<std::string>().c_str())
                                   : SDLK_UNKNOWN;
            if (code == SDLK_UNKNOWN) {
                Log::write("Key bindings: " + path + ": '" + name.dump().substr(0, 40) +
                           "' is not a key name");
                return false;
            }
            codes.push_back(code);
        }
        // Replaces the action's whole list instead of adding to it; an empty list leaves the
        // action without keys.
        next[action] = std::move(codes);
    }
    bindings = std::move(next);
    Log::write("Key bindings: read " + path);
    return true;
}

void SdlInput::resetBindings() {
    bindings = kDefaultBindings;
}

void SdlInput::init() {
    // Touches are handled as touches; SDL's mouse emulation would press every button twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Forgets held directions without sending an axis change to Input; the bindings are left as
    // they are.
    keyboard = {};
    pad = {};
}

// Returns false only for SDL_QUIT, the signal to stop; unknown events are ignored and return true.
bool SdlInput::handle(const SDL_Event& e, Input& in) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key, in);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL delivers button and axis events only from controllers that have been opened. In
            // this event, which is a device index, as the open call expects.
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(e.cbutton, in);
            break;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(e.caxis, in);
            break;
        case SDL_FINGERDOWN:
            in.touch(int(e.tfinger.fingerId), Touch::Phase::Began, fingerPosition(e.tfinger));
            break;
        case SDL_FINGERMOTION:
            in.touch(int(e.tfinger.fingerId), Touch::Phase::Moved, fingerPosition(e.tfinger));
            break;
        case SDL_FINGERUP:
            in.touch(int(e.tfinger.fingerId), Touch::Phase::Ended, fingerPosition(e.tfinger));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The left mouse button acts as a touch with id -1, so mouse and fingers share one
            // path through Input.
            if (e.button.button == SDL_BUTTON_LEFT)
                in.touch(-1, Touch::Phase::Began, mousePosition(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is held, as a finger has no hover.
            if (e.motion.state & SDL_BUTTON_LMASK)
                in.touch(-1, Touch::Phase::Moved, mousePosition(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                in.touch(-1, Touch::Phase::Ended, mousePosition(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            in.wheel(float(e.wheel.y));
            break;
        case SDL_WINDOWEVENT:
            // Sent for resizes by the user and by the program alike. The renderer is asked for its
            // size because the event carries window points, while Screen works in pixels.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
                    int pw = 0, ph = 0;
                    SDL_GetRendererOutputSize(SDL_GetRenderer(w), &pw, &ph);
                    Screen::setSize(pw, ph);
                    SdlWindow::readSafeInsets(w);
                }
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace eng

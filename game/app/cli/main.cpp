// The game: a window, the player's input, and the world running at the display's pace.
//
//   leapling [--map FILE.tmj] [--record FILE] [--prefs FILE] [--screen WxH]
//            [--level N] [--frames N [--screenshot FILE.png]] [--verbose] [--developer]
//            [--help]
//
// --level N starts level N (1 to 32) instead of the main menu.
//
// --frames stops after N frames of a fixed 1/60 s (headless checks of a build or an install,
// with SDL_VIDEODRIVER=dummy); --screenshot saves the last one. The log goes to leapling.log in
// the state folder, and to the terminal with --verbose. --developer turns on F3 (colliders
// and the frame's cost) and F9 (recording). At exit the log gets the run's frame averages.
// A content folder or --map that cannot be used is one line and status 2.
//
// F9 starts recording the input (restarting the scene) and stops it, saving it to the --record
// file or <data folder>/leapling-<time>.replay; --record records from the start. F12 saves a
// screenshot in the data folder; F3 shows the colliders and what frames cost (frame_meter.h);
// F11 switches fullscreen.

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/asset_root.h"
#include "engine/core/content_file.h"
#include "engine/core/content_folders.h"
#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/system_actions.h"
#include "engine/render/physics_debug_view.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/replay/input_recorder.h"
#include "game/app/app_folders.h"
#include "game/app/app_lifecycle.h"
#include "game/app/frame_meter.h"
#include "game/app/game_boot.h"
#include "game/progress/GameSettings.h"

namespace {

// A recorded run plays at this fixed frame time so the simulator replays it step for step.
constexpr float kRecordDt = 1.f / 60.f;
constexpr uint64_t kRecordSeed = 1;
// At most this many frames a second, vsync or not.
constexpr double kMinFrameSeconds = 1.0 / 60.0;
// How long the loop sleeps at a time while the window is hidden.
constexpr int kHiddenSleepMs = 100;
// SDL's controller database format, in the content folder and in the config folder.
constexpr const char* kGamepadMappings = "gamecontrollerdb.txt";
// --frames at most: over a week of play at 60 frames a second.
constexpr long kMaxFrames = 50'000'000;

std::string stamp(const char* prefix, const char* ext) {
    char buf[64];
    std::time_t t = std::time(nullptr);
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::localtime(&t));
    return std::string(prefix) + buf + ext;
}

constexpr const char* kUsage =
    "usage: leapling [--map FILE.tmj] [--record FILE] [--prefs FILE] [--screen WxH]\n"
    "                [--level N] [--frames N [--screenshot FILE.png]] [--verbose]\n"
    "                [--developer] [--help]\n";

int usage(const std::string& why) {
    std::fprintf(stderr, "leapling: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// A whole number within [min, max], the whole text and nothing else: strtol would saturate an
// overlong number into a run without end, and sscanf's %d is undefined past an int.
bool wholeIn(std::string_view text, long min, long max, long& out) {
    long v = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, v);
    if (ec != std::errc() || end != last || v < min || v > max) return false;
    out = v;
    return true;
}

// "WIDTHxHEIGHT", each side within what a window can be.
bool windowSize(std::string_view text, int& width, int& height) {
    constexpr long kMaxSide = 16384;
    const size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string_view::npos || !wholeIn(text.substr(0, x), 1, kMaxSide, w) ||
        !wholeIn(text.substr(x + 1), 1, kMaxSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto programStart = std::chrono::steady_clock::now();
    // The run's state; static, so a std::exit on the way out still closes the store.
    static eng::EngineContext context;
    std::string map, recordPath, prefs, screenshot;
    int width = 1280, height = 720;
    long frames = 0;
    int level = 0;
    bool recording = false, verbose = false, developer = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(
                "Plays the game in a window. --map FILE plays a map file as the level; "
                "--record FILE records the input\nfrom the start (F9 starts and stops a "
                "recording); --prefs FILE is the preferences store; --frames N stops after "
                "N\nframes of 1/60 s and --screenshot FILE saves the last one (headless checks).\n",
                stdout);
            return 0;
        }
        if (a == "--verbose")
            verbose = true;
        else if (a == "--developer")
            developer = true;
        else if (a == "--map" && (v = value()))
            map = v;
        else if (a == "--record" && (v = value())) {
            recordPath = v;
            recording = true;
        } else if (a == "--prefs" && (v = value()))
            prefs = v;
        else if (a == "--level" && (v = value())) {
            long n = 0;
            if (!wholeIn(v, 1, 32, n)) return usage("--level wants a level from 1 to 32");
            level = static_cast<int>(n);
        } else if (a == "--frames" && (v = value())) {
            if (!wholeIn(v, 1, kMaxFrames, frames))
                return usage("--frames wants a whole number from 1 to " +
                             std::to_string(kMaxFrames));
        } else if (a == "--screenshot" && (v = value()))
            screenshot = v;
        else if (a == "--screen" && (v = value())) {
            if (!windowSize(v, width, height))
                return usage("--screen wants WIDTHxHEIGHT, each from 1 to 16384");
        } else
            return usage("unknown or incomplete option " + a);
    }

    eng::Log::setEcho(verbose);
    if (std::string state = game::stateFolder(); !state.empty())
        eng::Log::setFile(state + "leapling.log");
    const eng::ContentFolders& content = eng::contentFolders();
    if (!content.found()) {
        std::fprintf(stderr, "leapling: no game content found (looked in %s)\n",
                     content.tried.c_str());
        return 2;
    }

    eng::SdlWindow window;
    if (!window.open("Leapling", width, height)) return 1;
    window.setIcon(eng::assetPath("icons/leapling-64.png"));
    eng::SdlInput::init();
    eng::Audio::openDevice();  // without a device the game runs on, muted
    // Gamepads SDL does not know by itself: mappings shipped with the content, then the
    // player's own (a later mapping of the same pad wins). Players may rebind keys in
    // bindings.json in the config folder (README, "Files").
    eng::SdlInput::loadGamepadMappings(eng::assetPath(kGamepadMappings));
    if (std::string config = game::configFolder(); !config.empty()) {
        eng::SdlInput::loadGamepadMappings(config + kGamepadMappings);
        if (eng::contentFileExists(config + "bindings.json"))
            eng::SdlInput::loadBindings(config + "bindings.json");
    }

    eng::Runtime rt;
    game::BootOptions boot;
    boot.prefsPath = prefs;
    boot.seed = recording ? kRecordSeed : static_cast<uint64_t>(std::time(nullptr));
    game::bootGame(rt, boot);
    eng::RenderSystem::ensure().setBackend(
        std::make_unique<eng::SdlRenderBackend>(window.renderer()));
    game::FrameMeter meter(rt);
    // The settings panel and F11 switch fullscreen through the same door; the choice is kept.
    eng::SystemActions::setFullscreenHandler([&window](bool on) {
        SDL_SetWindowFullscreen(window.window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    });
    if (GameSettings::load().fullscreen) eng::SystemActions::setFullscreen(true);

    std::string first = map.empty() && level == 0 ? game::kMainMenuScene : game::kPlayScene;
    if (!map.empty()) {
        if (std::string error = game::checkMapFile(map); !error.empty()) {
            std::fprintf(stderr, "leapling: %s\n", error.c_str());
            return 2;
        }
        game::registerMapFileScene(rt, map);
    }
    game::chooseLevel(map.empty() ? (level ? level : 1) : 0);  // a map file is no numbered level
    if (!rt.loadSceneNow(first)) return usage("cannot load scene " + first);

    const std::string data = game::dataFolder();
    game::AppLifecycle lifecycle;
    auto recorder = std::make_unique<eng::InputRecorder>();
    int64_t recordStart = 0;
    eng::Input& in = eng::Input::get();
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (bool running = true; running;) {
        if (frames > 0 && static_cast<long>(rt.clock().frame()) >= frames) break;
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            lifecycle.handle(e);
            if (!eng::SdlInput::handle(e, in)) running = false;
        }
        if (lifecycle.hidden()) {
            // Nothing to see: no frame, no drawing; wake for the next event or a while later.
            SDL_WaitEventTimeout(nullptr, kHiddenSleepMs);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        in.beginFrame();
        if (developer && in.keyPressed("F9")) {
            if (recording) {
                recorder->setScreen(eng::Screen::width(), eng::Screen::height());
                recorder->save(
                    recordPath.empty() ? data + stamp("leapling-", ".replay") : recordPath,
                    kRecordSeed, kRecordDt);
                recorder = std::make_unique<eng::InputRecorder>();
                recordPath.clear();
                recording = false;
            } else {
                // The scene restarts with the replay seed, so the simulator, which starts the
                // scene fresh, replays exactly what was recorded.
                // Seeded and loaded here, between frames, in the order the simulator's own
                // start-up does, so nothing of the old scene draws from the new seed.
                eng::Log::write("Recording: started (F9 stops)");
                eng::Random::seed(kRecordSeed);
                rt.loadSceneNow(std::string(rt.sceneName()));
                recordStart = static_cast<int64_t>(rt.clock().frame());
                recording = true;
            }
        }
        if (in.keyPressed("F11")) {
            GameSettings s = GameSettings::load();
            s.fullscreen = !(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
            s.save();
            eng::SystemActions::setFullscreen(s.fullscreen);
        }
        if (developer && in.keyPressed("F3")) eng::PhysicsDebugView::toggle();
        if (in.keyPressed("F12")) eng::saveScreenshot(data + stamp("leapling-", ".png"));
        if (recording) recorder->capture(in, rt.clock().frame() - recordStart);

        uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        const uint64_t worldStart = SDL_GetPerformanceCounter();
        rt.frame(recording || frames > 0 ? kRecordDt : dt);
        meter.frameDone((SDL_GetPerformanceCounter() - worldStart) / freq);
        if (rt.clock().frame() == 1) {
            // The start-up time players feel: from the program's start to the first picture.
            const auto ms = std::chrono::duration<double, std::milli>(
                                std::chrono::steady_clock::now() - programStart)
                                .count();
            eng::Log::write("Start: first frame drawn " + std::to_string(std::lround(ms)) +
                            " ms after start");
        }
        // The frame cap: without vsync (or faster than it) the loop would take a whole core.
        const double spent = (SDL_GetPerformanceCounter() - frameStart) / freq;
        if (frames == 0 && spent < kMinFrameSeconds)
            SDL_Delay(static_cast<Uint32>((kMinFrameSeconds - spent) * 1000));
    }
    if (!screenshot.empty() && !eng::saveScreenshot(screenshot)) {
        std::fprintf(stderr, "leapling: cannot save the screenshot %s\n", screenshot.c_str());
        return 1;
    }
    if (recording) {
        recorder->setScreen(eng::Screen::width(), eng::Screen::height());
        recorder->save(recordPath.empty() ? data + stamp("leapling-", ".replay") : recordPath,
                       kRecordSeed, kRecordDt);
    }
    eng::Log::write(meter.summary());
    eng::Audio::shutdown();
    return 0;
}

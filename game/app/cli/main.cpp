// The game: a window, the player's input, and the world running at the display's pace.
//
//   leapling [--map FILE.tmj] [--record FILE] [--prefs FILE] [--screen WxH]
//            [--frames N [--screenshot FILE.png]] [--help]
//
// --frames stops after N frames of a fixed 1/60 s (headless checks of a build or an install,
// with SDL_VIDEODRIVER=dummy); --screenshot saves the last one.
//
// F9 starts recording the input (restarting the scene) and stops it, saving it to the --record
// file or leapling-<time>.replay; --record records from the start. F12 saves a screenshot;
// F3 shows the colliders; F11 switches fullscreen.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/physics_debug_view.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/replay/input_recorder.h"
#include "game/app/game_boot.h"

namespace {

// A recorded run plays at this fixed frame time so the simulator replays it step for step.
constexpr float kRecordDt = 1.f / 60.f;
constexpr uint64_t kRecordSeed = 1;

std::string stamp(const char* prefix, const char* ext) {
    char buf[64];
    std::time_t t = std::time(nullptr);
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::localtime(&t));
    return std::string(prefix) + buf + ext;
}

constexpr const char* kUsage =
    "usage: leapling [--map FILE.tmj] [--record FILE] [--prefs FILE] [--screen WxH]\n"
    "                [--frames N [--screenshot FILE.png]] [--help]\n";

int usage(const std::string& why) {
    std::fprintf(stderr, "leapling: %s\n%s", why.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string map, recordPath, prefs, screenshot;
    int width = 1280, height = 720;
    long frames = 0;
    bool recording = false;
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
        if (a == "--map" && (v = value()))
            map = v;
        else if (a == "--record" && (v = value())) {
            recordPath = v;
            recording = true;
        } else if (a == "--prefs" && (v = value()))
            prefs = v;
        else if (a == "--frames" && (v = value())) {
            char* end = nullptr;
            frames = std::strtol(v, &end, 10);
            if (*end || frames <= 0) return usage("--frames wants a positive whole number");
        } else if (a == "--screenshot" && (v = value()))
            screenshot = v;
        else if (a == "--screen" && (v = value())) {
            if (std::sscanf(v, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
                return usage("--screen wants WIDTHxHEIGHT");
        } else
            return usage("unknown or incomplete option " + a);
    }

    eng::SdlWindow window;
    if (!window.open("Leapling", width, height)) return 1;
    eng::SdlInput::init();
    eng::Audio::openDevice();  // without a device the game runs on, muted
    // Players may rebind keys in bindings.json in the game's data folder.
    if (char* dir = SDL_GetPrefPath("Leapling", "Leapling")) {
        std::string bindings = std::string(dir) + "bindings.json";
        SDL_free(dir);
        if (std::ifstream(bindings)) eng::SdlInput::loadBindings(bindings);
    }

    eng::Runtime rt;
    game::BootOptions boot;
    boot.prefsPath = prefs;
    boot.seed = recording ? kRecordSeed : static_cast<uint64_t>(std::time(nullptr));
    game::bootGame(rt, boot);
    eng::RenderSystem::ensure().setBackend(
        std::make_unique<eng::SdlRenderBackend>(window.renderer()));

    std::string first = map.empty() ? game::kMainMenuScene : game::kPlayScene;
    if (!map.empty()) game::registerMapFileScene(rt, map);
    game::chooseLevel(map.empty() ? 1 : 0);  // a map file is no numbered level
    if (!rt.loadSceneNow(first)) return usage("cannot load scene " + first);

    auto recorder = std::make_unique<eng::InputRecorder>();
    int64_t recordStart = 0;
    eng::Input& in = eng::Input::get();
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (bool running = true; running;) {
        if (frames > 0 && static_cast<long>(rt.clock().frame()) >= frames) break;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                              e.window.event == SDL_WINDOWEVENT_RESTORED))
                eng::Audio::setPaused(e.window.event == SDL_WINDOWEVENT_MINIMIZED);
            if (!eng::SdlInput::handle(e, in)) running = false;
        }
        in.beginFrame();
        if (in.keyPressed("F9")) {
            if (recording) {
                recorder->setScreen(eng::Screen::width(), eng::Screen::height());
                recorder->save(recordPath.empty() ? stamp("leapling-", ".replay") : recordPath,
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
            bool full = SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window.window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        if (in.keyPressed("F3")) eng::PhysicsDebugView::toggle();
        if (in.keyPressed("F12")) eng::saveScreenshot(stamp("leapling-", ".png"));
        if (recording) recorder->capture(in, rt.clock().frame() - recordStart);

        uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        rt.frame(recording || frames > 0 ? kRecordDt : dt);
    }
    if (!screenshot.empty() && !eng::saveScreenshot(screenshot)) {
        std::fprintf(stderr, "leapling: cannot save the screenshot %s\n", screenshot.c_str());
        return 1;
    }
    if (recording) {
        recorder->setScreen(eng::Screen::width(), eng::Screen::height());
        recorder->save(recordPath.empty() ? stamp("leapling-", ".replay") : recordPath, kRecordSeed,
                       kRecordDt);
    }
    eng::Audio::shutdown();
    return 0;
}

// leapling-sim: runs the game headless for a number of frames and writes the state dump.
//
//   leapling-sim [--scene NAME] [--level N] [--map FILE.tmj] [--frames N] [--dt S] [--seed N]
//                [--input FILE | --route FILE [--record FILE]] [--prefs FILE] [--dump FILE|-]
//                [--screen WxH [--insets L,T,R,B]] [--screenshot FILE.png] [--physics-view]
//                [--quiet] [--pref KEY=N] [--help]
//
// The scene is "GamePlay" unless --scene names another; --level chooses the level it builds
// (default 1) and --map replaces that level's content with a map file, built as level N when
// --level is given too and as no numbered level otherwise ("--scene MapFile --map FILE" runs the
// map alone). The world is the game's own (same start-up, same systems); only the window and the
// sound device are missing. Each frame: the input file's events for that frame, the input
// settles, the runtime runs one frame of --dt seconds. A route (engine/replay/route.h) is played
// against the live hero instead of a fixed script; --record writes the input it applied, the
// frame-exact replay of that run. Without --frames a route's run ends 240 frames after the
// level is over; a route that fails (a wait not met, the hero dead, the level lost) is one line
// and status 1. --insets stands in for what a phone's system covers of the window (pixels from
// each edge): the interface keeps inside the rest. Usage
// errors exit 2 with one line on stderr; --help (-h) prints the usage and exits 0.

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/map_reader.h"
#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/debug/state_dump.h"
#include "engine/input/input.h"
#include "engine/levels/map_builder.h"
#include "engine/platform/system_actions.h"
#include "engine/prefs/prefs.h"
#include "engine/render/physics_debug_view.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/replay/input_script.h"
#include "engine/replay/route.h"
#include "engine/ui/ui_find.h"
#include "game/app/game_boot.h"
#include "game/level/MyGameManager.h"
#include "game/roles/HeroView.h"

namespace {

struct Options {
    std::string scene, map, input, route, record, prefs = ":memory:", dump, screenshot;
    int level = 0;
    long frames = 600;
    bool framesGiven = false;
    float dt = 1.f / 60.f;
    uint64_t seed = 1;
    int width = 1920, height = 1080;
    eng::SafeInsets insets;
    bool quiet = false, physicsView = false;
    std::vector<std::pair<std::string, int>> storedInts;  // --pref KEY=N, written before the run
};

constexpr const char* kUsage =
    "usage: leapling-sim [--scene NAME] [--level N] [--map FILE.tmj] [--frames N] [--dt S]\n"
    "                    [--seed N] [--input FILE | --route FILE [--record FILE]] [--prefs FILE] "
    "[--dump FILE|-] [--screen WxH]\n"
    "                    [--insets L,T,R,B] [--screenshot FILE.png] [--physics-view] [--quiet]\n"
    "                    [--pref KEY=N] [--help]\n"
    "Runs the game headless (scene GamePlay, level 1 unless told) and writes the state dump.\n"
    "  --map FILE   the map as the level's content; with --level N it plays as level N\n"
    "  --input FILE scripted input, one event a line; --frames N frames (600) of --dt seconds\n"
    "  --prefs FILE the preferences store (default in memory); --dump - writes to stdout\n"
    "  --route FILE a route: input that waits on the hero; --record FILE writes what it applied\n"
    "  --pref KEY=N stores the integer N under KEY before the run (coins for a shop fixture)\n"
    "  --insets L,T,R,B  pixels a phone's system covers at each edge (a notch, a bar)\n"
    "The run ends early when the game quits (the quit question answered yes).\n";

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "leapling-sim: %s\n", why.c_str());
    std::exit(2);
}

template <class T>
T number(const char* text, const char* option) {
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (!end || *end || end == text || !std::isfinite(v))
        fail(std::string(option) + " wants a number, not '" + text + "'");
    // Range first: converting a double the type cannot hold is undefined.
    if (v < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        v > static_cast<double>(std::numeric_limits<T>::max()))
        fail(std::string(option) + " is out of range: '" + text + "'");
    if (std::is_integral_v<T> && v != std::trunc(v))
        fail(std::string(option) + " wants a whole number, not '" + text + "'");
    return static_cast<T>(v);
}

// `count` whole pixel counts from `min` to 16384 split by `separator`; empty for anything
// else (sscanf's %d is undefined past an int).
std::vector<int> pixels(std::string_view text, char separator, size_t count, int min) {
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(separator, start), text.size());
        int v = 0;
        const char* last = text.data() + end;
        auto [at, ec] = std::from_chars(text.data() + start, last, v);
        if (ec != std::errc() || at != last || v < min || v > 16384) return {};
        out.push_back(v);
        if (end == text.size()) break;
        start = end + 1;
    }
    if (out.size() != count) return {};
    return out;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (a == "--quiet" || a == "--physics-view") {
            (a == "--quiet" ? o.quiet : o.physicsView) = true;
            continue;
        }
        if (i + 1 >= argc) fail("unknown or incomplete option " + a);
        const char* v = argv[++i];
        if (a == "--scene")
            o.scene = v;
        else if (a == "--map")
            o.map = v;
        else if (a == "--level")
            o.level = number<int>(v, "--level");
        else if (a == "--frames") {
            o.frames = number<long>(v, "--frames");
            o.framesGiven = true;
        } else if (a == "--dt")
            o.dt = number<float>(v, "--dt");
        else if (a == "--seed")
            o.seed = number<uint64_t>(v, "--seed");
        else if (a == "--input")
            o.input = v;
        else if (a == "--route")
            o.route = v;
        else if (a == "--record")
            o.record = v;
        else if (a == "--prefs")
            o.prefs = v;
        else if (a == "--pref") {
            const std::string kv = v;
            const size_t eq = kv.find('=');
            if (eq == std::string::npos || eq == 0)
                fail("--pref wants KEY=INTEGER, not '" + kv + "'");
            o.storedInts.emplace_back(kv.substr(0, eq),
                                      number<int>(kv.substr(eq + 1).c_str(), "--pref"));
        } else if (a == "--dump")
            o.dump = v;
        else if (a == "--screenshot")
            o.screenshot = v;
        else if (a == "--screen") {
            const auto sides = pixels(v, 'x', 2, 1);
            if (sides.empty()) fail("--screen wants WIDTHxHEIGHT, not '" + std::string(v) + "'");
            o.width = sides[0];
            o.height = sides[1];
        } else if (a == "--insets") {
            const auto edges = pixels(v, ',', 4, 0);
            if (edges.empty())
                fail("--insets wants LEFT,TOP,RIGHT,BOTTOM in pixels, not '" + std::string(v) +
                     "'");
            o.insets = {edges[0], edges[1], edges[2], edges[3]};
        } else
            fail("unknown option " + a);
    }
    if (o.frames < 0) fail("--frames must not be negative");
    if (!(o.dt > 0 && o.dt <= 1)) fail("--dt must be above 0 and at most 1");
    if (o.level < 0) fail("--level must be positive");
    if (!o.route.empty() && !o.input.empty()) fail("--route and --input exclude each other");
    if (!o.record.empty() && o.route.empty()) fail("--record needs --route");
    return o;
}

// A route's run goes on this long after the level is over: the win panel's entrance (a 1 s
// wait, 1 s growing, 1 s fading in) with room to spare, as the replay test plays it.
constexpr long kAfterLevelOver = 240;
// How long after the end of a level the route runner waits for the win (a boss's is 3 s late).
constexpr long kWinDelayFrames = 200;

eng::RouteHero sample(const HeroView& hero) {
    const eng::Vec2 p = hero.heroPosition();
    return {p.x, p.y, hero.standsOnGround(), hero.isDead()};
}

// The input a route applied, as an ordinary input file: the frame-exact replay of the run.
bool writeRecord(const Options& o, const eng::Route& route, const eng::InputScript& applied) {
    std::ofstream out(o.record);
    out << "# recorded by leapling; replay: leapling-sim --seed " << o.seed << " --dt " << o.dt
        << " --input FILE\n";
    for (const std::string& line : route.header()) out << line << "\n";
    out << applied.text();
    return static_cast<bool>(out);
}

// A click in the input file taps the named interface button.
bool click(const std::string& name) {
    return eng::ui::clickByName(name);
}

}  // namespace

int main(int argc, char** argv) {
    // The run's state; static, so a std::exit on the way out still closes the store.
    static eng::EngineContext context;
    Options o = parse(argc, argv);
    // Start-up is quiet, so a bad map gives one line only; its lines stay in the dump's log.
    eng::Log::setEcho(false);
    std::optional<eng::InputScript> script;
    if (!o.input.empty()) {
        std::string error;
        script = eng::InputScript::load(o.input, &error);
        if (!script) fail(error);  // names the file
    }
    std::optional<eng::RouteRunner> route;
    if (!o.route.empty()) {
        std::string error;
        std::optional<eng::Route> r = eng::Route::load(o.route, &error);
        if (!r) fail(error);
        if (o.level == 0 && o.map.empty()) o.level = r->level();
        route.emplace(std::move(*r));
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    eng::Screen::setSize(o.width, o.height);
    eng::Screen::setSafeInsets(o.insets);

    eng::Runtime rt;
    game::BootOptions boot;
    boot.prefsPath = o.prefs;
    boot.seed = o.seed;
    game::bootGame(rt, boot);
    for (const auto& [key, value] : o.storedInts) eng::Prefs::current().setInt(key, value);

    if (!o.map.empty())
        if (std::string error = game::checkMapFile(o.map); !error.empty()) fail(error);
    if (!o.quiet) {
        for (const std::string& line : eng::Log::lines())
            std::fprintf(stderr, "%s\n", line.c_str());
        eng::Log::setEcho(true);
    }

    std::string scene = o.scene.empty() ? game::kPlayScene : o.scene;
    if (!o.map.empty()) game::registerMapFileScene(rt, o.map);
    // A map file alone is no numbered level; with --level it is that level.
    game::chooseLevel(o.level > 0 ? o.level : o.map.empty() ? 1 : 0);
    eng::PhysicsDebugView::setEnabled(o.physicsView);
    if (!rt.loadSceneNow(scene)) fail("cannot load scene " + scene);

    eng::Input& in = eng::Input::get();
    int status = 0;
    eng::InputScript applied;  // what the route applied, frame by frame
    long end = route && !o.framesGiven ? std::numeric_limits<long>::max() : o.frames;
    long levelOverAt = -1;
    std::optional<eng::RouteHero> heroAtOver;
    for (long f = 0; f < end && !eng::SystemActions::quitRequested(); ++f) {
        if (script) script->apply(f, click);
        if (route) {
            const HeroView* hero = HeroView::current();
            const std::optional<eng::RouteHero> h =
                hero ? std::optional(sample(*hero)) : std::nullopt;
            std::vector<eng::InputEvent> events;
            if (levelOverAt < 0 && h && !h->dead && hero->levelOver()) {
                levelOverAt = f;
                heroAtOver = h;
                events = route->finish(f);
                if (!o.framesGiven) end = f + kAfterLevelOver;
            } else if (levelOverAt < 0) {
                events = route->step(f, h ? &*h : nullptr);
            } else if (f == levelOverAt + kWinDelayFrames && MyGameManager::instance &&
                       MyGameManager::instance->isLost()) {
                // Judged a while after the end: a boss's level is over at the killing shot
                // and only counts as won when its win routine has run, 3 s later.
                route->levelLost(levelOverAt, &*heroAtOver);
            }
            if (!route->failed() && levelOverAt < 0 && route->done() && !o.framesGiven &&
                f - route->doneFrame() >= eng::RouteRunner::kWaitLimit) {
                std::fprintf(stderr, "%s:%d: the level is not over by frame %ld\n",
                             route->route().file().c_str(), route->currentLine(), f);
                status = 1;
                break;
            }
            if (route->failed()) {
                std::fprintf(stderr, "%s\n", route->error().c_str());
                status = 1;
                break;
            }
            for (eng::InputEvent& e : events) applied.add(std::move(e));
            applied.apply(f, click);
        }
        in.beginFrame();
        rt.frame(o.dt);
    }

    if (route && !o.record.empty() && !writeRecord(o, route->route(), applied)) {
        std::fprintf(stderr, "leapling-sim: cannot write record %s\n", o.record.c_str());
        return 1;
    }
    if (!o.screenshot.empty() && !eng::saveScreenshot(o.screenshot)) {
        std::fprintf(stderr, "leapling-sim: cannot write screenshot %s\n", o.screenshot.c_str());
        return 1;
    }
    if (!o.dump.empty()) {
        std::string text =
            eng::StateDump::world(rt).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (o.dump == "-") {
            std::cout << text << "\n";
        } else {
            std::ofstream out(o.dump);
            out << text << "\n";
            if (!out) {
                std::fprintf(stderr, "leapling-sim: cannot write dump %s\n", o.dump.c_str());
                return 1;
            }
        }
    }
    return status;
}

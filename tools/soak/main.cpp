// leapling-soak: a bot that plays every level there is, headless, for a given wall-clock time.
//
//   leapling-soak [--seconds S] [--seed N] [--frames-per-level N] [--max-growth-mb M] [--quiet]
//
// The bot runs right, jumps when a wall stands ahead or the ground ends ahead, jumps and fires
// now and then at random, and lets go of everything for a moment from time to time; a level
// ends when it is won or lost or after --frames-per-level frames, and the next one starts
// (after the last, the first again). The first round over every level (or the first third of
// the time) is the warm-up; after it the resident memory must stay within --max-growth-mb of
// the most it used while warming up. Exit status 0: no crash and flat memory; 1: memory grew.

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/physics/queries.h"
#include "engine/render/screen.h"
#include "engine/replay/input_script.h"
#include "game/app/game_boot.h"
#include "game/level/LevelManager.h"
#include "game/roles/HeroView.h"

// Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB by default, which
// would read as growth; a small one still catches use after free of recent blocks.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

namespace {

struct Options {
    double seconds = 60;
    unsigned seed = 1;
    long framesPerLevel = 60 * 90;
    long maxGrowthMb = 48;
    bool quiet = false;
};

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "leapling-soak: %s\n", why.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (i + 1 >= argc) usage("unknown or incomplete option " + a);
        char* end = nullptr;
        double v = std::strtod(argv[++i], &end);
        if (!end || *end) usage(a + " wants a number, not '" + argv[i] + "'");
        if (a == "--seconds")
            o.seconds = v;
        else if (a == "--seed")
            o.seed = static_cast<unsigned>(v);
        else if (a == "--frames-per-level")
            o.framesPerLevel = static_cast<long>(v);
        else if (a == "--max-growth-mb")
            o.maxGrowthMb = static_cast<long>(v);
        else
            usage("unknown option " + a);
    }
    if (!(o.seconds > 0) || o.framesPerLevel < 1) usage("--seconds and --frames-per-level > 0");
    return o;
}

long residentMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// The input of one frame, chosen from what lies ahead of the hero.
class Bot {
  public:
    explicit Bot(unsigned seed) : random_(seed) {}

    void play(long frame, eng::InputScript& out) {
        const HeroView* hero = HeroView::current();
        if (!hero || hero->isDead()) return;
        const eng::Vec2 p = hero->heroPosition();
        const eng::Vec2 feet = hero->feetPosition();
        const eng::LayerMask ground = eng::Layers::mask("Ground");
        if (resting_ > 0) {
            --resting_;
            send(frame, out, 0.f, false, false);
            return;
        }
        if (chance(0.004)) resting_ = 20 + static_cast<int>(random_() % 40);
        const bool wall = eng::Physics::raycast(p, {1, 0}, 1.2f, ground).has_value();
        const bool gap =
            !eng::Physics::raycast({feet.x + 1.2f, feet.y + 0.2f}, {0, -1}, 3.f, ground);
        // Stuck against something the rays miss: jump too.
        stuck_ = p.x <= lastX_ + 0.01f ? stuck_ + 1 : 0;
        lastX_ = p.x;
        const bool jump = hero->standsOnGround() && (wall || gap || stuck_ > 30 || chance(0.02));
        if (jump) jumpHeld_ = 8 + static_cast<int>(random_() % 16);
        const float steer = chance(0.03) ? -1.f : 1.f;
        send(frame, out, steer, jumpHeld_-- > 0, chance(0.05));
    }

  private:
    bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(random_) < p; }

    void send(long frame, eng::InputScript& out, float steer, bool jump, bool fire) {
        eng::InputEvent axis;
        axis.frame = frame;
        axis.verb = "axis";
        axis.name = eng::input_names::kHorizontal;
        axis.value = steer;
        out.add(axis);
        for (auto [name, down] :
             {std::pair{eng::input_names::kJump, jump}, std::pair{eng::input_names::kFire, fire}}) {
            eng::InputEvent button;
            button.frame = frame;
            button.verb = down ? "down" : "up";
            button.name = name;
            out.add(button);
        }
    }

    std::mt19937 random_;
    int resting_ = 0, jumpHeld_ = 0, stuck_ = 0;
    float lastX_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // The run's state; static, so a std::exit on the way out still closes the store.
    static eng::EngineContext context;
    const Options o = parse(argc, argv);
    eng::Log::setEcho(false);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    eng::Screen::setSize(1280, 720);
    eng::Runtime rt;
    game::BootOptions boot;
    boot.prefsPath = ":memory:";
    boot.seed = o.seed;
    game::bootGame(rt, boot);

    std::vector<int> levels;
    for (int level = 1; level <= 32; ++level)
        if (LevelManager::levelExists(level)) levels.push_back(level);
    if (levels.empty()) usage("no level found in the content");

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    Bot bot(o.seed);
    long warmMax = 0, afterMax = 0, frames = 0;
    int played = 0, won = 0, lost = 0;
    bool warm = false;
    for (size_t next = 0; elapsed() < o.seconds; ++next) {
        const int level = levels[next % levels.size()];
        game::chooseLevel(level);
        if (!rt.loadSceneNow(game::kPlayScene)) usage("cannot load the play scene");
        eng::Input& in = eng::Input::get();
        eng::InputScript script;
        long f = 0, endsAt = o.framesPerLevel;
        for (; f < endsAt && elapsed() < o.seconds; ++f) {
            bot.play(f, script);
            script.apply(f, [](const std::string&) { return false; });
            in.beginFrame();
            rt.frame(1.f / 60.f);
            const HeroView* hero = HeroView::current();
            // A won or lost level runs on for its panels (two seconds), then the next starts.
            if (endsAt == o.framesPerLevel && hero && (hero->levelOver() || hero->isDead())) {
                (hero->isDead() ? lost : won)++;
                endsAt = f + 120;
            }
        }
        frames += f;
        ++played;
        const long rss = residentMb();
        if (warm) {
            afterMax = std::max(afterMax, rss);
        } else {
            warmMax = std::max(warmMax, rss);
            warm = next + 1 >= levels.size() || elapsed() > o.seconds / 3;
        }
        if (!o.quiet) std::printf("level %d: %ld frames, %ld MB resident\n", level, f, rss);
    }
    std::printf(
        "leapling-soak: %d levels played (%zu kinds, %d won, %d lost), %ld frames in "
        "%.0f s; resident %ld MB after warm-up, at most %ld MB after\n",
        played, levels.size(), won, lost, frames, elapsed(), warmMax, afterMax);
    if (afterMax > warmMax + o.maxGrowthMb) {
        std::printf("leapling-soak: memory grew by %ld MB after warm-up (allowed %ld)\n",
                    afterMax - warmMax, o.maxGrowthMb);
        return 1;
    }
    return 0;
}

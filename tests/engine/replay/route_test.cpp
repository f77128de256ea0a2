// Routes: the parser's errors name file and line, and the runner turns waits on a (fake) hero
// into the frame-exact input the derived replay must hold.

#include "engine/replay/route.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/replay/input_script.h"

namespace {

using eng::InputEvent;
using eng::Route;
using eng::RouteHero;
using eng::RouteRunner;

Route parsed(const std::string& text, const std::string& file = "level_2_1.route") {
    std::string error;
    std::optional<Route> r = Route::parse(text, file, &error);
    EXPECT_TRUE(r) << error;
    return r ? *r : Route();
}

// Runs the route against a hero moved by `move` (called with the frame before sampling) and
// returns the derived script's lines, as an input file would hold them.
struct RouteRun {
    std::vector<std::string> lines;
    RouteRunner runner;
};
RouteRun play(const std::string& text, int64_t frames,
              const std::function<void(int64_t, RouteHero&)>& move) {
    RouteRun run{{}, RouteRunner(parsed(text))};
    RouteHero hero;
    for (int64_t f = 0; f < frames && !run.runner.failed(); ++f) {
        move(f, hero);
        for (const InputEvent& e : run.runner.step(f, &hero)) run.lines.push_back(e.text());
    }
    return run;
}

TEST(Route, ParseErrorsNameFileLineAndWhy) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"right\nhop\n", "level_2_1.route:2: unknown verb 'hop'"},
        {"right fast\n",
         "level_2_1.route:1: right wants a stick above 0 and at most 1, not 'fast'"},
        {"left 1.5\n", "level_2_1.route:1: left wants a stick above 0 and at most 1, not '1.5'"},
        {"wait x\n", "level_2_1.route:1: wait wants a number of frames, not 'x'"},
        {"wait -3\n", "level_2_1.route:1: wait wants a number of frames, not '-3'"},
        {"# c\n\nat x >= 4a\n", "level_2_1.route:3: '4a' is not a number (at x >=)"},
        {"at z >= 4\n", "level_2_1.route:1: expected: at x|y >=|<= NUMBER"},
        {"at x > 4\n", "level_2_1.route:1: expected: at x|y >=|<= NUMBER"},
        {"jump 0\n", "level_2_1.route:1: jump wants a number of frames of at least 1, not '0'"},
        {"click\n", "level_2_1.route:1: click wants a button name"},
        {"stop now\n", "level_2_1.route:1: unexpected 'now'"},
        {"grounded at x >= 3\n", "level_2_1.route:1: 'at' must start the line"},
        {"level zero\n", "level_2_1.route:1: level wants a positive whole number, not 'zero'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Route::parse(c.text, "routes/level_2_1.route", &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Route, LevelComesFromTheNameUnlessWritten) {
    EXPECT_EQ(parsed("right\n", "a/level_1_1.route").level(), 1);
    EXPECT_EQ(parsed("right\n", "level_2_3.route").level(), 7);
    EXPECT_EQ(parsed("right\n", "level_8_4.route").level(), 32);
    EXPECT_EQ(parsed("right\n", "level_1_5.route").level(), 0);
    EXPECT_EQ(parsed("right\n", "climb.route").level(), 0);
    EXPECT_EQ(parsed("level 5\nright\n", "level_1_1.route").level(), 5);
}

TEST(Route, LeadingCommentsAreTheHeader) {
    const Route r = parsed("# first\n\n  # second\nright   # not header\n# not header\nstop\n");
    EXPECT_EQ(r.header(), (std::vector<std::string>{"# first", "# second"}));
    EXPECT_EQ(r.steps().size(), 2u);
}

TEST(RouteRunner, WaitsOnTheHeroAndActsInTheFrameTheyHold) {
    // The hero walks 0.5 a frame from x 0, in the air from frame 10 to 19.
    const RouteRun run = play(
        "right\n"
        "at x >= 2 jump\n"   // x is 2 at frame 4
        "wait 3 left 0.5\n"  // frame 7
        "grounded\n"         // already: nothing waits
        "at y >= 1\n"        // y is 1 from frame 10
        "jump 4\n"
        "grounded fire\n"  // frame 20
        "down\n"
        "undown\n"
        "click BtnPause\n"
        "stop\n",
        40, [](int64_t f, RouteHero& h) {
            h.x = 0.5f * f;
            h.grounded = f < 10 || f >= 20;
            h.y = h.grounded ? 0.f : 1.f;
        });
    ASSERT_FALSE(run.runner.failed()) << run.runner.error();
    EXPECT_TRUE(run.runner.done());
    EXPECT_EQ(run.runner.doneFrame(), 20);
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "0 axis Horizontal 1", "4 down Jump", "6 up Jump",
                             "7 axis Horizontal -0.5", "10 down Jump", "14 up Jump",
                             "20 down Fire1", "20 axis Vertical -1", "20 axis Vertical 0",
                             "20 click BtnPause", "20 axis Horizontal 0", "22 up Fire1"}));

    // What the runner emits reads back as the same input file.
    std::string text;
    for (const std::string& l : run.lines) text += l + "\n";
    std::string error;
    const auto script = eng::InputScript::parse(text, &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), run.lines.size());
}

TEST(RouteRunner, APressWaitsForItsButtonToComeUp) {
    // Two jumps in a row: the second is a new press only after a frame with the button up.
    const RouteRun run = play("jump\njump 3\nwait 1 jump\n", 20, [](int64_t, RouteHero&) {});
    EXPECT_EQ(run.lines, (std::vector<std::string>{"0 down Jump", "2 up Jump", "3 down Jump",
                                                   "6 up Jump", "7 down Jump", "9 up Jump"}));
}

TEST(RouteRunner, FailsWithOneLine) {
    // A wait not met in time says which, where the route was and where the hero stood.
    const RouteRun late = play("right\n\nat x >= 40\n", 5000, [](int64_t f, RouteHero& h) {
        h.x = f < 100 ? 0.01f * f : 0.99f;
        h.y = 4.1f;
        h.grounded = true;
    });
    ASSERT_TRUE(late.runner.failed());
    EXPECT_EQ(late.runner.error(),
              "level_2_1.route:3: 'at x >= 40' not met by frame 1800 (hero at 0.99, 4.1, "
              "grounded)");

    // Death ends the route at once, idle or not.
    struct Death {
        const char* text;
        const char* error;
    };
    for (const Death& d :
         {Death{"right\nwait 500\n", "level_2_1.route:2: hero died at frame 50 (37.25, -2)"},
          Death{"right\n", "level_2_1.route:1: hero died at frame 50 (37.25, -2)"}}) {
        const RouteRun dead = play(d.text, 100, [](int64_t f, RouteHero& h) {
            h.x = 37.25f;
            h.y = -2.f;
            h.dead = f >= 50;
        });
        EXPECT_EQ(dead.runner.error(), d.error);
    }

    // A level lost alive (a fall into a death zone, the clock) is a failure too.
    RouteRunner fell(parsed("right\nat x >= 9 jump\n"));
    const RouteHero falling{8.5f, -3.f, false, false};
    fell.step(0, &falling);
    fell.levelLost(40, &falling);
    EXPECT_EQ(fell.error(),
              "level_2_1.route:2: level lost at frame 40 (hero at 8.5, -3, in the air)");
}

TEST(RouteRunner, FinishLetsGoOfEverythingAndEndsTheRoute) {
    RouteRunner runner(parsed("right 0.5\ndown\njump 30\nwait 100 left\n"));
    RouteHero hero;
    EXPECT_EQ(runner.step(0, &hero).size(), 3u);
    std::vector<std::string> lines;
    for (const InputEvent& e : runner.finish(10)) lines.push_back(e.text());
    EXPECT_EQ(lines, (std::vector<std::string>{"10 up Jump", "10 axis Horizontal 0",
                                               "10 axis Vertical 0"}));
    EXPECT_TRUE(runner.done());
    EXPECT_TRUE(runner.step(200, &hero).empty());

    // Horizontal is let go even when already still: the derived script ends where the level does.
    RouteRunner still(parsed("stop\n"));
    still.step(0, &hero);
    ASSERT_EQ(still.finish(5).size(), 1u);
}

}  // namespace

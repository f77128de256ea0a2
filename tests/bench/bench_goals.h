#pragma once
// The goals `make bench` checks. A benchmark that measures one records a row once it has its
// figures; after every benchmark has run, the table of rows is printed: what was measured,
// against which bare baseline, the ratio, the goal and whether it is met.

#include <string>

namespace bench {

struct GoalRow {
    std::string name;
    double measured = 0;  // in `unit`
    double baseline = 0;  // the bare baseline in `unit`; 0: the goal is an absolute figure
    std::string unit;
    double goal = 0;  // the most the ratio (with a baseline) or the figure (without) may be
    std::string note;
};

// Records a row, replacing an earlier one of the same name (a benchmark runs more than once
// while the library settles its iteration count; the last, longest run counts).
void reportGoal(const GoalRow& row);

// The level with the most physics bodies once built (1 ... 32), found once per run.
int densestLevel();
int densestLevelBodies();

// The table of every row recorded (the benchmarks' main prints it at the end).
void printGoalTable();

// The game program beside the benchmark (for cold start and peak memory).
std::string gameBinary();

}  // namespace bench

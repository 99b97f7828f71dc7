#pragma once
// The search for a level's shots from a decision point, over forked trials: every candidate
// shot is played in a child of its own (so many at once) up to the next decision point, the
// goal or the end; the best goal wins unless more shots could do better, in which case the
// most promising decisions are searched on in children of their own (depth first, each
// taking its own trials), and the best plan of all comes back.
#include <cstdint>
#include <string>
#include <vector>
#include "Tools/LevelBot/ShotEvents.h"
#include "Tools/LevelBot/ShotPlan.h"
#include "Tools/LevelBot/TrialProcesses.h"

struct SearchSettings
{
    // Degrees of the drag, the segments lit and the waits before the drag, each with each.
    std::vector<float> angles;
    std::vector<int> arrows;
    std::vector<int> waits;
    // Decisions searched on from each decision point.
    int expand = 3;
    int jobs = 4;
    // Wall seconds one trial may take before it is killed.
    double trialSeconds = 60.0;
    // Hears how the search goes (the process's own steps, not its children's); may be null.
    void (*progress)(const std::string& line) = nullptr;
};

// Every 5 degrees of the upper half-plane, strengths of 3, 5, 7 and 9 segments, no wait.
SearchSettings DefaultSearchSettings();
// The settings with every strength and waits of half a second and a second besides, for a
// second pass where the first finds no win (moving platforms, patrolling opponents).
SearchSettings WiderSearchSettings(const SearchSettings& settings);
// The shots of the settings the pad can give, in a fixed order.
std::vector<Shot> CandidateShots(const SearchSettings& settings, const PadGeometry& pad);

struct SearchStep
{
    // True in a forked child, which plays `request` and reports through `fd`.
    bool child = false;
    TrialRequest request;
    int fd = -1;
    // In the parent: the best plan found (it may not win) and the trials it took.
    Plan best;
    int64_t trials = 0;
    // How the trials from this decision point ended, by status (this point's own, then
    // those of the whole search).
    int64_t ended[TrialOutcome::kFailed + 1] = {};
    int64_t endedAll[TrialOutcome::kFailed + 1] = {};
};

// Searches plans of at most `shots` shots from the decision point the game stands at; a
// decision whose reachable cups cannot beat `need` (or the best win found) is not searched on.
SearchStep SearchShots(const SearchSettings& settings, const PadGeometry& pad, int shots, int need = -1);

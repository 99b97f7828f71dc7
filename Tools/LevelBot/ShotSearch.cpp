#include "Tools/LevelBot/ShotSearch.h"
#include <algorithm>
#include <cstdio>

SearchSettings DefaultSearchSettings()
{
    SearchSettings settings;
    for (int degrees = 0; degrees <= 180; degrees += 5)
        settings.angles.push_back(float(degrees));
    settings.arrows = {3, 5, 7, 9};
    settings.waits = {0};
    return settings;
}

SearchSettings WiderSearchSettings(const SearchSettings& settings)
{
    SearchSettings wider = settings;
    for (int arrows = 1; arrows <= 9; ++arrows)
        if (std::find(wider.arrows.begin(), wider.arrows.end(), arrows) == wider.arrows.end())
            wider.arrows.push_back(arrows);
    for (int wait : {30, 60})
        if (std::find(wider.waits.begin(), wider.waits.end(), wait) == wider.waits.end())
            wider.waits.push_back(wait);
    return wider;
}

std::vector<Shot> CandidateShots(const SearchSettings& settings, const PadGeometry& pad)
{
    std::vector<Shot> shots;
    for (int wait : settings.waits)
        for (int arrows : settings.arrows)
        {
            if (KnobOffsetFor(pad, arrows) < 0.0f)
                continue;
            for (float angle : settings.angles)
                shots.push_back(Shot{angle, arrows, wait});
        }
    return shots;
}

namespace
{
constexpr int kMostCups = 3;

std::string Ended(const int64_t (&ended)[TrialOutcome::kFailed + 1])
{
    std::string text;
    for (int status = 0; status <= int(TrialOutcome::kFailed); ++status)
        text += std::string(status == 0 ? "" : ", ") + std::to_string(ended[status]) + " " +
                StatusName(TrialOutcome::Status(status));
    return text;
}

std::string Best(const Plan& plan)
{
    if (!plan.Wins())
        return "no win yet";
    char text[96];
    std::snprintf(text, sizeof(text), "best %zu shots, %d cups, %.2f s left", plan.shots.size(), plan.outcome.cups,
                  double(plan.outcome.timeLeft));
    return text;
}

SearchStep Child(const TrialProcesses& processes)
{
    SearchStep step;
    step.child = true;
    step.request = processes.childRequest;
    step.fd = processes.childFd;
    return step;
}
} // namespace

SearchStep SearchShots(const SearchSettings& settings, const PadGeometry& pad, int shots, int need)
{
    SearchStep step;
    step.best.outcome.status = TrialOutcome::kFailed;
    if (shots < 1)
        return step;
    std::vector<TrialRequest> requests;
    for (const Shot& shot : CandidateShots(settings, pad))
        requests.push_back(TrialRequest{shot, 0, need, settings.trialSeconds});
    std::vector<Plan> plans;
    {
        TrialProcesses processes(settings.jobs);
        if (!processes.Run(requests, plans))
            return Child(processes);
    }
    step.trials = int64_t(plans.size());
    for (const Plan& plan : plans)
    {
        ++step.ended[plan.outcome.status];
        ++step.endedAll[plan.outcome.status];
        if (BetterPlan(plan, step.best))
            step.best = plan;
    }
    if (settings.progress != nullptr)
        settings.progress(std::to_string(plans.size()) + " first shots tried: " + Ended(step.ended) + "; " + Best(step.best));
    if (shots == 1 || (step.best.Wins() && step.best.outcome.cups >= kMostCups))
        return step;
    // What a deeper plan must beat: the parent's best, or the best win here.
    auto toBeat = [&] { return std::max(need, step.best.Wins() ? step.best.outcome.cups : -1); };

    // The decisions worth going on from, best first, one of each situation.
    std::vector<const Plan*> decisions;
    for (const Plan& plan : plans)
        if (plan.outcome.status == TrialOutcome::kDecision && plan.outcome.cupsWithin > toBeat())
            decisions.push_back(&plan);
    std::stable_sort(decisions.begin(), decisions.end(),
                     [](const Plan* a, const Plan* b) { return BetterProgress(a->outcome, b->outcome); });
    std::vector<const Plan*> chosen;
    for (const Plan* plan : decisions)
    {
        if (int(chosen.size()) >= settings.expand)
            break;
        const bool seen = std::any_of(chosen.begin(), chosen.end(),
                                      [&](const Plan* other) { return SameSituation(other->outcome, plan->outcome); });
        if (!seen)
            chosen.push_back(plan);
    }
    for (const Plan* decision : chosen)
    {
        if (decision->outcome.cupsWithin <= toBeat())
            continue;
        // The child searches for itself; its whole subtree gets the trials' time each.
        const double seconds = settings.trialSeconds * double(requests.size() + 1) * double(settings.expand + 1) *
                               double(shots);
        std::vector<Plan> deeper;
        TrialProcesses processes(1);
        if (!processes.Run({TrialRequest{decision->shots.front(), shots - 1, toBeat(), seconds}}, deeper))
            return Child(processes);
        step.trials += deeper.front().trials;
        for (int status = 0; status <= int(TrialOutcome::kFailed); ++status)
            step.endedAll[status] += deeper.front().ended[status];
        if (BetterPlan(deeper.front(), step.best))
            step.best = deeper.front();
        if (settings.progress != nullptr)
            settings.progress("went on after a shot at " + std::to_string(int(decision->shots.front().angle)) +
                              " degrees (" + std::to_string(decision->outcome.kills) + " out): " +
                              std::to_string(deeper.front().trials) + " trials (" + Ended(deeper.front().ended) +
                              "); " + Best(step.best));
        if (step.best.Wins() && step.best.outcome.cups >= kMostCups)
            break;
    }
    return step;
}

// Plans travel from a trial process to its parent as one line: every figure comes back bit
// for bit, a damaged line is refused whole; and plans and decisions are ranked as the search
// needs.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "Tools/LevelBot/ShotPlan.h"

namespace ShotPlanTestsFile
{
namespace
{
Plan MakePlan(TrialOutcome::Status status, int cups, float timeLeft, size_t shots)
{
    Plan plan;
    plan.outcome.status = status;
    plan.outcome.cups = cups;
    plan.outcome.timeLeft = timeLeft;
    for (size_t i = 0; i < shots; ++i)
        plan.shots.push_back(Shot{float(i) * 5.0f, 9, 0});
    return plan;
}

TEST(ShotPlanLine, TakesBackEveryFigureExactly)
{
    Plan plan;
    plan.shots = {Shot{12.5f, 3, 0}, Shot{177.0f, 9, 45}, Shot{-0.1f, 1, 600}};
    TrialOutcome& o = plan.outcome;
    o.status = TrialOutcome::kGoal;
    o.kills = 2;
    o.required = 3;
    o.goalOpen = true;
    o.timeLeft = 26.099998f;
    o.cups = 3;
    o.cupsWithin = 2;
    o.frames = 512;
    o.distance = 0.3333333f;
    o.ballX = -7.25f;
    o.ballY = 1e-7f;
    plan.trials = 123456789012LL;
    plan.ended[TrialOutcome::kGoal] = 3;
    plan.ended[TrialOutcome::kFailed] = 99999999999LL;

    Plan back;
    ASSERT_TRUE(ParsePlanLine(FormatPlanLine(plan), back)) << FormatPlanLine(plan);
    ASSERT_EQ(plan.shots.size(), back.shots.size());
    for (size_t i = 0; i < plan.shots.size(); ++i)
        EXPECT_TRUE(plan.shots[i] == back.shots[i]) << i;
    EXPECT_EQ(o.status, back.outcome.status);
    EXPECT_EQ(o.kills, back.outcome.kills);
    EXPECT_EQ(o.required, back.outcome.required);
    EXPECT_TRUE(back.outcome.goalOpen);
    EXPECT_EQ(o.timeLeft, back.outcome.timeLeft);
    EXPECT_EQ(o.cups, back.outcome.cups);
    EXPECT_EQ(o.cupsWithin, back.outcome.cupsWithin);
    EXPECT_EQ(o.frames, back.outcome.frames);
    EXPECT_EQ(o.distance, back.outcome.distance);
    EXPECT_EQ(o.ballX, back.outcome.ballX);
    EXPECT_EQ(o.ballY, back.outcome.ballY);
    EXPECT_EQ(plan.trials, back.trials);
    for (int status = 0; status <= int(TrialOutcome::kFailed); ++status)
        EXPECT_EQ(plan.ended[status], back.ended[status]) << status;
}

TEST(ShotPlanLine, EveryStatusComesBack)
{
    for (int status = 0; status <= int(TrialOutcome::kFailed); ++status)
    {
        const Plan plan = MakePlan(TrialOutcome::Status(status), 0, 0.0f, 1);
        Plan back;
        ASSERT_TRUE(ParsePlanLine(FormatPlanLine(plan), back)) << status;
        EXPECT_EQ(TrialOutcome::Status(status), back.outcome.status);
        EXPECT_STREQ(StatusName(TrialOutcome::Status(status)), StatusName(back.outcome.status));
    }
}

TEST(ShotPlanLine, RefusesDamagedLinesAndLeavesThePlanAlone)
{
    // The smallest good line, for the rows below to damage.
    Plan empty;
    ASSERT_TRUE(ParsePlanLine("plan goal 0 0 0 0x0p+0 0 3 0 0x0p+0 0x0p+0 0x0p+0 1 0 0 0 0 0 0", empty));
    const std::string good = FormatPlanLine(MakePlan(TrialOutcome::kGoal, 3, 20.0f, 2));
    const std::string damaged[] = {
        "",
        "plan",
        "plan won 0 0 0 0x0p+0 0 3 0 0x0p+0 0x0p+0 0x0p+0 1 0 0 0 0 0 0",
        "plan goal 0 0 0 0x0p+0 0 3 0 0x0p+0 0x0p+0 0x0p+0 1 0 0 0 -1 0 0",
        "plan goal 0 0 0 0x0p+0 0 3 0 0x0p+0 0x0p+0 0x0p+0 1 0 0 0 0 0",
        good.substr(0, good.size() - 2),
        good + " 7",
        "nalp" + good.substr(4),
        "plan goal 0 0 0 twelve 0 3 0 0x0p+0 0x0p+0 0x0p+0 1 0 0 0 0 0 0",
        "plan goal 0 0 0 0x0p+0 0 3 0 0x0p+0 0x0p+0 0x0p+0 1 5000 0 0 0 0 0",
    };
    for (const std::string& line : damaged)
    {
        Plan plan = MakePlan(TrialOutcome::kLost, 1, 4.0f, 1);
        EXPECT_FALSE(ParsePlanLine(line, plan)) << line;
        EXPECT_EQ(TrialOutcome::kLost, plan.outcome.status) << line;
        EXPECT_EQ(1u, plan.shots.size()) << line;
    }
}

TEST(ShotPlanRanking, WinsThenCupsThenFewerShotsThenTime)
{
    struct Row
    {
        const char* what;
        Plan better;
        Plan worse;
    };
    const Row rows[] = {
        {"a win over a decision", MakePlan(TrialOutcome::kGoal, 1, 1.0f, 4), MakePlan(TrialOutcome::kDecision, 3, 50.0f, 1)},
        {"more cups over fewer shots", MakePlan(TrialOutcome::kGoal, 3, 21.0f, 3), MakePlan(TrialOutcome::kGoal, 2, 19.0f, 1)},
        {"fewer shots over more time", MakePlan(TrialOutcome::kGoal, 3, 21.0f, 1), MakePlan(TrialOutcome::kGoal, 3, 29.0f, 2)},
        {"more time", MakePlan(TrialOutcome::kGoal, 2, 17.5f, 2), MakePlan(TrialOutcome::kGoal, 2, 17.0f, 2)},
    };
    for (const Row& row : rows)
    {
        EXPECT_TRUE(BetterPlan(row.better, row.worse)) << row.what;
        EXPECT_FALSE(BetterPlan(row.worse, row.better)) << row.what;
    }
    // Neither of two plans that do not win is better: the search keeps the first.
    EXPECT_FALSE(BetterPlan(MakePlan(TrialOutcome::kDecision, 0, 9.0f, 1), MakePlan(TrialOutcome::kLost, 0, 1.0f, 1)));
}

TEST(ShotPlanRanking, ProgressCountsKnockOutsThenTheOpenGoalThenDistance)
{
    TrialOutcome base;
    base.status = TrialOutcome::kDecision;
    base.kills = 1;
    base.distance = 5.0f;
    base.timeLeft = 20.0f;

    TrialOutcome moreKills = base;
    moreKills.kills = 2;
    moreKills.distance = 50.0f;
    EXPECT_TRUE(BetterProgress(moreKills, base));

    TrialOutcome open = base;
    open.goalOpen = true;
    open.distance = 40.0f;
    EXPECT_TRUE(BetterProgress(open, base));

    TrialOutcome nearer = base;
    nearer.distance = 2.0f;
    nearer.timeLeft = 10.0f;
    EXPECT_TRUE(BetterProgress(nearer, base));

    // Within half a unit the nearer one does not count: the time does.
    TrialOutcome barelyNearer = base;
    barelyNearer.distance = 4.8f;
    barelyNearer.timeLeft = 19.0f;
    EXPECT_TRUE(BetterProgress(base, barelyNearer));
}

TEST(ShotPlanRanking, SameSituationIsTheSameKnockOutsAndSpot)
{
    TrialOutcome a;
    a.status = TrialOutcome::kDecision;
    a.kills = 1;
    a.ballX = 3.0f;
    a.ballY = -1.0f;
    TrialOutcome b = a;
    b.ballX = 3.2f;
    EXPECT_TRUE(SameSituation(a, b));
    b.ballX = 3.3f;
    EXPECT_FALSE(SameSituation(a, b));
    TrialOutcome c = a;
    c.kills = 2;
    EXPECT_FALSE(SameSituation(a, c));
    TrialOutcome d = a;
    d.goalOpen = true;
    EXPECT_FALSE(SameSituation(a, d));
}
} // namespace
} // namespace ShotPlanTestsFile

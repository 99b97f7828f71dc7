// The seeds of the stored controller fuzz target: a controller of every feature the load
// checks follow, in each pass. With ORVEX_WRITE_FUZZ_SEEDS set they are written into that
// folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "Runtime/Animation/Controller/ControllerValidation.h"
#include "tests/Runtime/Animation/Controller/ControllerTestSupport.h"

namespace ControllerFuzzSeedTestsFile
{
using namespace controllertest;

TEST(ControllerFuzzSeeds, StoredControllersOfEachPassReadBack)
{
    ControllerRows rows;
    rows.parameters = {{"Speed", kFloatType, 0.5f}, {"Go", kTriggerType}, {"X", kFloatType}, {"Y", kFloatType}};
    StateMachineRow machine;
    machine.motionSetCount = 2;
    NodeRow line;
    line.parameter = "Speed";
    line.children = {1, 2};
    line.thresholds = {0, 1};
    NodeRow planar;
    planar.blendType = kBlend2DSimpleDirectional;
    planar.parameter = "X";
    planar.parameterY = "Y";
    planar.children = {1, 2, 3};
    planar.positions = {{0, 1}, {1, 0}, {0, 0}};
    StateRow a("A"), b("B"), c("C");
    a.loop = true;
    a.tree = {line, Leaf(1), Leaf(2)};
    b.tree = {planar, Leaf(3), Leaf(4), Leaf(5)};
    c.tree = {Leaf(6)};
    TransitionRow exit;
    exit.destination = 30000;
    exit.hasExitTime = true;
    exit.exitTime = 0.5f;
    exit.duration = 0.2f;
    exit.interruption = kInterruptionSourceThenDestination;
    a.transitions = {exit};
    TransitionRow go;
    go.destination = 2;
    go.conditions = {{kConditionIf, "Go"}, {kConditionGreater, "Speed", 0.1f}};
    go.interruption = kInterruptionDestination;
    b.transitions = {go};
    machine.states = {a, b, c};
    machine.anyState = {TransitionRow{}};
    machine.anyState[0].destination = 0;
    machine.anyState[0].conditions = {{kConditionLess, "Speed", -5.0f}};
    SelectorRow entry;
    entry.transitions = {{1, {{kConditionIf, "Go"}}}, {2, {}}};
    machine.selectors = {entry};
    rows.machines = {machine};
    rows.layers = {LayerRow{0, 0, 0, 1.0f}, LayerRow{0, 1, kLayerBlendingAdditive, 0.5f}};

    strovan::memory::ChainedAllocator allocator(8192);
    ControllerConstant* controller = BuildControllerConstant(rows, allocator);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(ValidateControllerConstant(*controller));
    const std::pair<const char*, ReadPass> passes[] = {
        {"native", ReadPass::Native}, {"swapped", ReadPass::Swapped}, {"tolerant", ReadPass::Tolerant}};
    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& pass : passes)
    {
        SCOPED_TRACE(pass.first);
        strovan::memory::ChainedAllocator readAllocator(8192);
        bool whole = false;
        ControllerConstant* back = ReadBack(*controller, pass.second, readAllocator, &whole);
        ASSERT_TRUE(whole);
        EXPECT_TRUE(ValidateControllerConstant(*back));
        if (folder != nullptr)
        {
            const animtest::Bytes stored = pass.second == ReadPass::Swapped ? animtest::WriteRecordSwapped(*controller)
                                                                            : animtest::WriteRecord(*controller);
            std::ofstream out(std::filesystem::path(folder) / pass.first, std::ios::binary);
            const char first = char(pass.second == ReadPass::Native ? 0 : pass.second == ReadPass::Swapped ? 1 : 2);
            out.write(&first, 1);
            out.write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));
        }
    }
}
} // namespace ControllerFuzzSeedTestsFile

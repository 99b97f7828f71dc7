#include "Runtime/Animation/Clip/ValueIdTable.h"
#include <cstring>
#include "Runtime/Animation/Controller/NameHash.h"

namespace
{
const char* const kValueNames[kValueIdCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W",
    "Result", "Min", "Max", "Value", "MinMin", "MinMax", "MaxMin", "MaxMax", "In", "Out",
    "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB", "WeightC", "WeightD", "WeightE",
    "OutA", "OutB", "OutC", "OutD", "OutE",
    "Num", "Den", "Rem", "DampTime", "DeltaTime", "PreviousValue", "GravityWeight",
    "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight", "PivotWeight", "XI", "XO",
    "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition", "NextStateStartTime",
    "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight", "TransitionTime",
    "BlendWeight", "StateWeight",
    "StabilizeFeet", "RootX", "LeftFoot.WeightT", "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR",
    "ComputeSource", "LookAt", "LeftFootX", "RightFootX",
    "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT",
    "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX", "RightFootSafeX",
    "PositionX", "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW",
    "ScaleX", "ScaleY", "ScaleZ", "DynamicCurve",
};

struct ValueIdTable
{
    ValueIdEntry entries[kValueIdCount];
    ValueIdTable()
    {
        for (int i = 0; i < kValueIdCount; ++i)
            entries[i] = {NameHashBytes(kValueNames[i], std::strlen(kValueNames[i])), kValueNames[i]};
    }
};
} // namespace

const ValueIdEntry* GetValueIdTable()
{
    // A function-local static: concurrent first callers wait for the one that builds it.
    static const ValueIdTable table;
    return table.entries;
}

uint32_t GetValueId(int32_t position)
{
    return GetValueIdTable()[position].id;
}

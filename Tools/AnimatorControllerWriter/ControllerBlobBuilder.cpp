#include "Tools/AnimatorControllerWriter/ControllerBlobBuilder.h"
#include <new>
#include "Runtime/Animation/Controller/NameHash.h"

namespace controllerrows
{
using strovan::BlobArray;
using strovan::PointerSlot;
using strovan::memory::Allocator;

namespace
{
class Maker
{
public:
    explicit Maker(Allocator& allocator) : m_Allocator(allocator) {}

    template <class T> T* New()
    {
        void* memory = m_Allocator.Allocate(sizeof(T), alignof(T) < 16 ? 16 : alignof(T));
        if (memory == nullptr)
        {
            m_Failed = true;
            return nullptr;
        }
        return new (memory) T();
    }

    template <class T> bool Array(BlobArray<T>& array, size_t count)
    {
        array.count = 0;
        array.data = nullptr;
        if (count == 0)
            return true;
        void* memory = m_Allocator.Allocate(uint32_t(sizeof(T) * count), 16);
        if (memory == nullptr)
        {
            m_Failed = true;
            return false;
        }
        T* items = static_cast<T*>(memory);
        for (size_t i = 0; i < count; ++i)
            new (items + i) T();
        array.count = uint32_t(count);
        array.data = items;
        return true;
    }

    template <class T, class Row, class Fill>
    bool Records(BlobArray<PointerSlot<T>>& array, const std::vector<Row>& rows, Fill fill)
    {
        if (!Array(array, rows.size()))
            return false;
        for (size_t i = 0; i < rows.size(); ++i)
        {
            T* record = New<T>();
            if (record == nullptr)
                return false;
            array[i] = record;
            fill(*record, rows[i]);
        }
        return !m_Failed;
    }

    void Conditions(BlobArray<PointerSlot<ConditionConstant>>& array, const std::vector<ConditionRow>& rows)
    {
        Records(array, rows, [](ConditionConstant& c, const ConditionRow& row) {
            c.m_ConditionMode = row.mode;
            c.m_EventID = NameID(row.parameter);
            c.m_EventThreshold = row.threshold;
        });
    }

    void Transition(TransitionConstant& t, const TransitionRow& row)
    {
        Conditions(t.m_ConditionConstantArray, row.conditions);
        t.m_DestinationState = row.destination;
        t.m_TransitionDuration = row.duration;
        t.m_TransitionOffset = row.offset;
        t.m_ExitTime = row.exitTime;
        t.m_HasExitTime = row.hasExitTime;
        t.m_HasFixedDuration = row.fixedDuration;
        t.m_InterruptionSource = row.interruption;
        t.m_OrderedInterruption = row.orderedInterruption;
        t.m_CanTransitionToSelf = row.canTransitionToSelf;
        t.m_ID = row.name ? NameID(row.name) : 0;
        t.m_FullPathID = row.fullPath ? NameID(row.fullPath) : 0;
        t.m_UserID = row.userName ? NameID(row.userName) : 0;
    }

    void Node(BlendTreeNodeConstant& node, const NodeRow& row)
    {
        node.m_BlendType = row.blendType;
        node.m_BlendEventID = row.parameter ? NameID(row.parameter) : 0xFFFFFFFFu;
        node.m_BlendEventYID = row.parameterY ? NameID(row.parameterY) : 0xFFFFFFFFu;
        if (Array(node.m_ChildIndices, row.children.size()))
            for (size_t i = 0; i < row.children.size(); ++i)
                node.m_ChildIndices[i] = row.children[i];
        if (!row.children.empty() || !row.thresholds.empty())
        {
            node.m_Blend1dData = New<Blend1dDataConstant>();
            if (node.m_Blend1dData && Array(node.m_Blend1dData->m_ChildThresholdArray, row.thresholds.size()))
                for (size_t i = 0; i < row.thresholds.size(); ++i)
                    node.m_Blend1dData->m_ChildThresholdArray[i] = row.thresholds[i];
        }
        if (!row.positions.empty())
        {
            node.m_Blend2dData = New<Blend2dDataConstant>();
            if (node.m_Blend2dData && Array(node.m_Blend2dData->m_ChildPositionArray, row.positions.size()))
                for (size_t i = 0; i < row.positions.size(); ++i)
                    node.m_Blend2dData->m_ChildPositionArray[i] = row.positions[i];
        }
        if (!row.directParameters.empty())
        {
            node.m_BlendDirectData = New<BlendDirectDataConstant>();
            BlendDirectDataConstant* direct = node.m_BlendDirectData.Get();
            if (direct && Array(direct->m_ChildBlendEventIDArray, row.directParameters.size()))
                for (size_t i = 0; i < row.directParameters.size(); ++i)
                    direct->m_ChildBlendEventIDArray[i] =
                        row.directParameters[i] ? NameID(row.directParameters[i]) : 0xFFFFFFFFu;
            if (direct)
                direct->m_NormalizedBlendValues = row.normalized;
        }
        node.m_ClipID = row.clipID;
        node.m_Duration = row.duration;
        node.m_CycleOffset = row.cycleOffset;
    }

    void State(StateConstant& state, const StateRow& row, const StateMachineRow& machine)
    {
        Records(state.m_TransitionConstantArray, row.transitions,
                [this](TransitionConstant& t, const TransitionRow& r) { Transition(t, r); });
        const uint32_t sets = machine.motionSetCount;
        if (Array(state.m_BlendTreeConstantIndexArray, sets))
        {
            BlobArray<LeafInfoConstant> leaves;
            Array(leaves, sets);
            state.m_LeafInfoArray = leaves.data.Get();
            uint32_t leafCount = 0;
            for (const NodeRow& node : row.tree)
                leafCount += node.children.empty() ? 1 : 0;
            for (uint32_t s = 0; s < sets && !m_Failed; ++s)
            {
                state.m_BlendTreeConstantIndexArray[s] = row.tree.empty() ? -1 : 0;
                LeafInfoConstant& info = leaves[s];
                info.m_IndexOffset = m_LeafOffset;
                if (!row.tree.empty() && Array(info.m_IDArray, leafCount))
                {
                    uint32_t k = 0;
                    for (const NodeRow& node : row.tree)
                        if (node.children.empty())
                            info.m_IDArray[k++] = node.clipID;
                }
                if (!row.tree.empty())
                    m_LeafOffset += leafCount;
            }
        }
        if (!row.tree.empty())
        {
            const std::vector<int> one(1);
            Records(state.m_BlendTreeConstantArray, one, [this, &row](BlendTreeConstant& tree, int) {
                Records(tree.m_NodeArray, row.tree, [this](BlendTreeNodeConstant& n, const NodeRow& r) { Node(n, r); });
            });
        }
        state.m_NameID = NameID(row.name);
        state.m_PathID = NameID(row.path ? row.path : row.name);
        state.m_FullPathID = NameID(row.fullPath ? row.fullPath : row.name);
        state.m_TagID = row.tag ? NameID(row.tag) : 0;
        state.m_SpeedParamID = row.speedParameter ? NameID(row.speedParameter) : 0;
        state.m_Speed = row.speed;
        state.m_CycleOffset = row.cycleOffset;
        state.m_Loop = row.loop;
        state.m_WriteDefaultValues = row.writeDefaultValues;
    }

    bool Failed() const { return m_Failed; }
    uint32_t m_LeafOffset = 0;

private:
    Allocator& m_Allocator;
    bool m_Failed = false;
};
} // namespace

uint32_t NameID(const char* name)
{
    InitializeNameHashTable();
    return uint32_t(StringToHash(name));
}

ControllerConstant* BuildControllerConstant(const ControllerRows& rows, Allocator& allocator)
{
    Maker make(allocator);
    ControllerConstant* controller = make.New<ControllerConstant>();
    if (controller == nullptr)
        return nullptr;

    ValueArrayConstant* values = make.New<ValueArrayConstant>();
    ValueArray* defaults = make.New<ValueArray>();
    if (values == nullptr || defaults == nullptr)
        return nullptr;
    controller->m_Values = values;
    controller->m_DefaultValues = defaults;
    uint32_t bools = 0, ints = 0, floats = 0;
    for (const ParameterRow& p : rows.parameters)
        (p.type == kBoolType || p.type == kTriggerType ? bools : p.type == kIntType ? ints : floats) += 1;
    make.Array(values->m_ValueArray, rows.parameters.size());
    make.Array(defaults->m_BoolValues, bools);
    make.Array(defaults->m_IntValues, ints);
    make.Array(defaults->m_FloatValues, floats);
    bools = ints = floats = 0;
    for (size_t i = 0; i < rows.parameters.size() && !make.Failed(); ++i)
    {
        const ParameterRow& p = rows.parameters[i];
        ValueConstant& v = values->m_ValueArray[i];
        v.m_ID = NameID(p.name);
        v.m_Type = p.type;
        if (p.type == kBoolType || p.type == kTriggerType)
        {
            v.m_Index = bools;
            defaults->m_BoolValues[bools++] = p.value != 0.0f;
        }
        else if (p.type == kIntType)
        {
            v.m_Index = ints;
            defaults->m_IntValues[ints++] = int32_t(p.value);
        }
        else
        {
            v.m_Index = floats;
            defaults->m_FloatValues[floats++] = p.value;
        }
    }

    make.Records(controller->m_StateMachineArray, rows.machines, [&make](StateMachineConstant& m, const StateMachineRow& row) {
        make.Records(m.m_StateConstantArray, row.states,
                     [&make, &row](StateConstant& s, const StateRow& r) { make.State(s, r, row); });
        make.Records(m.m_AnyStateTransitionConstantArray, row.anyState,
                     [&make](TransitionConstant& t, const TransitionRow& r) { make.Transition(t, r); });
        make.Records(m.m_SelectorStateConstantArray, row.selectors, [&make](SelectorStateConstant& s, const SelectorRow& r) {
            s.m_IsEntry = r.isEntry;
            make.Records(s.m_TransitionConstantArray, r.transitions,
                         [&make](SelectorTransitionConstant& t, const SelectorTransitionRow& tr) {
                             t.m_Destination = tr.destination;
                             make.Conditions(t.m_ConditionConstantArray, tr.conditions);
                         });
        });
        m.m_DefaultState = row.defaultState;
        m.m_MotionSetCount = row.motionSetCount;
    });
    make.Records(controller->m_LayerArray, rows.layers, [](LayerConstant& l, const LayerRow& row) {
        l.m_StateMachineIndex = row.stateMachine;
        l.m_StateMachineMotionSetIndex = row.motionSet;
        l.m_LayerBlendingMode = row.blending;
        l.m_DefaultWeight = row.weight;
        l.m_BodyMask.word0 = 0xFFFFFFFFu;
        l.m_BodyMask.word1 = 0x07FFFFFFu;
    });
    return make.Failed() ? nullptr : controller;
}
} // namespace controllerrows

#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include <cmath>
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace animtest
{
QuaternionCurve MakeRotationCurve(const char* path, std::initializer_list<std::pair<float, float>> keys)
{
    QuaternionCurve curve;
    curve.path = path;
    SetClipCurveDefaults(curve.curve);
    for (const auto& key : keys)
    {
        const float half = key.second * 0.5f;
        curve.curve.AddKey(KeyframeTpl<Quaternionf>(key.first, Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half)),
                                                    Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)));
    }
    return curve;
}

FloatCurve MakeFloatCurve(const char* path, const char* attribute, int classID,
                          std::initializer_list<std::pair<float, float>> keys)
{
    FloatCurve curve;
    curve.path = path;
    curve.attribute = attribute;
    curve.classID = classID;
    std::vector<Keyframe> list;
    for (const auto& key : keys)
        list.push_back(Keyframe(key.first, key.second));
    // Straight segments: slopes from the neighbours.
    for (size_t i = 0; i + 1 < list.size(); ++i)
    {
        const float slope = (list[i + 1].value - list[i].value) / (list[i + 1].time - list[i].time);
        list[i].outSlope = slope;
        list[i + 1].inSlope = slope;
    }
    curve.curve.Assign(list.data(), list.data() + list.size());
    return curve;
}

Vector3Curve MakeVectorCurve(const char* path, std::initializer_list<std::pair<float, Vector3f>> keys)
{
    Vector3Curve curve;
    curve.path = path;
    std::vector<KeyframeTpl<Vector3f>> list;
    for (const auto& key : keys)
        list.push_back(KeyframeTpl<Vector3f>(key.first, key.second, Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
    for (size_t i = 0; i + 1 < list.size(); ++i)
    {
        const Vector3f slope = (list[i + 1].value - list[i].value) / (list[i + 1].time - list[i].time);
        list[i].outSlope = slope;
        list[i + 1].inSlope = slope;
    }
    curve.curve.Assign(list.data(), list.data() + list.size());
    return curve;
}

StoredBytes WriteStoredWithFlags(Object& object, uint32_t flags)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, flags);
    object.VirtualRedirectTransfer(writer);
    return StoredBytes(out.begin(), out.end());
}

bool ReadStoredWithFlags(Object& object, const StoredBytes& bytes, uint32_t flags)
{
    StreamReadTransfer reader(bytes.data(), bytes.size(), flags, object.GetMemoryLabel());
    object.VirtualRedirectTransfer(reader);
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

void BuildStoredTreeWithFlags(Object& object, TypeTree& tree, uint32_t flags)
{
    TypeTreeBuildTransfer builder(tree, flags);
    object.VirtualRedirectTransfer(builder);
}

void ClipTest::SetUp()
{
    Object::InitializeAllClasses();
}

void ClipTest::TearDown()
{
    for (InstanceID id : m_Objects)
        if (Object* object = Object::IDToPointer(id))
            DestroySingleObject(object);
    m_Objects.clear();
}

AnimationClip& ClipTest::MakeClip(const char* name)
{
    AnimationClip* clip = ProduceObject<AnimationClip>();
    clip->SetName(name);
    m_Objects.push_back(clip->GetInstanceID());
    return *clip;
}
} // namespace animtest

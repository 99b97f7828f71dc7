#pragma once
// Objects of the animation tests: clips with curves built in code, destroyed with the
// fixture, and passes over whole objects with instruction flags.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace animtest
{
template <class T> T* ProduceObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
}

// A rotation curve at the path through the keys (time, rotation about z by angle).
QuaternionCurve MakeRotationCurve(const char* path, std::initializer_list<std::pair<float, float>> keys);
// A float curve of attribute on class classID.
FloatCurve MakeFloatCurve(const char* path, const char* attribute, int classID,
                          std::initializer_list<std::pair<float, float>> keys);
Vector3Curve MakeVectorCurve(const char* path, std::initializer_list<std::pair<float, Vector3f>> keys);

StoredBytes WriteStoredWithFlags(Object& object, uint32_t flags);
bool ReadStoredWithFlags(Object& object, const StoredBytes& bytes, uint32_t flags);
void BuildStoredTreeWithFlags(Object& object, TypeTree& tree, uint32_t flags);

class ClipTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    AnimationClip& MakeClip(const char* name = "clip");

private:
    std::vector<InstanceID> m_Objects;
};
} // namespace animtest

#pragma once
// Skinning weights of one mesh vertex: up to four bones and their weights.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

class ScriptValue;

namespace OrvexEngine
{
struct BoneWeight
{
    float m_Weight0 = 0.0f;
    float m_Weight1 = 0.0f;
    float m_Weight2 = 0.0f;
    float m_Weight3 = 0.0f;
    int32_t m_BoneIndex0 = 0;
    int32_t m_BoneIndex1 = 0;
    int32_t m_BoneIndex2 = 0;
    int32_t m_BoneIndex3 = 0;

    float get_weight0() const { return m_Weight0; }
    void set_weight0(float value) { m_Weight0 = value; }
    float get_weight1() const { return m_Weight1; }
    void set_weight1(float value) { m_Weight1 = value; }
    float get_weight2() const { return m_Weight2; }
    void set_weight2(float value) { m_Weight2 = value; }
    float get_weight3() const { return m_Weight3; }
    void set_weight3(float value) { m_Weight3 = value; }
    int32_t get_boneIndex0() const { return m_BoneIndex0; }
    void set_boneIndex0(int32_t value) { m_BoneIndex0 = value; }
    int32_t get_boneIndex1() const { return m_BoneIndex1; }
    void set_boneIndex1(int32_t value) { m_BoneIndex1 = value; }
    int32_t get_boneIndex2() const { return m_BoneIndex2; }
    void set_boneIndex2(int32_t value) { m_BoneIndex2 = value; }
    int32_t get_boneIndex3() const { return m_BoneIndex3; }
    void set_boneIndex3(int32_t value) { m_BoneIndex3 = value; }

    // The indices equal, then the weights exactly; false unless other is a boxed BoneWeight.
    bool Equals(const ScriptValue& other) const;
    int32_t GetHashCode() const;
};

// The indices equal, then the weights with the tolerant == of Vector4.
bool operator==(const BoneWeight& lhs, const BoneWeight& rhs);
bool operator!=(const BoneWeight& lhs, const BoneWeight& rhs);
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::BoneWeight)

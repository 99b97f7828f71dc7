#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingField.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"

namespace
{
struct ValueTypeLayout
{
    const char* name;
    std::vector<const char*> fields;
    size_t fieldSize;
};

// The engine image finds each value type by name, with its fields in declaration order at
// consecutive offsets: the layout internal calls and serialized data rely on.
TEST(MathClasses, ValueTypesAreFoundByNameWithTheirFieldsInOrder)
{
    const ValueTypeLayout layouts[] = {
        {"Vector2", {"x", "y"}, 4},
        {"Vector3", {"x", "y", "z"}, 4},
        {"Vector4", {"x", "y", "z", "w"}, 4},
        {"Quaternion", {"x", "y", "z", "w"}, 4},
        {"Matrix4x4", {"m00", "m10", "m20", "m30", "m01", "m11", "m21", "m31", "m02", "m12", "m22", "m32", "m03", "m13", "m23", "m33"}, 4},
        {"Bounds", {"m_Center", "m_Extents"}, 12},
        {"Ray", {"m_Origin", "m_Direction"}, 12},
        {"Rect", {"m_XMin", "m_YMin", "m_Width", "m_Height"}, 4},
        {"Color", {"r", "g", "b", "a"}, 4},
        {"Color32", {"r", "g", "b", "a"}, 1},
        {"Keyframe", {"m_Time", "m_Value", "m_InTangent", "m_OutTangent"}, 4},
        {"BoneWeight", {"m_Weight0", "m_Weight1", "m_Weight2", "m_Weight3", "m_BoneIndex0", "m_BoneIndex1", "m_BoneIndex2", "m_BoneIndex3"}, 4},
    };
    ScriptingImage* engine = FindScriptingImage("OrvexEngine.dll");
    ASSERT_NE(nullptr, engine);
    for (const ValueTypeLayout& layout : layouts)
    {
        SCOPED_TRACE(layout.name);
        ScriptingClass* klass = engine->FindClass("OrvexEngine", layout.name);
        ASSERT_NE(nullptr, klass);
        EXPECT_TRUE(klass->IsValueType());
        EXPECT_EQ(layout.fields.size() * layout.fieldSize, klass->GetValueSize());
        ASSERT_EQ(layout.fields.size(), klass->GetFields().size());
        for (size_t i = 0; i < layout.fields.size(); ++i)
        {
            EXPECT_STREQ(layout.fields[i], klass->GetFields()[i]->GetName());
            EXPECT_EQ(i * layout.fieldSize, klass->GetFields()[i]->GetOffset());
        }
    }
    // The plane's distance follows its three-float normal.
    ScriptingClass* plane = engine->FindClass("OrvexEngine", "Plane");
    ASSERT_NE(nullptr, plane);
    EXPECT_EQ(12u, plane->FindField("m_Distance")->GetOffset());
    for (const char* name : {"Mathf", "Random", "SystemClock"})
        EXPECT_NE(nullptr, engine->FindClass("OrvexEngine", name)) << name;
    ScriptingClass* mathf = engine->FindClass("OrvexEngine", "Mathf");
    ASSERT_NE(nullptr, mathf);
    EXPECT_EQ(32u, mathf->GetMethods().size());
    ScriptingMethod* clamp = mathf->FindMethod("Clamp", 3);
    ASSERT_NE(nullptr, clamp);
    EXPECT_TRUE(clamp->IsStatic());
    ScriptingClass* limits = engine->FindClass("OrvexEngineInternal", "MathfInternal");
    ASSERT_NE(nullptr, limits);
    EXPECT_NE(nullptr, limits->FindField("FloatMinDenormal"));
}
} // namespace

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "ScriptAPI/AttributeHelperEngine.h"
#include "ScriptAPI/Attributes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/SystemType.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

namespace Game
{
// Script classes of the attribute tests, each marked as its name says.
#define ORVEX_ATTRIBUTE_TEST_CLASS(Name, Base)                                                              \
    class Name : public Base                                                                                 \
    {                                                                                                        \
        ORVEX_SCRIPT_CLASS_BODY(Name)                                                                        \
    };
ORVEX_ATTRIBUTE_TEST_CLASS(AttrNeedsTransform, OrvexEngine::MonoBehaviour)
ORVEX_ATTRIBUTE_TEST_CLASS(AttrNeedsTwo, OrvexEngine::MonoBehaviour)
ORVEX_ATTRIBUTE_TEST_CLASS(AttrNeedsPair, OrvexEngine::MonoBehaviour)
ORVEX_ATTRIBUTE_TEST_CLASS(AttrNeedsMore, AttrNeedsTransform)
ORVEX_ATTRIBUTE_TEST_CLASS(AttrPlain, OrvexEngine::MonoBehaviour)
ORVEX_ATTRIBUTE_TEST_CLASS(AttrSingleBase, OrvexEngine::MonoBehaviour)
ORVEX_ATTRIBUTE_TEST_CLASS(AttrSingleChild, AttrSingleBase)
ORVEX_ATTRIBUTE_TEST_CLASS(AttrSingleGrandchild, AttrSingleChild)
ORVEX_ATTRIBUTE_TEST_CLASS(AttrEditMode, OrvexEngine::MonoBehaviour)
ORVEX_ATTRIBUTE_TEST_CLASS(AttrEditModeChild, AttrEditMode)
#undef ORVEX_ATTRIBUTE_TEST_CLASS

using OrvexEngine::Behaviour;
using OrvexEngine::DisallowMultipleComponent;
using OrvexEngine::ExecuteInEditMode;
using OrvexEngine::RequireComponent;
using OrvexEngine::Transform;

ORVEX_SCRIPT_CLASS(AttrNeedsTransform, "Game.dll", "Game", "AttrNeedsTransform", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_ATTRIBUTE(RequireComponent, Transform::StaticClass());
}
ORVEX_SCRIPT_CLASS(AttrNeedsTwo, "Game.dll", "Game", "AttrNeedsTwo", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_ATTRIBUTE(RequireComponent, Transform::StaticClass());
    ORVEX_ATTRIBUTE(RequireComponent, Behaviour::StaticClass());
}
ORVEX_SCRIPT_CLASS(AttrNeedsPair, "Game.dll", "Game", "AttrNeedsPair", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_ATTRIBUTE(RequireComponent, Transform::StaticClass(), Behaviour::StaticClass());
}
ORVEX_SCRIPT_CLASS(AttrNeedsMore, "Game.dll", "Game", "AttrNeedsMore", AttrNeedsTransform, kTypeAttributePublic)
{
    ORVEX_ATTRIBUTE(RequireComponent, Behaviour::StaticClass());
}
ORVEX_SCRIPT_CLASS(AttrPlain, "Game.dll", "Game", "AttrPlain", OrvexEngine::MonoBehaviour, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(AttrSingleBase, "Game.dll", "Game", "AttrSingleBase", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_ATTRIBUTE(DisallowMultipleComponent);
}
ORVEX_SCRIPT_CLASS(AttrSingleChild, "Game.dll", "Game", "AttrSingleChild", AttrSingleBase, kTypeAttributePublic)
{
    ORVEX_ATTRIBUTE(DisallowMultipleComponent);
}
ORVEX_SCRIPT_CLASS(AttrSingleGrandchild, "Game.dll", "Game", "AttrSingleGrandchild", AttrSingleChild, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(AttrEditMode, "Game.dll", "Game", "AttrEditMode", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_ATTRIBUTE(ExecuteInEditMode);
}
ORVEX_SCRIPT_CLASS(AttrEditModeChild, "Game.dll", "Game", "AttrEditModeChild", AttrEditMode, kTypeAttributePublic) {}
} // namespace Game

namespace
{
using OrvexEngine::AttributeHelperEngine;
using OrvexEngine::TypeOf;

// The classes an array of types names, "null" for a null element.
std::vector<std::string> NamesOf(const Ref<ScriptingObject>& types)
{
    std::vector<std::string> names;
    auto* array = static_cast<ScriptingArray*>(types.Get());
    for (int32_t i = 0; i < array->GetLength(); ++i)
    {
        ScriptingClass* klass = OrvexEngine::ClassOfType(array->GetReference(i));
        names.push_back(klass != nullptr ? klass->GetName() : "null");
    }
    return names;
}

class AttributeHelperEngineTest : public scripttest::ScriptHostTest
{
};
} // namespace

TEST_F(AttributeHelperEngineTest, RequiredComponentsOfAClassAndItsBases)
{
    struct Row
    {
        ScriptingClass* klass;
        std::vector<std::string> names;
    };
    const Row rows[] = {
        // One attribute right below MonoBehaviour: its three fields as they are.
        {Game::AttrNeedsTransform::StaticClass(), {"Transform", "null", "null"}},
        {Game::AttrNeedsPair::StaticClass(), {"Transform", "Behaviour", "null"}},
        // Otherwise only the types named, the class's own first.
        {Game::AttrNeedsTwo::StaticClass(), {"Transform", "Behaviour"}},
        {Game::AttrNeedsMore::StaticClass(), {"Behaviour", "Transform"}},
    };
    for (const Row& row : rows)
    {
        Ref<ScriptingObject> types = AttributeHelperEngine::GetRequiredComponents(TypeOf(row.klass));
        ASSERT_NE(types.Get(), nullptr) << row.klass->GetName();
        EXPECT_EQ(NamesOf(types), row.names) << row.klass->GetName();
        EXPECT_STREQ(static_cast<ScriptingArray*>(types.Get())->GetElementClass()->GetName(), "Type");
    }
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(TypeOf(Game::AttrPlain::StaticClass())).Get(), nullptr);
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(nullptr).Get(), nullptr);
}

TEST_F(AttributeHelperEngineTest, TheDisallowingClassNearestToMonoBehaviourWins)
{
    ScriptingClass* base = Game::AttrSingleBase::StaticClass();
    for (ScriptingClass* klass :
         {base, Game::AttrSingleChild::StaticClass(), Game::AttrSingleGrandchild::StaticClass()})
    {
        Ref<ScriptingObject> found = AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeOf(klass));
        EXPECT_EQ(OrvexEngine::ClassOfType(found.Get()), base) << klass->GetName();
    }
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeOf(Game::AttrPlain::StaticClass())).Get(),
              nullptr);
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(nullptr).Get(), nullptr);
}

TEST_F(AttributeHelperEngineTest, EditModeScriptsAreThoseMarkedOrDerivedFromOne)
{
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(TypeOf(Game::AttrEditMode::StaticClass())));
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(TypeOf(Game::AttrEditModeChild::StaticClass())));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(TypeOf(Game::AttrPlain::StaticClass())));
}

TEST_F(AttributeHelperEngineTest, TheHostFindsTheHelpersByName)
{
    ScriptingClass* helper = AttributeHelperEngine::StaticClass();
    for (const char* method :
         {"GetParentTypeDisallowingMultipleInclusion", "GetRequiredComponents", "CheckIsEditorScript"})
        EXPECT_NE(helper->FindMethod(method, 1, kMethodSearchStaticOnly), nullptr) << method;
    EXPECT_STREQ(helper->GetNamespace(), "OrvexEngine");
    EXPECT_STREQ(helper->GetImage()->GetName(), "OrvexEngine.dll");
}

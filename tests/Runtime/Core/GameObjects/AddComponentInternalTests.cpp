#include <gtest/gtest.h>
#include <string>
#include "GameObjectTestSupport.h"
#include "Runtime/Core/GameObjects/AddComponent.h"

namespace AddComponentInternalTestsFile
{
using namespace gameobjecttest;

TEST(AddComponentInternal, SecondTransformIsRefusedAtCreation)
{
    SetUpGameObjectClasses();
    Orvex::GameObject& go = NewGameObject("Go");
    std::string error;
    EXPECT_EQ(nullptr, AddComponentInternal(go, ClassID(Transform), nullptr, &error));
    EXPECT_EQ("Can't add a Transform component because one is already added.", error);
    EXPECT_EQ(nullptr, AddComponentInternal(go, ClassID(Behaviour), nullptr, &error));
    EXPECT_EQ("Can't add component because the component 'Behaviour' can't be produced.", error);
    EXPECT_EQ("Transform", ComponentClassNames(go));
    DestroyGameObjectAndComponents(go);
}
} // namespace AddComponentInternalTestsFile

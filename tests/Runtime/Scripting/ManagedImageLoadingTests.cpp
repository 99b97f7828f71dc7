#include <gtest/gtest.h>
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Runtime/Scripting/ManagedImageLoading.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

TEST(ManagedImageLoadingTest, ALoadedAssemblyIsFoundByItsFileName)
{
    ManagedImage image = GetOrCreateScriptingImage("LoadingTest.dll");
    EXPECT_EQ(OpenLoadedManagedImage(GetManagedDomain(), "LoadingTest.dll"), image);
    EXPECT_STREQ(ManagedImageGetName(image), "LoadingTest.dll");
}

TEST(ManagedImageLoadingTest, AnAssemblyTheRuntimeDoesNotKnowGivesNull)
{
    EXPECT_EQ(OpenLoadedManagedImage(GetManagedDomain(), "NeverLoaded.dll"), nullptr);
    EXPECT_EQ(OpenLoadedManagedImage(GetManagedDomain(), nullptr), nullptr);
}

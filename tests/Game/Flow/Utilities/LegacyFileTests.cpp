#include <gtest/gtest.h>
#include "Game/Flow/Utilities/LegacyFile.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

using Game::LegacyFile;

TEST(LegacyFile, EveryOperationIsRefusedAndTheClassIsFoundByItsName)
{
    EXPECT_THROW(LegacyFile::Exists("saveData.xml"), NotImplementedException);
    EXPECT_THROW(LegacyFile::ReadAllText("saveData.xml"), NotImplementedException);
    EXPECT_THROW(LegacyFile::WriteAllText("saveData.xml", "x"), NotImplementedException);
    EXPECT_THROW(LegacyFile::Delete("saveData.xml"), NotImplementedException);
    EXPECT_EQ(LegacyFile::StaticClass(), ManagedClassFromName(FindScriptingImage(kGameImageName), "LegacySystem.IO", "File"));
}

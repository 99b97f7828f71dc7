#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Player/RuntimeInitializeOnLoadManager.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "tests/TestSupport/LogCapture.h"

using scripttest::ScriptHostTest;

namespace
{
class RuntimeInitializationTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        Object* produced = Object::Produce(ClassID(RuntimeInitializeOnLoadManager), 0, kMemManager,
                                           ObjectCreationMode::Default);
        SetManagerByIndex(kRuntimeInitializeOnLoadManager, produced);
        table = static_cast<RuntimeInitializeOnLoadManager*>(produced);
    }
    void TearDown() override
    {
        SetManagerByIndex(kRuntimeInitializeOnLoadManager, nullptr);
        DestroySingleObject(table);
        ScriptHostTest::TearDown();
    }
    void AddMethod(const char* className, const char* methodName)
    {
        RuntimeInitializeOnLoadManager::ClassInfo info;
        info.className = className;
        table->GetClassInfos().push_back(info);
        RuntimeInitializeOnLoadManager::ClassMethodInfo method;
        method.classIndex = int32_t(table->GetClassInfos().size() - 1);
        method.methodName = methodName;
        table->GetClassMethodInfos().push_back(method);
        table->GetMethodExecutionOrders().push_back(int32_t(table->GetClassMethodInfos().size() - 1));
    }
    RuntimeInitializeOnLoadManager* table = nullptr;
};
} // namespace

// The table's static methods run through the host in order; a class no assembly defines is
// skipped, and an exception is dropped without stopping the rest.
TEST_F(RuntimeInitializationTest, TheTablesStaticMethodsRunInOrder)
{
    table->GetAssemblyNames() = {"Game.dll"};
    table->GetNamespaceNames() = {"Game"};
    AddMethod("InitProbe", "Throwing");
    AddMethod("NoSuchClass", "Init");
    AddMethod("InitProbe", "Init");
    LogCapture capture;
    table->ExecuteInitializeOnLoad();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"InitProbe.Init"});
    EXPECT_TRUE(capture.messages.empty());
}

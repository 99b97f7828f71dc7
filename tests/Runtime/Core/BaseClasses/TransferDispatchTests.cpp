#include <gtest/gtest.h>
#include <string>
#include "ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace TransferDispatchTestsFile
{
using namespace objecttest;

namespace
{
void First() {}
void Second() {}

AnyClassTransferFunction AsFunction(void (*function)())
{
    return function;
}

class TransferDispatchTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestClasses(); }
    // This suite has no passes: the table starts empty and is left empty.
    void TearDown() override { ClearClassTransferFunctions(); }
};

TEST_F(TransferDispatchTest, NearestRegisteredAncestorAnswers)
{
    SetClassTransferFunction(ClassID(EditorExtension), kStreamWritePass, AsFunction(&First));
    SetClassTransferFunction(TestObject::kClassID, kStreamReadPass, AsFunction(&Second));

    struct LookupCase
    {
        int classID;
        int pass;
        AnyClassTransferFunction expected;
    };
    const LookupCase cases[] = {
        {ClassID(EditorExtension), kStreamWritePass, &First},
        // Registered test classes go up the registry's bases.
        {TestObject::kClassID, kStreamWritePass, &First},
        {TestDerivedObject::kClassID, kStreamWritePass, &First},
        {TestDerivedObject::kClassID, kStreamReadPass, &Second},
        {ClassID(EditorExtension), kStreamReadPass, nullptr},
        // A class of the table without code here goes up the table's bases.
        {ClassID(Texture2D), kStreamWritePass, &First},
        {ClassID(GameManager), kStreamWritePass, nullptr},
        {ClassID(Object), kStreamWritePass, nullptr},
        {-1, kStreamWritePass, nullptr},
        {TestObject::kClassID, kTransferPassCount, nullptr},
    };
    for (const LookupCase& test : cases)
        EXPECT_EQ(test.expected, FindClassTransferFunction(test.classID, test.pass))
            << test.classID << " pass " << test.pass;
    EXPECT_EQ(nullptr, GetOwnClassTransferFunction(TestDerivedObject::kClassID, kStreamWritePass));

    // An own entry hides the ancestor's; clearing it brings the ancestor's back.
    SetClassTransferFunction(TestDerivedObject::kClassID, kStreamWritePass, AsFunction(&Second));
    EXPECT_EQ(AsFunction(&Second), FindClassTransferFunction(TestDerivedObject::kClassID, kStreamWritePass));
    SetClassTransferFunction(TestDerivedObject::kClassID, kStreamWritePass, nullptr);
    EXPECT_EQ(AsFunction(&First), FindClassTransferFunction(TestDerivedObject::kClassID, kStreamWritePass));
}

TEST_F(TransferDispatchTest, OutOfRangeRegistrationsAreRefused)
{
    LogCapture log;
    SetClassTransferFunction(kClassCount, kStreamWritePass, AsFunction(&First));
    SetClassTransferFunction(-4, kStreamWritePass, AsFunction(&First));
    SetClassTransferFunction(TestObject::kClassID, kTransferPassCount, AsFunction(&First));
    EXPECT_EQ(3u, log.messages.size());
    EXPECT_EQ(nullptr, FindClassTransferFunction(TestObject::kClassID, kStreamWritePass));
    EXPECT_EQ(nullptr, GetOwnClassTransferFunction(kClassCount, kStreamWritePass));
}
} // namespace
} // namespace TransferDispatchTestsFile

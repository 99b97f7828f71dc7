#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/LayerMask.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/LogCapture.h"

using OrvexEngine::LayerMask;

namespace
{
// The default layers and two of the project's: 8 "Ground", 9 "Ball".
class LayerMaskTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_Previous = OptionalManagerByIndex(kTagManager);
        m_Tags = static_cast<TagManager*>(Object::Produce(ClassID(TagManager), 0, kMemManager, ObjectCreationMode::Default));
        m_Tags->Reset();
        m_Tags->RegisterLayer(8, "Ground");
        m_Tags->RegisterLayer(9, "Ball");
        SetManagerByIndex(kTagManager, m_Tags);
    }
    void TearDown() override
    {
        SetManagerByIndex(kTagManager, m_Previous);
        DestroySingleObject(m_Tags);
        ScriptHostTest::TearDown();
    }

    static int32_t MaskOf(const std::vector<const char*>& names)
    {
        ScriptArray<ScriptString> array = ScriptArray<ScriptString>::New(int32_t(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            array.Set(int32_t(i), names[i] != nullptr ? ScriptString(names[i]) : ScriptString());
        return LayerMask::GetMask(array);
    }

private:
    Object* m_Previous = nullptr;
    TagManager* m_Tags = nullptr;
};
} // namespace

TEST_F(LayerMaskTest, NamesAndNumbersOfLayers)
{
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::NameToLayer("Ball"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(ScriptString()), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
}

TEST_F(LayerMaskTest, ALayerOutsideTheRangeIsLoggedAndHasNoName)
{
    for (int32_t layer : {32, -1, 1000})
    {
        LogCapture log;
        EXPECT_EQ(LayerMask::LayerToName(layer), "") << layer;
        EXPECT_EQ(log.messages, (std::vector<std::string>{"Layer index out of bounds"})) << layer;
    }
}

TEST_F(LayerMaskTest, GetMaskSetsOneBitPerNamedLayer)
{
    struct Row
    {
        std::vector<const char*> names;
        int32_t mask;
    };
    const Row rows[] = {
        {{"Ground", "Ball"}, 768},
        {{}, 0},
        {{"Ball", "Ball"}, 512},
        {{"Default"}, 1},
        // A name no layer has (or none at all) adds nothing: never bit 31.
        {{"Nowhere"}, 0},
        {{"Ground", "Nowhere", nullptr}, 256},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MaskOf(row.names), row.mask) << row.names.size();
    EXPECT_THROW(LayerMask::GetMask(nullptr), NullReferenceException);
}

TEST_F(LayerMaskTest, MasksConvertToAndFromIntegers)
{
    LayerMask mask = 5;
    EXPECT_EQ(int32_t(mask), 5);
    EXPECT_EQ(mask.get_value(), 5);
    mask.set_value(-1);
    EXPECT_EQ(int32_t(mask), -1);
    EXPECT_EQ(ScriptStructClassOf<LayerMask>()->GetValueSize(), 4u);
}

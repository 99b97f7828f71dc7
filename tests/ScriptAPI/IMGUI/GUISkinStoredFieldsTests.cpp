// A skin's stored fields: its font, the twenty built-in styles under their own names in
// stored order, the custom styles and the settings, written and read back through the
// script-field passes as a skin asset stores them.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

using OrvexEngine::GUISkin;
typedef OrvexEngine::GUIStyle ApiStyle;

namespace
{
class GUISkinStoredFieldsTest : public scripttest::ScriptHostTest
{
protected:
    static std::vector<uint8_t> Write(GUISkin& skin)
    {
        dynamic_array<uint8_t> out(kMemTempAlloc);
        StreamWriteTransfer transfer(out, 0);
        TransferScriptFields(transfer, &skin, GUISkin::StaticClass(), nullptr);
        return std::vector<uint8_t>(out.begin(), out.end());
    }
};
} // namespace

TEST_F(GUISkinStoredFieldsTest, FieldsAreStoredInOrderUnderTheirNames)
{
    Ref<GUISkin> skin = NewScriptObject<GUISkin>();
    TypeTree tree;
    TypeTreeBuildTransfer transfer(tree, 0);
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptFields(transfer, skin.Get(), GUISkin::StaticClass(), nullptr);
    transfer.EndTransfer();
    std::vector<std::string> names;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(std::string(child.GetName()) + ":" + child.GetType());
    const std::vector<std::string> expected = {
        "m_Font:PPtr<$Object>",
        "m_box:GUIStyle",
        "m_button:GUIStyle",
        "m_toggle:GUIStyle",
        "m_label:GUIStyle",
        "m_textField:GUIStyle",
        "m_textArea:GUIStyle",
        "m_window:GUIStyle",
        "m_horizontalSlider:GUIStyle",
        "m_horizontalSliderThumb:GUIStyle",
        "m_verticalSlider:GUIStyle",
        "m_verticalSliderThumb:GUIStyle",
        "m_horizontalScrollbar:GUIStyle",
        "m_horizontalScrollbarThumb:GUIStyle",
        "m_horizontalScrollbarLeftButton:GUIStyle",
        "m_horizontalScrollbarRightButton:GUIStyle",
        "m_verticalScrollbar:GUIStyle",
        "m_verticalScrollbarThumb:GUIStyle",
        "m_verticalScrollbarUpButton:GUIStyle",
        "m_verticalScrollbarDownButton:GUIStyle",
        "m_ScrollView:GUIStyle",
        "m_CustomStyles:vector",
        "m_Settings:GUISettings",
    };
    EXPECT_EQ(names, expected);
    TypeTreeIterator settings = FindInTypeTree(tree.Root(), "m_Settings");
    ASSERT_FALSE(settings.IsNull());
    EXPECT_FALSE(FindInTypeTree(settings, "m_CursorFlashSpeed").IsNull());
}

TEST_F(GUISkinStoredFieldsTest, StylesCustomStylesAndSettingsReadBackIntoTheirSlots)
{
    Ref<GUISkin> source = NewScriptObject<GUISkin>();
    Ref<ApiStyle> window = NewScriptObject<ApiStyle>();
    window->m_Ptr->m_Name = "window";
    window->m_Ptr->m_FontSize = 21;
    source->SetSlot(GUISkin::kWindow, window);
    Ref<ApiStyle> textField = NewScriptObject<ApiStyle>();
    textField->m_Ptr->m_Name = "textfield";
    source->SetSlot(GUISkin::kTextField, textField);
    ScriptArray<Ref<ApiStyle>> custom = ScriptArray<Ref<ApiStyle>>::New(2);
    custom.Set(0, NewScriptObject<ApiStyle>());
    custom.Get(0)->m_Ptr->m_Name = "Score";
    custom.Set(1, NewScriptObject<ApiStyle>());
    custom.Get(1)->m_Ptr->m_Name = "Timer";
    source->set_customStyles(custom);
    source->get_settings()->m_CursorFlashSpeed = 2.5f;
    source->get_settings()->m_DoubleClickSelectsWord = false;
    const std::vector<uint8_t> data = Write(*source);

    Ref<GUISkin> read = NewScriptObject<GUISkin>();
    StreamReadTransfer transfer(data.data(), data.size(), 0, kMemTempAlloc);
    TransferScriptFields(transfer, read.Get(), GUISkin::StaticClass(), nullptr);
    ASSERT_FALSE(transfer.HasFailed());
    EXPECT_EQ(transfer.GetPosition(), data.size());
    ASSERT_NE(read->GetSlot(GUISkin::kWindow).Get(), nullptr);
    EXPECT_EQ(read->GetSlot(GUISkin::kWindow)->m_Ptr->m_FontSize, 21);
    EXPECT_EQ(read->GetSlot(GUISkin::kTextField)->m_Ptr->m_Name, "textfield");
    ASSERT_NE(read->get_box().Get(), nullptr) << "a null style is stored as a default one";
    ASSERT_EQ(read->get_customStyles().Length(), 2);
    EXPECT_EQ(read->get_customStyles().Get(1)->m_Ptr->m_Name, "Timer");
    EXPECT_EQ(read->get_settings()->m_CursorFlashSpeed, 2.5f);
    EXPECT_FALSE(read->get_settings()->m_DoubleClickSelectsWord);
    EXPECT_TRUE(read->get_settings()->m_TripleClickSelectsLine);
}

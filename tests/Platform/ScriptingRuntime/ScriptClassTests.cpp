#include <gtest/gtest.h>
#include <cstring>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingField.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"

namespace ScriptClassTestsFile
{
using namespace LayerTests;

TEST(ScriptClass, RegistersNamesImageParentAndIsFoundByName)
{
    ScriptingClass* derived = Derived::StaticClass();
    EXPECT_STREQ(derived->GetName(), "Derived");
    EXPECT_STREQ(derived->GetNamespace(), "LayerTests");
    EXPECT_STREQ(derived->GetImage()->GetName(), "LayerTests.dll");
    EXPECT_EQ(derived->GetParent(), Base::StaticClass());
    EXPECT_EQ(Base::StaticClass()->GetParent(), ScriptingObject::StaticClass());
    EXPECT_EQ(FindScriptingImage("LayerTests.dll")->FindClass("LayerTests", "Derived"), derived);
    EXPECT_EQ(FindScriptingImage("LayerTests.dll")->FindClass("LayerTests", "derived"), nullptr);
    EXPECT_EQ(FindScriptingImage("LayerTests.dll")->FindClass("Other", "Derived"), nullptr);
    EXPECT_EQ(GetCoreLibraryImage()->FindClass("System", "NullReferenceException"), NullReferenceException::StaticClass());
}

TEST(ScriptClass, SubclassTestsCoverBasesAndInterfaces)
{
    EXPECT_TRUE(Derived::StaticClass()->IsSubclassOf(Derived::StaticClass()));
    EXPECT_TRUE(Derived::StaticClass()->IsSubclassOf(Base::StaticClass()));
    EXPECT_TRUE(Derived::StaticClass()->IsSubclassOf(ScriptingObject::StaticClass()));
    EXPECT_TRUE(Derived::StaticClass()->IsSubclassOf(IGreeter::StaticClass()));
    EXPECT_FALSE(Base::StaticClass()->IsSubclassOf(Derived::StaticClass()));
    EXPECT_FALSE(Base::StaticClass()->IsSubclassOf(IGreeter::StaticClass()));
    EXPECT_TRUE(Base::StaticClass()->HasAttribute(Marker::StaticClass()));
    // Attributes of the class itself only.
    EXPECT_FALSE(Derived::StaticClass()->HasAttribute(Marker::StaticClass()));
}

TEST(ScriptClass, FieldsAreDeclaredInOrderWithTypesFlagsAndOffsetsThatReachTheMembers)
{
    const auto& fields = Base::StaticClass()->GetFields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_STREQ(fields[0]->GetName(), "count");
    EXPECT_EQ(fields[0]->GetType()->typeCode, kScriptTypeI4);
    EXPECT_EQ(fields[0]->GetFlags() & kFieldAttributeAccessMask, kFieldAttributePublic);
    EXPECT_STREQ(fields[1]->GetName(), "title");
    EXPECT_EQ(fields[1]->GetType()->typeCode, kScriptTypeString);
    EXPECT_EQ(fields[1]->GetFlags() & kFieldAttributeAccessMask, kFieldAttributePrivate);
    EXPECT_EQ(fields[2]->GetType()->typeCode, kScriptTypeClass);
    EXPECT_EQ(fields[2]->GetType()->klass, Base::StaticClass());

    const auto& derivedFields = Derived::StaticClass()->GetFields();
    ASSERT_EQ(derivedFields.size(), 3u);
    EXPECT_EQ(derivedFields[1]->GetType()->typeCode, kScriptTypeSZArray);
    EXPECT_TRUE(derivedFields[2]->IsStatic());
    EXPECT_EQ(derivedFields[2]->GetAddress(nullptr), &Derived::shared);
    EXPECT_EQ(derivedFields[1]->GetType()->klass->GetElementClass()->GetType()->typeCode, kScriptTypeI4);

    Ref<Derived> object = NewScriptObject<Derived>();
    *static_cast<int32_t*>(Base::StaticClass()->FindField("count")->GetAddress(object.Get())) = 41;
    *static_cast<float*>(Derived::StaticClass()->FindField("speed")->GetAddress(object.Get())) = 2.5f;
    EXPECT_EQ(object->count, 41);
    EXPECT_EQ(object->speed, 2.5f);
    // Found through the bases too.
    EXPECT_EQ(Derived::StaticClass()->FindField("count"), fields[0]);
}

TEST(ScriptClass, StructsAndEnumsAreValueTypesWithTheirLayout)
{
    ScriptingClass* point = ScriptStructClassOf<Point>();
    EXPECT_TRUE(point->IsValueType());
    EXPECT_EQ(point->GetValueSize(), sizeof(Point));
    ASSERT_EQ(point->GetFields().size(), 3u);
    EXPECT_EQ(point->GetFields()[1]->GetOffset(), offsetof(Point, y));
    ScriptingClass* mood = ScriptEnumClassOf<Mood>();
    EXPECT_TRUE(mood->IsEnum());
    EXPECT_EQ(mood->GetElementClass()->GetType()->typeCode, kScriptTypeI4);
    EXPECT_EQ(GetCoreClassForTypeCode(kScriptTypeI4)->GetValueSize(), 4u);
    EXPECT_EQ(GetCoreClassForTypeCode(kScriptTypeI8)->GetValueSize(), 8u);
    EXPECT_EQ(GetCoreClassForTypeCode(kScriptTypeBoolean)->GetValueSize(), 1u);
    EXPECT_EQ(Base::StaticClass()->GetValueSize(), sizeof(void*));
}

TEST(ScriptClass, MethodSearchFollowsNameCountFlagsAndHiding)
{
    struct Case
    {
        const ScriptingClass* klass;
        const char* name;
        int count;
        int flags;
        const ScriptingClass* declaredBy; // null: not found
        int foundCount;
    };
    const Case cases[] = {
        {Derived::StaticClass(), "Greet", -1, 0, Derived::StaticClass(), 0},
        {Derived::StaticClass(), "OnlyInBase", -1, 0, Base::StaticClass(), 0},
        {Derived::StaticClass(), "OnlyInBase", -1, kMethodSearchThisClassOnly, nullptr, 0},
        {Base::StaticClass(), "Add", -1, 0, Base::StaticClass(), 2},
        {Base::StaticClass(), "Add", 1, 0, Base::StaticClass(), 1},
        {Base::StaticClass(), "Add", -1, kMethodSearchParameterless, Base::StaticClass(), 0},
        {Base::StaticClass(), "Twice", -1, kMethodSearchInstanceOnly, nullptr, 0},
        {Base::StaticClass(), "Twice", -1, kMethodSearchStaticOnly, Base::StaticClass(), 1},
        {Base::StaticClass(), "Greet", -1, kMethodSearchStaticOnly, nullptr, 0},
        {Base::StaticClass(), "greet", -1, 0, nullptr, 0},
        {Base::StaticClass(), "Add", 3, 0, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " flags " + std::to_string(c.flags));
        const ScriptingMethod* method = c.klass->FindMethod(c.name, c.count, c.flags);
        if (c.declaredBy == nullptr)
        {
            EXPECT_EQ(method, nullptr);
            continue;
        }
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->GetDeclaringClass(), c.declaredBy);
        EXPECT_EQ(method->GetParameterCount(), c.foundCount);
    }
}

TEST(ScriptClass, MethodTypesComeFromTheFunction)
{
    const ScriptingMethod* scale = Base::StaticClass()->FindMethod("Scale", 2);
    ASSERT_NE(scale, nullptr);
    EXPECT_FALSE(scale->IsStatic());
    EXPECT_EQ(scale->GetParameterType(0)->typeCode, kScriptTypeR4);
    EXPECT_EQ(scale->GetParameterType(1)->typeCode, kScriptTypeR8);
    EXPECT_EQ(scale->GetParameterType(2), nullptr);
    EXPECT_EQ(scale->GetReturnType()->typeCode, kScriptTypeR4);
    const ScriptingMethod* add = Base::StaticClass()->FindMethod("Add", 0);
    EXPECT_EQ(add->GetReturnType(), nullptr);
    EXPECT_TRUE(Base::StaticClass()->FindMethod("Twice", 1)->IsStatic());
}

TEST(ScriptClass, InvokersConvertArgumentsAndResults)
{
    Ref<Derived> object = NewScriptObject<Derived>();
    const ScriptValue one[] = {ScriptValue(int32_t(5))};
    EXPECT_EQ(Base::StaticClass()->FindMethod("Twice", 1)->Invoke(nullptr, one).AsInt32(), 10);
    Base::StaticClass()->FindMethod("Add", 1)->Invoke(object.Get(), one);
    EXPECT_EQ(object->count, 12);
    // An int widens to float and to double.
    const ScriptValue two[] = {ScriptValue(int32_t(2)), ScriptValue(int32_t(1))};
    EXPECT_EQ(Base::StaticClass()->FindMethod("Scale", 2)->Invoke(object.Get(), two).AsFloat(), 25.0f);
    EXPECT_STREQ(Derived::StaticClass()->FindMethod("Greet", 0)->Invoke(object.Get(), nullptr).AsString().CStr(), "derived");

    Point point{1.0f, 2.0f, ScriptString("p")};
    const ScriptValue structArgument[] = {ScriptValue::Struct(ScriptStructClassOf<Point>(), &point)};
    ScriptValue moved = Base::StaticClass()->FindMethod("Move", 1)->Invoke(object.Get(), structArgument);
    ASSERT_EQ(moved.GetKind(), ScriptValue::kStruct);
    const Point* result = static_cast<const Point*>(moved.GetStructData());
    EXPECT_EQ(result->x, 2.0f);
    EXPECT_TRUE(result->label == "p");

    const ScriptValue moodArgument[] = {ScriptValue(int32_t(3))};
    EXPECT_EQ(Base::StaticClass()->FindMethod("Feel", 1)->Invoke(object.Get(), moodArgument).AsInt64(), 3);
}

TEST(ScriptClass, AnArgumentThatDoesNotConvertRaisesArgumentException)
{
    Ref<Base> object = NewScriptObject<Base>();
    const ScriptValue text[] = {ScriptValue("five")};
    try
    {
        Base::StaticClass()->FindMethod("Add", 1)->Invoke(object.Get(), text);
        FAIL() << "no exception";
    }
    catch (const ArgumentException& exception)
    {
        EXPECT_STREQ(exception.get_Message().CStr(),
                     "Object of type 'System.String' cannot be converted to type 'System.Int32'.");
    }
    const ScriptValue tooBig[] = {ScriptValue(int64_t(1) << 40)};
    EXPECT_THROW(Base::StaticClass()->FindMethod("Add", 1)->Invoke(object.Get(), tooBig), OverflowException);
    EXPECT_EQ(object->count, 7);
}

TEST(ScriptClass, ArrayClassesAreMadeOncePerElementClass)
{
    ScriptingClass* floats = GetCoreClassForTypeCode(kScriptTypeR4)->GetArrayClass(1);
    EXPECT_EQ(floats, GetCoreClassForTypeCode(kScriptTypeR4)->GetArrayClass(1));
    EXPECT_TRUE(floats->IsArray());
    EXPECT_STREQ(floats->GetName(), "Single[]");
    EXPECT_EQ(floats->GetElementClass(), GetCoreClassForTypeCode(kScriptTypeR4));
    char name[64];
    FormatScriptClassFullName(floats, name, sizeof(name));
    EXPECT_STREQ(name, "System.Single[]");
}

TEST(ScriptClass, GameClassesRegisterUnderTheirManagedNamesInTheGameImage)
{
    ScriptingClass* game = Game::Audio::StaticClass();
    ScriptingClass* other = LayerTests::Audio::StaticClass();
    EXPECT_NE(game, other);
    EXPECT_STREQ(game->GetImage()->GetName(), "Game.dll");
    EXPECT_STREQ(game->GetNamespace(), "");
    EXPECT_EQ(FindScriptingImage("Game.dll")->FindClass("", "Audio"), game);
    EXPECT_EQ(FindScriptingImage("LayerTests.dll")->FindClass("LayerTests", "Audio"), other);
    char name[64];
    FormatScriptClassFullName(game, name, sizeof(name));
    EXPECT_STREQ(name, "Audio");
}
} // namespace ScriptClassTestsFile

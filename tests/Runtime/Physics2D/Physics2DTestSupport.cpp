#include "Physics2DTestSupport.h"
#include <string>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/ContactRecord2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DTuning.h"

namespace physics2dtest
{
namespace
{
int gStep = 0;

std::string NameOf(const Object* object)
{
    if (object == nullptr)
        return "null";
    const Orvex::Component* component = static_cast<const Orvex::Component*>(object);
    return component->GetGameObjectPtr() != nullptr ? component->GetGameObject().GetName() : "?";
}

void RecordMessage(Object* receiver, int messageID, MessageData* data)
{
    ReceivedMessage message;
    message.step = gStep;
    message.receiver = NameOf(receiver);
    message.message = GetMessageHandlers()->GetMessageName(messageID);
    if (data->type == kMessageParamCollision2D)
    {
        const Collision2DView view = MakeCollision2DView(*static_cast<const ContactRecord2D*>(data->GetPointer()));
        message.other = NameOf(view.collider);
        message.normal = view.contactCount > 0 ? view.normals[0] : Vector2f();
        message.relativeVelocity = view.relativeVelocity;
    }
    else
        message.other = NameOf(static_cast<Object*>(data->GetPointer()));
    Received().push_back(message);
    if (OnReceived())
        OnReceived()(message);
}

} // namespace

// Classes registered here last until the suite ends.
void Physics2DTest::RegisterClasses(bool recorderReceives)
{
    // The recorder's base must be registered before it.
    Object::InitializeAllClasses();
    Object::RegisterClass(kContactRecorderClassID, ClassID(Component), "ContactRecorder", sizeof(ContactRecorder),
                          &ConstructObject<ContactRecorder>, false);
    Object::InitializeAllClasses();
    CreateMessageHandlers();
    if (recorderReceives)
    {
        for (const MessageIdentifier* message : {&kCollisionEnter2D, &kCollisionStay2D, &kCollisionExit2D})
            RegisterMessageHandler(kContactRecorderClassID, *message, &RecordMessage, kMessageParamCollision2D);
        for (const MessageIdentifier* message : {&kTriggerEnter2D, &kTriggerStay2D, &kTriggerExit2D})
            RegisterMessageHandler(kContactRecorderClassID, *message, &RecordMessage, ClassID(Collider2D));
    }
    Object::CallInitializeClassCallbacks();
    Object::CallPostInitializeClassCallbacks();
    BuildMessageHandlerTable();
}

std::vector<ReceivedMessage>& Received()
{
    static std::vector<ReceivedMessage> received;
    return received;
}

std::function<void(const ReceivedMessage&)>& OnReceived()
{
    static std::function<void(const ReceivedMessage&)> reaction;
    return reaction;
}

Orvex::Component& AddComponentOfClass(Orvex::GameObject& go, int classID)
{
    std::string error;
    Orvex::Component* component = AddComponentInternal(go, classID, nullptr, &error);
    EXPECT_NE(nullptr, component) << error;
    return *component;
}

void Physics2DTest::SetUp()
{
    Physics2DModule::Shutdown();
    GetPhysics2DTuning() = Physics2DTuning();
    Physics2DModule::Initialize();
    Received().clear();
    OnReceived() = nullptr;
    gStep = 0;
}

void Physics2DTest::TearDown()
{
    OnReceived() = nullptr;
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        (*it)->GetTransformPtr()->SetParent(nullptr, Transform::kDisableTransformMessage);
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        DestroyObjectImmediate(*it);
    m_Objects.clear();
    Physics2DModule::Shutdown();
    Physics2DModule::DestroyManager();
    GetPhysics2DTuning() = Physics2DTuning();
    Received().clear();
}

void Physics2DWithSettingsTest::SetUp()
{
    Physics2DTest::SetUp();
    m_Settings = static_cast<Physics2DSettings*>(
        Object::Produce(ClassID(Physics2DSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
    m_Settings->Reset();
    SetManagerByIndex(kPhysics2DSettings, m_Settings);
}

void Physics2DWithSettingsTest::TearDown()
{
    Physics2DTest::TearDown();
    SetManagerByIndex(kPhysics2DSettings, nullptr);
    DestroySingleObject(m_Settings);
}

Orvex::GameObject& Physics2DTest::MakeObject(const char* name, const Vector3f& position, bool recorder)
{
    Orvex::GameObject& go = CreateGameObjectWithComponents(name, "Transform", nullptr);
    go.GetTransformPtr()->SetPosition(position);
    if (recorder)
        AddComponentOfClass(go, kContactRecorderClassID);
    m_Objects.push_back(&go);
    return go;
}

void Physics2DTest::Step(int count)
{
    for (int i = 0; i < count; ++i)
    {
        ++gStep;
        GetPhysics2DManagerPtr()->Simulate();
    }
}

std::vector<std::string> Physics2DTest::MessageLines() const
{
    std::vector<std::string> lines;
    for (const ReceivedMessage& message : Received())
        lines.push_back(message.receiver + " " + message.message + " " + message.other);
    return lines;
}
} // namespace physics2dtest

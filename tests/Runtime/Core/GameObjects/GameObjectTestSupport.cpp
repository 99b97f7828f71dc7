#include "GameObjectTestSupport.h"
#include "../BaseClasses/ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/ComponentRequirements.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"

namespace gameobjecttest
{
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

namespace
{
std::string Describe(const Orvex::Component& component)
{
    std::string name = component.GetGameObjectPtr() != nullptr ? component.GetGameObjectPtr()->GetName() : "-";
    return std::string(component.GetClassName()) + " " + name;
}

void RecordMessage(Object* receiver, int messageID, MessageData*)
{
    Events().push_back(std::string(GetMessageHandlers()->GetMessageName(messageID)) + " " +
                       Describe(*static_cast<Orvex::Component*>(receiver)));
    RecorderComponent& recorder = *static_cast<RecorderComponent*>(receiver);
    if (recorder.messageAction)
    {
        std::function<void()> action = std::move(recorder.messageAction);
        recorder.messageAction = nullptr;
        action();
    }
}

template <int ID> void RegisterTableComponent()
{
    const RegisteredClassRow* row = FindRegisteredClassRow(ID);
    ObjectFactory factory = row->isAbstract ? &ProduceNothing : &ConstructObject<TableComponent<ID>>;
    Object::RegisterClass(ID, row->baseClassID, row->className, sizeof(TableComponent<ID>), factory,
                          row->isAbstract);
}
} // namespace

template <int ID> void TableComponent<ID>::AfterLoad(AfterLoadMode mode)
{
    Events().push_back("AfterLoad " + Describe(*this) + " " + std::to_string(static_cast<int>(mode)));
}

template <int ID> void TableComponent<ID>::Deactivate(Orvex::DeactivateOperation operation)
{
    Events().push_back("Deactivate " + Describe(*this) + " " + std::to_string(int(operation)));
}

void RecorderComponent::AfterLoad(AfterLoadMode mode)
{
    Events().push_back("AfterLoad " + Describe(*this) + " " + std::to_string(static_cast<int>(mode)));
}

void RecorderComponent::Deactivate(Orvex::DeactivateOperation operation)
{
    Events().push_back("Deactivate " + Describe(*this) + " " + std::to_string(int(operation)));
    if (deactivateAction != nullptr)
    {
        auto action = deactivateAction;
        deactivateAction = nullptr;
        action(*this);
    }
}

void SetUpGameObjectClasses()
{
    objecttest::RegisterTestClasses();
    RegisterTableComponent<8>();
    RegisterTableComponent<20>();
    RegisterTableComponent<25>();
    RegisterTableComponent<23>();
    RegisterTableComponent<33>();
    RegisterTableComponent<50>();
    RegisterTableComponent<53>();
    RegisterTableComponent<54>();
    RegisterTableComponent<56>();
    RegisterTableComponent<61>();
    RegisterTableComponent<65>();
    RegisterTableComponent<102>();
    RegisterTableComponent<212>();
    Object::RegisterClass(kRecorderClassID, ClassID(Component), "RecorderComponent", sizeof(RecorderComponent),
                          &ConstructObject<RecorderComponent>, false);
    Object::InitializeAllClasses();
    ClearComponentRequirementTables();

    CreateMessageHandlers();
    RegisterMessageHandler(kRecorderClassID, kDidAddComponent, &RecordMessage, ClassID(Component));
    RegisterMessageHandler(kRecorderClassID, kDidRemoveComponent, &RecordMessage, ClassID(Component));
    RegisterMessageHandler(kRecorderClassID, kLayersChanged, &RecordMessage, 0);
    RegisterMessageHandler(kRecorderClassID, kTransformChanged, &RecordMessage, kMessageParamInt);
    RegisterMessageHandler(kRecorderClassID, kTransformParentChanged, &RecordMessage, 0);
    RegisterMessageHandler(kRecorderClassID, kBeforeTransformParentChanged, &RecordMessage, 0);
    RegisterMessageHandler(kRecorderClassID, kTransformChildrenChanged, &RecordMessage, 0);
    BuildMessageHandlerTable();
    if (Orvex::GetActiveGameObjectList(0) == nullptr)
        Object::CallInitializeClassCallbacks();
    Events().clear();
}

Orvex::GameObject& NewGameObject(const char* name, bool withTransform)
{
    if (withTransform)
        return CreateGameObjectWithComponents(name, "Transform", nullptr);
    return CreateGameObjectWithComponents(name, nullptr);
}
} // namespace gameobjecttest

namespace gameobjecttest
{
void DestroyGameObjectAndComponents(Orvex::GameObject& gameObject)
{
    std::vector<Orvex::Component*> components;
    for (const Orvex::ComponentPair& pair : gameObject.GetComponentContainer())
        components.push_back(pair.component);
    gameObject.WillDestroyGameObject();
    gameObject.GetComponentContainerInternal().clear();
    for (Orvex::Component* component : components)
    {
        if (component != nullptr && Object::IDToPointer(component->GetInstanceID()) == component)
            DestroySingleObject(component);
    }
    DestroySingleObject(&gameObject);
}

std::string ComponentClassNames(const Orvex::GameObject& gameObject)
{
    std::string names;
    for (const Orvex::ComponentPair& pair : gameObject.GetComponentContainer())
    {
        if (!names.empty())
            names += " ";
        names += pair.component != nullptr ? pair.component->GetClassName() : "null";
    }
    return names;
}
} // namespace gameobjecttest

#include "Runtime/Serialize/CoreClassTransfers.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Core/BaseClasses/EditorExtension.h"
#include "Runtime/Core/BaseClasses/GameManager.h"
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/BaseClasses/LevelGameManager.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

void RegisterCoreClassTransfers()
{
    RegisterClassTransfers<EditorExtension>();
    RegisterClassTransfers<NamedObject>();
    RegisterClassTransfers<GameManager>();
    RegisterClassTransfers<GlobalGameManager>();
    RegisterClassTransfers<LevelGameManager>();
    RegisterClassTransfers<TagManager>();
    RegisterClassTransfers<Orvex::GameObject>();
    RegisterClassTransfers<Orvex::Component>();
    RegisterClassTransfers<Orvex::Behaviour>();
    RegisterClassTransfers<Transform>();
    RegisterClassTransfers<RectTransform>();
}

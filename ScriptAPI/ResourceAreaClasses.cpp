#include "ScriptAPI/ResourceAreaClasses.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/AssetBundleRequest.h"
#include "ScriptAPI/AttributeHelperEngine.h"
#include "ScriptAPI/Attributes.h"
#include "ScriptAPI/Events.h"
#include "ScriptAPI/GenericStack.h"
#include "ScriptAPI/ISerializationCallbackReceiver.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/OrvexString.h"
#include "ScriptAPI/ResourceRequest.h"
#include "ScriptAPI/Resources.h"

namespace OrvexEngine
{
void DefineResourceAreaClasses()
{
    DefineResourcesClasses();
    DefineAssetBundleClasses();
    DefineResourceRequestClasses();
    DefineAssetBundleRequestClasses();
    DefineLayerMaskClasses();
    DefineSerializationCallbackClasses();
    Events::DefineEventClasses();
    DefineAttributeClasses();
    DefineAttributeHelperClasses();
    DefineOrvexStringClasses();
    DefineGenericStackClasses();
}
} // namespace OrvexEngine

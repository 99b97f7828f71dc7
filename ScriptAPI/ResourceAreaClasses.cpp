#include "ScriptAPI/ResourceAreaClasses.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/AssetBundleRequest.h"
#include "ScriptAPI/LayerMask.h"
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
}
} // namespace OrvexEngine

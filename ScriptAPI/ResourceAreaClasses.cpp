#include "ScriptAPI/ResourceAreaClasses.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Resources.h"

namespace OrvexEngine
{
void DefineResourceAreaClasses()
{
    DefineResourcesClasses();
    DefineAssetBundleClasses();
    DefineLayerMaskClasses();
}
} // namespace OrvexEngine

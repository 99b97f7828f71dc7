#include "Runtime/Scripting/Bindings/ResourceBindingsRegistration.h"
#include "Runtime/Scripting/Bindings/AssetBundleNatives.h"
#include "Runtime/Scripting/Bindings/LayerNatives.h"
#include "Runtime/Scripting/Bindings/ResourceNatives.h"
#include "Runtime/Scripting/Bindings/SystemTypeNatives.h"

void RegisterResourceAreaNatives()
{
    RegisterSystemTypeNatives();
    RegisterResourceNatives();
    RegisterAssetBundleNatives();
    RegisterLayerNatives();
}

#include "Tools/PlayerDataBuilder/BuiltinAssetReference.h"
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/BuiltinFontWriter.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"

namespace
{
struct BuiltinAsset
{
    const char* name;
    const char* className;
    int64_t localIdentifier;
};

const BuiltinAsset kBuiltinAssets[] = {
    {"Arial.ttf", "Font", kBuiltinFontIdentifier},
    {"Arial.ttf", "Material", kBuiltinFontMaterialIdentifier},
    {"Font.mat", "Material", kBuiltinTextMaterialIdentifier},
    {"Quad.fbx", "Mesh", kBuiltinQuadMeshIdentifier},
    {"Cube.fbx", "Mesh", kBuiltinCubeMeshIdentifier},
    {"RadialRing", "Mesh", kBuiltinRadialRingMeshIdentifier},
};

const BuiltinAsset* Find(const std::string& name, const std::string& className)
{
    for (const BuiltinAsset& asset : kBuiltinAssets)
        if (name == asset.name && className == asset.className)
            return &asset;
    return nullptr;
}
} // namespace

bool IsBuiltinAssetName(const std::string& name, const std::string& className)
{
    return Find(name, className) != nullptr;
}

Object* MakeBuiltinAssetReference(const std::string& name, const std::string& className, ObjectFileWriter& writer,
                                  std::vector<Object*>& standIns, std::string& reason)
{
    const BuiltinAsset* asset = Find(name, className);
    const int classID = asset != nullptr ? Object::StringToClassID(asset->className) : -1;
    if (classID < 0)
    {
        reason = "no built-in " + className + " \"" + name + "\" that sources can name";
        return nullptr;
    }
    Object* standIn = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    if (standIn == nullptr)
    {
        reason = "the built-in " + className + " \"" + name + "\" cannot be made";
        return nullptr;
    }
    standIn->Reset();
    standIns.push_back(standIn);
    FileIdentifier resources;
    resources.pathName = kBuiltinResourcesReference;
    writer.AddExternalObject(*standIn, resources, asset->localIdentifier);
    return standIn;
}

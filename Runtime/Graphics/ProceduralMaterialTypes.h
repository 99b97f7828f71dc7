#pragma once
// The plain records of procedural materials: input values and inputs, the material's flag
// bits and loading behaviours.
#include <cstdint>
#include <set>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

// Four floats and a texture (by instance ID; used by image inputs).
struct SubstanceValue
{
    float scalar[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    InstanceID texture = 0;

    static const char* GetTypeString() { return "SubstanceValue"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct SubstanceEnumItem
{
    int32_t value = 0;
    std::string text;

    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// One input of a procedural material.
struct SubstanceInput
{
    std::string name;
    std::string label;
    std::string group;
    int32_t type = 1; // 7 enumeration, 8 texture, others numeric
    SubstanceValue value;
    int32_t internalType = 0; // the kit's value type
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    uint32_t linkedIdentifier = 0; // run time only: after linking
    std::vector<std::string> componentLabels;
    float minimum = -3.4028235e38f;
    float maximum = 3.4028235e38f;
    float step = 0.0f;
    uint32_t flags = 8;
    std::set<uint32_t> alteredTexturesUID;
    std::vector<SubstanceEnumItem> enumValues;

    static const char* GetTypeString() { return "SubstanceInput"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

enum SubstanceInputFlags : uint32_t
{
    kSubstanceInputChanged = 0x2,
    kSubstanceInputClearedOnRead = 0x4,
    kSubstanceInputMustSend = 0x8,
    kSubstanceInputClamp = 0x10,
};

enum ProceduralMaterialFlags : uint32_t
{
    kProceduralOldLoadingBehavior = 0x1,
    kProceduralAnimated = 0x4,
    kProceduralClonePending = 0x8,
    kProceduralConstantSizeAndSeed = 0x20,
    kProceduralGenerateWhilePlaying = 0x40,
    kProceduralInstance = 0x80,
    kProceduralBroken = 0x800,
    kProceduralReadable = 0x1000,
    kProceduralRemoved = 0x4000,
    kProceduralCacheDirty = 0x10000,
};

enum ProceduralLoadingBehavior : int32_t
{
    kProceduralDoNothing = 0,
    kProceduralGenerate = 1,
    kProceduralBakeAndKeep = 2,
    kProceduralBaked = 3,
    kProceduralCache = 4,
    kProceduralDoNothingAndCache = 5,
};

// Components of an internal type taking part in clamping, rounding and comparing; 0 for none.
int GetSubstanceComponentCount(int32_t internalType);
bool IsSubstanceIntegerType(int32_t internalType);
// Toward zero, saturating at the int32 limits; NaN gives 0.
int32_t SaturatingTruncate(float x);

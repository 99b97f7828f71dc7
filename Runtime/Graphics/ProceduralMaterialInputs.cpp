// Accepting values into a procedural material's inputs, handing them to the system by
// name, and the "$time" animation.
#include <cmath>
#include <cstring>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralMaterialPacking.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"

int32_t SaturatingTruncate(float x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0f)
        return 2147483647;
    if (x <= -2147483648.0f)
        return -2147483647 - 1;
    return int32_t(x);
}

namespace
{
bool IsSizeOrSeed(const std::string& name)
{
    return name == "$outputsize" || name == "$randomseed";
}
} // namespace

int GetSubstanceComponentCount(int32_t internalType)
{
    switch (internalType)
    {
    case 0: case 4: return 1;
    case 1: case 8: return 2;
    case 2: case 9: return 3;
    case 3: case 10: return 4;
    default: return 0;
    }
}

bool IsSubstanceIntegerType(int32_t internalType)
{
    return internalType == 4 || internalType == 8 || internalType == 9 || internalType == 10;
}

Mutex& ProceduralMaterialInputsLock()
{
    // Made before main code runs (a static initialiser), gone at exit.
    static Mutex lock;
    return lock;
}

namespace
{
Mutex& gInputsLockAtStartup = ProceduralMaterialInputsLock();
}

void ProceduralMaterial::SetInputValue(const std::string& name, const SubstanceValue& given)
{
    Mutex::AutoLock lock(ProceduralMaterialInputsLock());
    SubstanceInput* input = nullptr;
    for (SubstanceInput& candidate : m_Inputs)
        if (candidate.name == name)
        {
            input = &candidate;
            break;
        }
    if (!input)
        return;
    SubstanceValue value = given;
    const int components = GetSubstanceComponentCount(input->internalType);
    if (input->type == 7 && !input->enumValues.empty())
    {
        const int32_t v = SaturatingTruncate(value.scalar[0]);
        bool known = false;
        for (const SubstanceEnumItem& item : input->enumValues)
            known = known || item.value == v;
        if (!known)
            value.scalar[0] = float(input->enumValues.front().value);
    }
    else if (components >= 1)
    {
        const bool integer = IsSubstanceIntegerType(input->internalType);
        if (input->flags & kSubstanceInputClamp)
        {
            for (int i = 0; i < components; ++i)
            {
                float& x = value.scalar[i];
                if (integer)
                {
                    const int32_t r = SaturatingTruncate(x + 0.5f);
                    const int32_t low = SaturatingTruncate(input->minimum), high = SaturatingTruncate(input->maximum);
                    x = float(r < low ? low : std::min(r, high));
                }
                else if (x < input->minimum)
                    x = input->minimum;
                else if (x > input->maximum)
                    x = input->maximum;
            }
        }
        else if (integer)
            for (int i = 0; i < components; ++i)
                value.scalar[i] = float(SaturatingTruncate(value.scalar[i] + 0.5f));
    }

    bool changed = false;
    if (input->type == 8)
    {
        input->value.texture = value.texture;
        changed = true;
    }
    else if (components > 0 &&
             std::memcmp(input->value.scalar, value.scalar, size_t(components) * sizeof(float)) != 0)
    {
        std::memcpy(input->value.scalar, value.scalar, size_t(components) * sizeof(float));
        changed = true;
    }
    // Inputs without a numeric length (images, non-numeric kinds) keep their value: there is
    // nothing of theirs to compare or copy.
    if (changed)
    {
        input->flags |= kSubstanceInputChanged;
        if (m_LoadingBehavior == kProceduralCache || m_LoadingBehavior == kProceduralDoNothingAndCache)
            m_Flags |= kProceduralCacheDirty;
    }

    if (HasFlag(kProceduralConstantSizeAndSeed) && IsSizeOrSeed(input->name))
    {
        ClearFlag(kProceduralConstantSizeAndSeed);
        RepackAlone(*this);
    }
}

void ProceduralMaterial::QueueInputByName(const std::string& name, const SubstanceValue& value)
{
    Mutex::AutoLock lock(ProceduralMaterialInputsLock());
    for (const SubstanceInput& input : m_Inputs)
        if (input.name == name)
        {
            if (ProceduralMaterialSystem* system = GetProceduralMaterialSystem())
                system->QueueInputChange(this, std::string(name), SubstanceValue(value));
            else
                // Without a system there is no generator to hand it to: the value is kept.
                SetInputValue(name, value);
            return;
        }
}

void ProceduralMaterial::UpdateAnimation(float time)
{
    const int32_t rate = m_AnimationUpdateRate;
    if (rate < 1)
        return;
    if (time < m_LastAnimationTime || time > m_LastAnimationTime + float(rate) / 1000.0f)
    {
        m_LastAnimationTime = time;
        SubstanceValue value;
        value.scalar[0] = time;
        QueueInputByName("$time", value);
        RebuildTextures();
    }
}

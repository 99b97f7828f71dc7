#pragma once
// Where a material's colour writes land, kept once found so a repeated SetColor needs no map
// search, no shader resolution and no state-property search. A slot points into the
// material's saved colours and its property sheet, so it is only good while neither map loses
// entries, the sheet lives, the shader reference resolves to the same shader and no shader's
// parsed form changes: the material forgets its slots at each of those, and the key (the
// shader's instance ID and the shaders' form generation) catches the last two on every use.
#include <cstdint>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector4.h"

struct MaterialColorSlot
{
    int32_t name = 0;
    // Null when the material does not save the property.
    ColorRGBAf* saved = nullptr;
    Vector4f* sheet = nullptr;
    // Converted into linear space when linear rendering is active.
    bool colorSpace = false;
    // Read by the state or shadow-caster hashes.
    bool affectsState = false;
};

class MaterialPropertySlots
{
public:
    static constexpr int kColorSlots = 4;

    // The slot of the name if it was made under this key, else null.
    MaterialColorSlot* FindColor(int32_t name, int32_t shaderID, uint32_t formGeneration)
    {
        if (m_ColorCount == 0 || m_ShaderID != shaderID || m_FormGeneration != formGeneration)
            return nullptr;
        for (int i = 0; i < m_ColorCount; ++i)
            if (m_Colors[i].name == name)
                return &m_Colors[i];
        return nullptr;
    }

    // Slots made under another key are dropped first; the oldest slot gives way when all are taken.
    void AddColor(const MaterialColorSlot& slot, int32_t shaderID, uint32_t formGeneration)
    {
        if (m_ShaderID != shaderID || m_FormGeneration != formGeneration)
            Forget();
        m_ShaderID = shaderID;
        m_FormGeneration = formGeneration;
        for (int i = 0; i < m_ColorCount; ++i)
            if (m_Colors[i].name == slot.name)
            {
                m_Colors[i] = slot;
                return;
            }
        if (m_ColorCount < kColorSlots)
        {
            m_Colors[m_ColorCount++] = slot;
            return;
        }
        m_Colors[m_NextReplaced] = slot;
        m_NextReplaced = (m_NextReplaced + 1) % kColorSlots;
    }

    void Forget()
    {
        m_ColorCount = 0;
        m_NextReplaced = 0;
    }

private:
    MaterialColorSlot m_Colors[kColorSlots];
    int m_ColorCount = 0;
    int m_NextReplaced = 0;
    int32_t m_ShaderID = 0;
    uint32_t m_FormGeneration = 0;
};

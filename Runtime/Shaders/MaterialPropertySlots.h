#pragma once
// Where a material's colour writes land, kept once found so a repeated SetColor needs no map
// search, no shader resolution, no state-property search and no colour-space lookup. A slot
// points into the material's saved colours and its property sheet, so it is only good while
// neither map loses entries, the sheet lives, the shader reference resolves to the same shader,
// no shader's parsed form changes and the active colour space stays: the material forgets its
// slots at the first three, and the key (the shader's instance ID, the shaders' form generation
// and the colour-space generation) catches the others on every use.
#include <cstdint>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector4.h"

struct MaterialColorSlot
{
    int32_t name = 0;
    // Null when the material does not save the property.
    ColorRGBAf* saved = nullptr;
    Vector4f* sheet = nullptr;
    // A colour-space property while linear rendering is active: converted on the way in.
    bool toLinear = false;
    // Read by the state or shadow-caster hashes.
    bool affectsState = false;
};

struct MaterialSlotKey
{
    int32_t shaderID = 0;
    uint32_t formGeneration = 0;
    uint32_t colorSpaceGeneration = 0;

    bool operator==(const MaterialSlotKey&) const = default;
};

class MaterialPropertySlots
{
public:
    static constexpr int kColorSlots = 4;

    // The slot of the name if it was made under this key, else null.
    MaterialColorSlot* FindColor(int32_t name, const MaterialSlotKey& key)
    {
        if (m_ColorCount == 0 || !(m_Key == key))
            return nullptr;
        for (int i = 0; i < m_ColorCount; ++i)
            if (m_Colors[i].name == name)
                return &m_Colors[i];
        return nullptr;
    }

    // Slots made under another key are dropped first; the oldest slot gives way when all are taken.
    void AddColor(const MaterialColorSlot& slot, const MaterialSlotKey& key)
    {
        if (!(m_Key == key))
            Forget();
        m_Key = key;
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
    MaterialSlotKey m_Key;
};

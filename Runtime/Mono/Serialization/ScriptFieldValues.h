#pragma once
// The stored forms of the API's value types in script fields, laid out as the managed
// values lie (standard layout), so a field's bytes are read and written in place.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Serialize/BitFieldTransfer.h"
#include "Runtime/Serialize/SerializeTraits.h"

// The type-tree node of these values carries this flag (vectors, quaternions, colours).
constexpr uint32_t kScriptVectorNodeFlag = 0x200000;

struct StoredScriptVector2
{
    float x, y;
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr uint32_t kNodeFlags = kScriptVectorNodeFlag;
    template <class T> void Transfer(T& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

struct StoredScriptVector3
{
    float x, y, z;
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr uint32_t kNodeFlags = kScriptVectorNodeFlag;
    template <class T> void Transfer(T& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

struct StoredScriptVector4
{
    float x, y, z, w;
    static const char* GetTypeString() { return "Vector4f"; }
    static constexpr uint32_t kNodeFlags = kScriptVectorNodeFlag;
    template <class T> void Transfer(T& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

struct StoredScriptQuaternion : StoredScriptVector4
{
    static const char* GetTypeString() { return "Quaternionf"; }
};

struct StoredScriptRect
{
    float x, y, width, height;
    static const char* GetTypeString() { return "Rectf"; }
    static constexpr uint32_t kNodeFlags = 0;
    template <class T> void Transfer(T& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

// The managed matrix keeps its members column by column; the stored one is row by row.
struct StoredScriptMatrix4x4
{
    float m[16];
    static const char* GetTypeString() { return "Matrix4x4f"; }
    static constexpr uint32_t kNodeFlags = 0;
    template <class T> void Transfer(T& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(m[4 * column + row], kNames[4 * row + column]);
    }
};

struct StoredScriptBounds
{
    StoredScriptVector3 center;
    StoredScriptVector3 extent;
    static const char* GetTypeString() { return "AABB"; }
    static constexpr uint32_t kNodeFlags = 0;
    template <class T> void Transfer(T& transfer)
    {
        transfer.Transfer(center, "m_Center");
        transfer.Transfer(extent, "m_Extent");
    }
};

struct StoredScriptColor
{
    float r, g, b, a;
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr uint32_t kNodeFlags = kScriptVectorNodeFlag;
    template <class T> void Transfer(T& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

// One "rgba" word with r in its lowest byte: swapped as a word in the other byte order, as
// the type tree describes it, so files of both byte orders give the same colour.
struct StoredScriptColor32
{
    uint8_t rgba[4];
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr uint32_t kNodeFlags = 0;
    template <class T> void Transfer(T& transfer)
    {
        transfer.SetVersion(2);
        uint32_t word = uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 | uint32_t(rgba[3]) << 24;
        transfer.Transfer(word, "rgba", 1);
        if (transfer.IsReading())
            for (int i = 0; i < 4; ++i)
                rgba[i] = uint8_t(word >> (8 * i));
    }
};

struct StoredScriptLayerMask
{
    uint32_t bits;
    static const char* GetTypeString() { return "BitField"; }
    static constexpr uint32_t kNodeFlags = 0;
    template <class T> void Transfer(T& transfer)
    {
        BitField field(bits);
        SerializeTraits<BitField>::Transfer(field, transfer);
        bits = field.m_Bits;
    }
};

// An object reference of a script field: the instance ID in memory.
struct StoredScriptReference
{
    InstanceID instanceID;
    static const char* GetTypeString() { return "PPtr<$>"; }
    template <class T> void Transfer(T& transfer) { TransferPPtr(instanceID, transfer); }
};

template <> struct SerializeTraits<StoredScriptReference>
{
    static const char* GetTypeString() { return "PPtr<$>"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 12;
    template <class TransferFunction> static void Transfer(StoredScriptReference& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

#include "Runtime/Serialize/ValueConverters.h"
#include <cstdint>
#include <type_traits>
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"

namespace
{
// The stored value of the current field in its stored width and byte order. A stored
// "bool" is its byte as stored.
template <class Stored> bool ReadStored(TolerantReadTransfer& transfer, Stored& value)
{
    if (!transfer.ReadAt(&value, transfer.GetCurrentPosition(), sizeof(Stored)))
        return false;
    if (transfer.ConvertEndianess())
        SwapEndianBytes(value);
    return true;
}

// Wider: sign extension from a signed stored type, zero extension otherwise; narrower:
// the low bytes; to bool: whether any stored bit is set.
template <class Stored, class Requested> bool ConvertIntegral(void* data, TolerantReadTransfer& transfer)
{
    Stored stored;
    if (!ReadStored(transfer, stored))
        return true;
    if constexpr (std::is_same_v<Requested, bool>)
        *static_cast<bool*>(data) = stored != 0;
    else
        *static_cast<Requested*>(data) = static_cast<Requested>(stored);
    return true;
}

bool ConvertFloatToDouble(void* data, TolerantReadTransfer& transfer)
{
    float stored;
    if (ReadStored(transfer, stored))
        *static_cast<double*>(data) = double(stored);
    return true;
}

bool ConvertDoubleToFloat(void* data, TolerantReadTransfer& transfer)
{
    double stored;
    if (ReadStored(transfer, stored))
        *static_cast<float*>(data) = float(stored);
    return true;
}

bool ConvertIntToFloat(void* data, TolerantReadTransfer& transfer)
{
    int32_t stored;
    if (ReadStored(transfer, stored))
        *static_cast<float*>(data) = float(stored);
    return true;
}

template <class T> struct TypeTag
{
    typedef T type;
};

// A stored "bool" is handled as its raw byte.
template <class Visitor> void ForEachStoredIntegral(Visitor visit)
{
    visit("UInt64", TypeTag<uint64_t>());
    visit("int", TypeTag<int32_t>());
    visit("unsigned int", TypeTag<uint32_t>());
    visit("UInt16", TypeTag<uint16_t>());
    visit("SInt16", TypeTag<int16_t>());
    visit("UInt8", TypeTag<uint8_t>());
    visit("SInt8", TypeTag<int8_t>());
    visit("bool", TypeTag<uint8_t>());
}

template <class Visitor> void ForEachRequestedIntegral(Visitor visit)
{
    visit("UInt64", TypeTag<uint64_t>());
    visit("SInt64", TypeTag<int64_t>());
    visit("int", TypeTag<int32_t>());
    visit("unsigned int", TypeTag<uint32_t>());
    visit("UInt16", TypeTag<uint16_t>());
    visit("SInt16", TypeTag<int16_t>());
    visit("UInt8", TypeTag<uint8_t>());
    visit("SInt8", TypeTag<int8_t>());
    visit("bool", TypeTag<bool>());
}
} // namespace

void RegisterValueConverters()
{
    RegisterConverter("float", "double", &ConvertFloatToDouble);
    RegisterConverter("double", "float", &ConvertDoubleToFloat);
    RegisterConverter("int", "float", &ConvertIntToFloat);
    ForEachStoredIntegral([](const char* storedName, auto storedTag) {
        typedef typename decltype(storedTag)::type Stored;
        ForEachRequestedIntegral([storedName](const char* requestedName, auto requestedTag) {
            typedef typename decltype(requestedTag)::type Requested;
            RegisterConverter(storedName, requestedName, &ConvertIntegral<Stored, Requested>);
        });
    });
}

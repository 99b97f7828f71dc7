#pragma once
// How each stored type is visited by the transfer passes: its type name, the fewest bytes
// one stored value takes (to refuse counts the data cannot hold) and its transfer function.
// A record type is visited through its own Transfer member and names itself with a
// static GetTypeString().
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class T> class dynamic_array;

template <class T>
struct SerializeTraits
{
    static const char* GetTypeString() { return T::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    // Every stored record takes at least one byte.
    static constexpr uint32_t kMinimumStoredSize = 1;
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

#define ORVEX_BASIC_SERIALIZE_TRAITS(TYPE, NAME)                                                             \
    template <>                                                                                              \
    struct SerializeTraits<TYPE>                                                                             \
    {                                                                                                        \
        static const char* GetTypeString() { return NAME; }                                                  \
        static constexpr bool kIsBasicType = true;                                                           \
        static constexpr uint32_t kMinimumStoredSize = sizeof(TYPE);                                         \
        template <class TransferFunction>                                                                    \
        static void Transfer(TYPE& data, TransferFunction& transfer)                                         \
        {                                                                                                    \
            transfer.TransferBasicData(data);                                                                \
        }                                                                                                    \
    };

ORVEX_BASIC_SERIALIZE_TRAITS(bool, "bool")
ORVEX_BASIC_SERIALIZE_TRAITS(int8_t, "SInt8")
ORVEX_BASIC_SERIALIZE_TRAITS(uint8_t, "UInt8")
ORVEX_BASIC_SERIALIZE_TRAITS(char, "char")
ORVEX_BASIC_SERIALIZE_TRAITS(int16_t, "SInt16")
ORVEX_BASIC_SERIALIZE_TRAITS(uint16_t, "UInt16")
ORVEX_BASIC_SERIALIZE_TRAITS(int32_t, "int")
ORVEX_BASIC_SERIALIZE_TRAITS(uint32_t, "unsigned int")
ORVEX_BASIC_SERIALIZE_TRAITS(int64_t, "SInt64")
ORVEX_BASIC_SERIALIZE_TRAITS(uint64_t, "UInt64")
ORVEX_BASIC_SERIALIZE_TRAITS(float, "float")
ORVEX_BASIC_SERIALIZE_TRAITS(double, "double")

#undef ORVEX_BASIC_SERIALIZE_TRAITS

// Strings: a count and the bytes, aligned to 4 afterwards.
template <class Traits, class Allocator>
struct SerializeTraits<std::basic_string<char, Traits, Allocator>>
{
    typedef std::basic_string<char, Traits, Allocator> value_type;
    static const char* GetTypeString() { return "string"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 4;
    template <class TransferFunction>
    static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        transfer.Align();
    }
};

// Pairs: "first", then "second".
template <class First, class Second>
struct SerializeTraits<std::pair<First, Second>>
{
    static const char* GetTypeString() { return "pair"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize =
        SerializeTraits<First>::kMinimumStoredSize + SerializeTraits<Second>::kMinimumStoredSize;
    template <class TransferFunction>
    static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
};

// Arrays: a count and the elements ("vector").
template <class Container>
struct SerializeTraitsForArray
{
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 4;
    template <class TransferFunction>
    static void Transfer(Container& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

template <class T, class Allocator>
struct SerializeTraits<std::vector<T, Allocator>> : SerializeTraitsForArray<std::vector<T, Allocator>>
{
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no contiguous storage");
};

template <class T>
struct SerializeTraits<dynamic_array<T>> : SerializeTraitsForArray<dynamic_array<T>>
{
};

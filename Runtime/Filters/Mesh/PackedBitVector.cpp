#include "Runtime/Filters/Mesh/PackedBitVector.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Runtime/Core/Math/Quaternion.h"

namespace
{
// 2^bits - 1 as an unsigned value for every width from 0 to 32.
uint64_t MaxValueOfBits(int bits)
{
    return bits <= 0 ? 0 : (uint64_t(1) << bits) - 1;
}

int SignificantBits(uint32_t value)
{
    int bits = 0;
    while (value != 0)
    {
        ++bits;
        value >>= 1;
    }
    return bits;
}

void ResetData(PackedBitVector& vector, uint32_t itemCount, int bitSize)
{
    vector.m_NumItems = itemCount;
    vector.m_BitSize = uint8_t(bitSize);
    vector.m_Data.clear();
    vector.m_Data.resize((uint64_t(itemCount) * uint64_t(bitSize) + 7) / 8, 0);
}

template <class T> void PackIntValues(PackedBitVector& vector, const T* values, uint32_t count)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    const int bits = SignificantBits(largest);
    ResetData(vector, count, bits);
    for (uint32_t i = 0; i < count && bits > 0; ++i)
        vector.WriteBits(uint64_t(i) * uint64_t(bits), bits, values[i]);
}

template <class T> void UnpackIntValues(const PackedBitVector& vector, T* output)
{
    const int bits = std::min<int>(vector.m_BitSize, 32);
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
        output[i] = T(vector.ReadBits(uint64_t(i) * uint64_t(bits), bits));
}
} // namespace

void PackedBitVector::Clear()
{
    m_NumItems = 0;
    m_Range = 0.0f;
    m_Start = 0.0f;
    m_Data.clear();
    m_BitSize = 0;
}

bool PackedBitVector::HasDataForItems() const
{
    return m_BitSize <= 32 && uint64_t(m_Data.size()) * 8 >= uint64_t(m_NumItems) * uint64_t(m_BitSize);
}

uint32_t PackedBitVector::ReadBits(uint64_t bitIndex, int bitCount) const
{
    uint64_t value = 0;
    int read = 0;
    const uint64_t byteCount = m_Data.size();
    while (read < bitCount)
    {
        const uint64_t byte = (bitIndex + uint64_t(read)) / 8;
        const int shift = int((bitIndex + uint64_t(read)) % 8);
        if (byte >= byteCount)
            break;
        const int take = std::min(8 - shift, bitCount - read);
        const uint64_t bits = (uint64_t(m_Data[size_t(byte)]) >> shift) & ((1u << take) - 1);
        value |= bits << read;
        read += take;
    }
    return uint32_t(value);
}

void PackedBitVector::WriteBits(uint64_t bitIndex, int bitCount, uint32_t value)
{
    int written = 0;
    while (written < bitCount)
    {
        const uint64_t byte = (bitIndex + uint64_t(written)) / 8;
        const int shift = int((bitIndex + uint64_t(written)) % 8);
        if (byte >= m_Data.size())
            break;
        const int take = std::min(8 - shift, bitCount - written);
        const uint32_t mask = ((1u << take) - 1) << shift;
        const uint32_t bits = ((value >> written) << shift) & mask;
        m_Data[size_t(byte)] = uint8_t((m_Data[size_t(byte)] & ~mask) | bits);
        written += take;
    }
}

void PackedBitVector::PackFloats(PackedBitVector& vector, const float* source, int valuesPerElement, size_t stride,
                                 uint32_t elementCount, int bitSize, bool extendByRange)
{
    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(source);
    for (uint32_t e = 0; e < elementCount; ++e)
    {
        const float* element = reinterpret_cast<const float*>(bytes + e * stride);
        for (int j = 0; j < valuesPerElement; ++j)
        {
            minimum = std::min(minimum, element[j]);
            maximum = std::max(maximum, element[j]);
        }
    }
    const float range = maximum - minimum;
    vector.m_Range = elementCount > 0 ? range : 0.0f;
    vector.m_Start = elementCount > 0 ? minimum : 0.0f;
    int bits = bitSize;
    if (extendByRange && range > 0.0f)
        bits += std::isfinite(range) ? int(std::ceil(std::log2(range))) : 32;
    if (!(minimum != maximum))
        bits = 0;
    else
        bits = std::clamp(bits, 0, 32);
    const uint32_t itemCount = uint32_t(valuesPerElement) * elementCount;
    ResetData(vector, itemCount, bits);
    if (bits == 0)
        return;
    const double scale = double(MaxValueOfBits(bits));
    uint64_t index = 0;
    for (uint32_t e = 0; e < elementCount; ++e)
    {
        const float* element = reinterpret_cast<const float*>(bytes + e * stride);
        for (int j = 0; j < valuesPerElement; ++j, ++index)
        {
            double t = range != 0.0f ? (double(element[j]) - double(vector.m_Start)) / double(range) : 0.0;
            if (!(t >= 0.0))
                t = 0.0;
            t = std::min(t, 1.0);
            // In double precision and clamped, so t = 1 gives 2^bits - 1 even at 32 bits.
            const double q = std::min(t * scale + 0.5, scale);
            vector.WriteBits(index * uint64_t(bits), bits, uint32_t(q));
        }
    }
}

void PackedBitVector::UnpackFloats(const PackedBitVector& vector, float* output, int valuesPerElement, size_t stride,
                                   uint32_t firstValue, int32_t elementCount)
{
    if (valuesPerElement <= 0)
        return;
    const uint32_t elements =
        elementCount < 0 ? vector.m_NumItems / uint32_t(valuesPerElement) : uint32_t(elementCount);
    const int bits = std::min<int>(vector.m_BitSize, 32);
    const double factor = bits > 0 ? double(vector.m_Range) / double(MaxValueOfBits(bits)) : 0.0;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(output);
    for (uint32_t e = 0; e < elements; ++e)
    {
        float* element = reinterpret_cast<float*>(bytes + e * stride);
        for (int j = 0; j < valuesPerElement; ++j)
        {
            const uint64_t index = uint64_t(firstValue) + uint64_t(e) * uint64_t(valuesPerElement) + uint64_t(j);
            if (index >= vector.m_NumItems)
                return;
            if (bits == 0)
                element[j] = vector.m_Start;
            else
                element[j] = float(double(vector.ReadBits(index * uint64_t(bits), bits)) * factor +
                                   double(vector.m_Start));
        }
    }
}

void PackedBitVector::PackInts(PackedBitVector& vector, const uint32_t* values, uint32_t count)
{
    PackIntValues(vector, values, count);
}

void PackedBitVector::PackInts(PackedBitVector& vector, const uint16_t* values, uint32_t count)
{
    PackIntValues(vector, values, count);
}

void PackedBitVector::UnpackInts(const PackedBitVector& vector, uint32_t* output)
{
    UnpackIntValues(vector, output);
}

void PackedBitVector::UnpackInts(const PackedBitVector& vector, uint16_t* output)
{
    UnpackIntValues(vector, output);
}

void PackedBitVector::PackQuaternions(PackedBitVector& vector, const Quaternionf* quaternions, uint32_t count)
{
    ResetData(vector, count, 32);
    vector.m_BitSize = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const float components[4] = {quaternions[i].x, quaternions[i].y, quaternions[i].z, quaternions[i].w};
        int largest = 0;
        for (int k = 1; k < 4; ++k)
            if (std::fabs(components[k]) > std::fabs(components[largest]))
                largest = k;
        uint64_t bit = uint64_t(i) * 32;
        vector.WriteBits(bit, 3, uint32_t(largest) | (components[largest] < 0.0f ? 4u : 0u));
        bit += 3;
        for (int k = 0; k < 4; ++k)
        {
            if (k == largest)
                continue;
            const int bits = k == (largest + 1) % 4 ? 9 : 10;
            const double t = std::clamp((double(components[k]) + 1.0) * 0.5, 0.0, 1.0);
            vector.WriteBits(bit, bits, uint32_t(t * double(MaxValueOfBits(bits))));
            bit += uint64_t(bits);
        }
    }
}

void PackedBitVector::UnpackQuaternions(const PackedBitVector& vector, Quaternionf* output)
{
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
    {
        uint64_t bit = uint64_t(i) * 32;
        const uint32_t head = vector.ReadBits(bit, 3);
        bit += 3;
        const int largest = int(head & 3);
        float components[4] = {0, 0, 0, 0};
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
        {
            if (k == largest)
                continue;
            const int bits = k == (largest + 1) % 4 ? 9 : 10;
            const uint32_t q = vector.ReadBits(bit, bits);
            bit += uint64_t(bits);
            components[k] = float(double(q) / (double(MaxValueOfBits(bits)) * 0.5) - 1.0);
            sum += components[k] * components[k];
        }
        components[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
        if ((head & 4) != 0)
            components[largest] = -components[largest];
        output[i].x = components[0];
        output[i].y = components[1];
        output[i].z = components[2];
        output[i].w = components[3];
    }
}

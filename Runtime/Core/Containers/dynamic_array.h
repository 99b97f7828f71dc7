#pragma once
// Growable array that allocates under its own memory label and may borrow storage it
// does not own (bit 31 of the capacity word). Borrowed storage is never freed; the first
// growth copies it into owned storage.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include "Runtime/Core/Allocator/Memory.h"

namespace dynamic_array_detail
{
// The capacity word keeps bit 31 for the borrowed flag, so no array holds more elements.
constexpr uint32_t kMaxElements = 0x7FFFFFFFu;
constexpr uint32_t kBorrowedBit = 0x80000000u;

// Logs the refusal of a size past kMaxElements; the array is left unchanged.
void ReportSizeOverflow(size_t requested);
}

template <class T>
class dynamic_array
{
public:
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;
    typedef size_t size_type;

    explicit dynamic_array(MemoryLabel label = kMemDynamicArray) : m_Label(label) {}

    dynamic_array(const dynamic_array& other) : m_Label(other.m_Label) { copy_from(other); }

    dynamic_array(dynamic_array&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity)
    {
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }

    ~dynamic_array() { release_storage(); }

    // The copy is owned and keeps this array's label.
    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
        {
            // Never write a copy into borrowed storage.
            if (!owns_data())
                release_storage();
            destroy_range(m_Data, m_Data + m_Size);
            m_Size = 0;
            copy_from(other);
        }
        return *this;
    }

    // Takes the other's storage together with its label, under which that storage was made.
    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            release_storage();
            swap(other);
        }
        return *this;
    }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Capacity & ~dynamic_array_detail::kBorrowedBit; }
    bool owns_data() const { return (m_Capacity & dynamic_array_detail::kBorrowedBit) == 0; }
    MemoryLabel get_label() const { return m_Label; }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }

    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T& front() { return m_Data[0]; }
    const T& front() const { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    // Storage for n elements; false (array unchanged) when refused or out of memory.
    bool reserve(size_t n)
    {
        if (n <= capacity())
            return true;
        if (n > dynamic_array_detail::kMaxElements)
        {
            dynamic_array_detail::ReportSizeOverflow(n);
            return false;
        }
        return grow_to(static_cast<uint32_t>(n));
    }

    // False (array unchanged) when the array could not grow.
    bool push_back(const T& value) { return emplace_back(value) != nullptr; }
    bool push_back(T&& value) { return emplace_back(std::move(value)) != nullptr; }

    // Answers the new element, or null when the array could not grow.
    template <class... Args>
    T* emplace_back(Args&&... args)
    {
        T* element;
        if (m_Size < capacity())
            element = new (m_Data + m_Size) T(std::forward<Args>(args)...);
        else
        {
            // The arguments may refer into the storage that growing replaces.
            T value(std::forward<Args>(args)...);
            if (!grow_for(size_t(m_Size) + 1))
                return nullptr;
            element = new (m_Data + m_Size) T(std::move(value));
        }
        ++m_Size;
        return element;
    }

    void pop_back()
    {
        --m_Size;
        m_Data[m_Size].~T();
    }

    bool resize(size_t n) { return resize_with(n, [](T* p) { new (p) T(); }); }
    bool resize(size_t n, const T& value)
    {
        if (n > m_Size && is_inside(&value))
        {
            T copy(value);
            return resize_with(n, [&copy](T* p) { new (p) T(copy); });
        }
        return resize_with(n, [&value](T* p) { new (p) T(value); });
    }
    // New elements keep whatever the storage held.
    bool resize_uninitialized(size_t n)
    {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                      "resize_uninitialized is for plain data");
        return resize_with(n, [](T*) {});
    }

    // Frees owned storage; borrowed storage is only let go.
    void clear() { release_storage(); }

    iterator erase(iterator position) { return erase(position, position + 1); }
    iterator erase(iterator first, iterator last)
    {
        if (first == last)
            return first;
        iterator out = first;
        for (iterator p = last; p != end(); ++p, ++out)
            *out = std::move(*p);
        destroy_range(out, end());
        m_Size -= static_cast<uint32_t>(last - first);
        return first;
    }

    // Answers the inserted element, or null when the array could not grow.
    iterator insert(iterator position, const T& value) { return insert(position, &value, &value + 1); }
    iterator insert(iterator position, const T* first, const T* last)
    {
        size_t index = position - m_Data;
        size_t count = last - first;
        if (count == 0)
            return position;
        if (is_inside(first))
        {
            // The source lives in the storage that shifting or growing changes.
            dynamic_array copy(m_Label);
            if (!copy.grow_to(static_cast<uint32_t>(count)))
                return nullptr;
            for (const T* p = first; p != last; ++p)
                copy.emplace_back(*p);
            return insert(m_Data + index, copy.begin(), copy.end());
        }
        if (!grow_for(size_t(m_Size) + count))
            return nullptr;
        T* pos = m_Data + index;
        T* oldEnd = m_Data + m_Size;
        // Open a gap of count elements: move the tail up from the back.
        for (T* src = oldEnd; src != pos;)
        {
            --src;
            T* dst = src + count;
            if (dst >= oldEnd)
                new (dst) T(std::move(*src));
            else
                *dst = std::move(*src);
        }
        for (size_t i = 0; i < count; ++i)
        {
            if (pos + i >= oldEnd)
                new (pos + i) T(first[i]);
            else
                pos[i] = first[i];
        }
        m_Size += static_cast<uint32_t>(count);
        return pos;
    }

    // Views storage owned by someone else; it is never freed and is copied on growth.
    bool assign_external(T* first, T* last)
    {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                      "only plain data may be borrowed");
        size_t count = last - first;
        if (count > dynamic_array_detail::kMaxElements)
        {
            dynamic_array_detail::ReportSizeOverflow(count);
            return false;
        }
        release_storage();
        m_Data = count ? first : nullptr;
        m_Size = static_cast<uint32_t>(count);
        m_Capacity = count ? (static_cast<uint32_t>(count) | dynamic_array_detail::kBorrowedBit) : 0;
        return true;
    }

    void swap(dynamic_array& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Label, other.m_Label);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

private:
    static constexpr bool kRelocatesRaw = std::is_trivially_copyable_v<T>;
    // Over-aligned storage is moved by a fresh aligned block rather than a reallocation.
    static constexpr bool kReallocates = kRelocatesRaw && alignof(T) <= kDefaultMemoryAlignment;

    bool is_inside(const T* p) const { return p >= m_Data && p < m_Data + m_Size; }

    static void destroy_range(T* first, T* last)
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (; first != last; ++first)
                first->~T();
    }

    void release_storage()
    {
        if (owns_data())
        {
            destroy_range(m_Data, m_Data + m_Size);
            if (m_Data != nullptr)
                FreeWithLabel(m_Data, m_Label);
        }
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    void copy_from(const dynamic_array& other)
    {
        if (!reserve(other.m_Size))
            return;
        for (uint32_t i = 0; i < other.m_Size; ++i)
            new (m_Data + i) T(other.m_Data[i]);
        m_Size = other.m_Size;
    }

    // Growth for one more element and the like: twice the capacity (1 from empty), at
    // least what is needed, at most the element limit.
    bool grow_for(size_t needed)
    {
        if (needed <= capacity())
            return true;
        if (needed > dynamic_array_detail::kMaxElements)
        {
            dynamic_array_detail::ReportSizeOverflow(needed);
            return false;
        }
        size_t doubled = capacity() == 0 ? 1 : size_t(capacity()) * 2;
        if (doubled > dynamic_array_detail::kMaxElements)
            doubled = dynamic_array_detail::kMaxElements;
        return grow_to(static_cast<uint32_t>(doubled > needed ? doubled : needed));
    }

    bool grow_to(uint32_t n)
    {
        size_t bytes = size_t(n) * sizeof(T);
        T* fresh;
        if (kReallocates && owns_data() && m_Data != nullptr)
        {
            fresh = static_cast<T*>(ReallocateWithLabel(m_Data, bytes, alignof(T), m_Label, kAllocateOptionNone,
                                                        __FILE__, __LINE__));
            if (fresh == nullptr)
                return false;
        }
        else
        {
            fresh = static_cast<T*>(
                AllocateWithLabelAndOptions(bytes, alignof(T), m_Label, kAllocateOptionNone, __FILE__, __LINE__));
            if (fresh == nullptr)
                return false;
            if (m_Size != 0)
            {
                if constexpr (kRelocatesRaw)
                    std::memcpy(static_cast<void*>(fresh), m_Data, size_t(m_Size) * sizeof(T));
                else
                {
                    // Only owned elements are ours to move from; borrowed storage is plain data.
                    for (uint32_t i = 0; i < m_Size; ++i)
                        new (fresh + i) T(std::move(m_Data[i]));
                    destroy_range(m_Data, m_Data + m_Size);
                }
            }
            if (owns_data() && m_Data != nullptr)
                FreeWithLabel(m_Data, m_Label);
        }
        m_Data = fresh;
        m_Capacity = n;
        return true;
    }

    template <class Construct>
    bool resize_with(size_t n, Construct construct)
    {
        if (n > m_Size)
        {
            if (!reserve(n))
                return false;
            for (T* p = m_Data + m_Size; p != m_Data + n; ++p)
                construct(p);
        }
        else
            destroy_range(m_Data + n, m_Data + m_Size);
        m_Size = static_cast<uint32_t>(n);
        return true;
    }

    T* m_Data = nullptr;
    MemoryLabel m_Label;
    uint32_t m_Size = 0;
    // Bits 0-30 the element count of the storage; bit 31 set when it is borrowed.
    uint32_t m_Capacity = 0;
};

#pragma once
// For test helpers that hand out a reference: a null stops the running test with a
// failure (the test framework reports the exception) instead of a crash of the binary.
#include <stdexcept>
#include <string>

template <class T> T& Required(T* pointer, const std::string& what)
{
    if (pointer == nullptr)
        throw std::runtime_error(what + " is null");
    return *pointer;
}

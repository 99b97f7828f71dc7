#pragma once
// Screen or GUI rectangle of the scripting API: corner and size; the size may be negative.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
struct Rect
{
    float m_XMin = 0.0f;
    float m_YMin = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;

    Rect() = default;
    constexpr Rect(float left, float top, float width, float height)
        : m_XMin(left), m_YMin(top), m_Width(width), m_Height(height)
    {
    }
    static constexpr Rect MinMaxRect(float left, float top, float right, float bottom)
    {
        return Rect(left, top, right - left, bottom - top);
    }

    float get_x() const { return m_XMin; }
    void set_x(float value) { m_XMin = value; }
    float get_y() const { return m_YMin; }
    void set_y(float value) { m_YMin = value; }
    float get_width() const { return m_Width; }
    void set_width(float value) { m_Width = value; }
    float get_height() const { return m_Height; }
    void set_height(float value) { m_Height = value; }
    float get_xMin() const { return m_XMin; }
    // Keeps xMax.
    void set_xMin(float value)
    {
        m_Width = (m_Width + m_XMin) - value;
        m_XMin = value;
    }
    float get_yMin() const { return m_YMin; }
    // Keeps yMax.
    void set_yMin(float value)
    {
        m_Height = (m_Height + m_YMin) - value;
        m_YMin = value;
    }
    float get_xMax() const { return m_Width + m_XMin; }
    void set_xMax(float value) { m_Width = value - m_XMin; }
    float get_yMax() const { return m_Height + m_YMin; }
    void set_yMax(float value) { m_Height = value - m_YMin; }

    // The left and top edges are inside, the right and bottom edges outside.
    bool Contains(const Vector2& point) const
    {
        return point.x >= get_xMin() && point.x < get_xMax() && point.y >= get_yMin() && point.y < get_yMax();
    }
    // z is ignored.
    bool Contains(const Vector3& point) const { return Contains(Vector2(point)); }

    // Exact per field (NaN equals NaN); false unless other is a boxed Rect.
    bool Equals(const ScriptValue& other) const;
    int32_t GetHashCode() const;
    // "(x:0.00, y:0.00, width:0.00, height:0.00)".
    ScriptString ToString() const;
};

// Any field differs (exactly); a NaN field makes it true. There is no == in the API.
constexpr bool operator!=(const Rect& lhs, const Rect& rhs)
{
    return lhs.m_XMin != rhs.m_XMin || lhs.m_YMin != rhs.m_YMin || lhs.m_Width != rhs.m_Width || lhs.m_Height != rhs.m_Height;
}
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Rect)

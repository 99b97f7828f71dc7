#include "ScriptAPI/OrvexString.h"
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace OrvexEngine
{
namespace
{
[[noreturn]] void ThrowBadFormat()
{
    throw FormatException("Input string was not in a correct format.");
}

// The precision of a standard format ("F2" gives 2), or the fallback without digits.
int PrecisionOf(std::string_view format, int fallback)
{
    if (format.size() <= 1)
        return fallback;
    int precision = 0;
    for (char c : format.substr(1))
    {
        if (c < '0' || c > '9' || precision > 99)
            ThrowBadFormat();
        precision = precision * 10 + (c - '0');
    }
    return precision;
}

// Digits grouped by thousands with ",".
std::string GroupThousands(const std::string& digits)
{
    const size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    const std::string rest = point == std::string::npos ? "" : digits.substr(point);
    const bool negative = !whole.empty() && whole[0] == '-';
    if (negative)
        whole.erase(0, 1);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i)
    {
        if (i != 0 && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + rest;
}

std::string Printf(const char* pattern, int precision, double value)
{
    char text[400];
    std::snprintf(text, sizeof(text), pattern, precision, value);
    return text;
}

// The class library's exponent form: "E", its sign and at least so many digits.
std::string FixExponent(std::string text, size_t minimumDigits)
{
    const size_t e = text.find_first_of("eE");
    if (e == std::string::npos)
        return text;
    text[e] = 'E';
    const size_t digits = e + 2;
    while (text.size() - digits < minimumDigits)
        text.insert(digits, 1, '0');
    while (text.size() - digits > minimumDigits && text[digits] == '0')
        text.erase(digits, 1);
    return text;
}

std::string FormatInteger(int64_t value, std::string_view format)
{
    if (format.empty())
        return std::to_string(value);
    const char kind = format[0];
    if (kind == 'D' || kind == 'd')
    {
        std::string digits = std::to_string(value < 0 ? -(value + 1) + 1 : value);
        const int width = PrecisionOf(format, 0);
        if (int(digits.size()) < width)
            digits.insert(0, size_t(width) - digits.size(), '0');
        return (value < 0 ? "-" : "") + digits;
    }
    if (kind == 'X' || kind == 'x')
    {
        char text[32];
        std::snprintf(text, sizeof(text), kind == 'X' ? "%0*llX" : "%0*llx", PrecisionOf(format, 0),
                      static_cast<unsigned long long>(value));
        return text;
    }
    return {};
}

std::string FormatReal(double value, int significantDigits, std::string_view format)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    const char kind = format.empty() ? 'G' : char(format[0] & ~0x20);
    switch (kind)
    {
    case 'F': return Printf("%.*f", PrecisionOf(format, 2), value);
    case 'N': return GroupThousands(Printf("%.*f", PrecisionOf(format, 2), value));
    case 'E': return FixExponent(Printf("%.*e", PrecisionOf(format, 6), value), 3);
    case 'G':
    case 'R':
    {
        const int digits = kind == 'G' ? PrecisionOf(format, significantDigits) : significantDigits;
        return FixExponent(Printf("%.*g", digits == 0 ? significantDigits : digits, value), 2);
    }
    default: ThrowBadFormat();
    }
}

// The argument's text for the item's format.
std::string TextOf(ScriptingObject* argument, std::string_view format)
{
    if (argument == nullptr)
        return {};
    const ScriptValue value = UnboxScriptValue(argument);
    switch (value.GetKind())
    {
    case ScriptValue::kNull: return {};
    case ScriptValue::kBool: return value.AsBool() ? "True" : "False";
    case ScriptValue::kInt32:
    case ScriptValue::kInt64:
    {
        std::string text = FormatInteger(value.AsInt64(), format);
        if (!text.empty())
            return text;
        return FormatReal(double(value.AsInt64()), 15, format);
    }
    case ScriptValue::kFloat: return FormatReal(value.AsFloat(), 7, format);
    case ScriptValue::kDouble: return FormatReal(value.AsDouble(), 15, format);
    case ScriptValue::kChar:
    {
        const char16_t unit = value.AsChar();
        return std::string(ScriptString::FromUtf16(&unit, 1).View());
    }
    case ScriptValue::kString: return std::string(value.AsString().View());
    default: break;
    }
    // Objects by their own ToString when their class has one, else by their class's name.
    ScriptingClass* klass = argument->GetScriptingClass();
    if (ScriptingMethod* toString = klass->FindMethod("ToString", 0, kMethodSearchInstanceOnly))
        return std::string(toString->Invoke(argument, nullptr).AsString().View());
    char name[512];
    FormatScriptClassFullName(klass, name, sizeof(name));
    return name;
}

void AppendAligned(std::string& out, const std::string& text, int alignment)
{
    const size_t width = size_t(alignment < 0 ? -alignment : alignment);
    if (text.size() >= width)
    {
        out += text;
        return;
    }
    if (alignment > 0)
        out.append(width - text.size(), ' ');
    out += text;
    if (alignment < 0)
        out.append(width - text.size(), ' ');
}
} // namespace

ScriptString OrvexString::Format(const ScriptString& fmt, const ScriptArray<Ref<ScriptingObject>>& args)
{
    if (fmt.IsNull())
        throw ArgumentNullException("format");
    const std::string_view text = fmt.View();
    const int32_t count = args.IsNull() ? 0 : args.Length();
    std::string out;
    size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '}')
        {
            if (i + 1 < text.size() && text[i + 1] == '}')
            {
                out += '}';
                i += 2;
                continue;
            }
            ThrowBadFormat();
        }
        if (c != '{')
        {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{')
        {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        size_t p = i + 1;
        int64_t index = 0;
        if (p >= text.size() || text[p] < '0' || text[p] > '9')
            ThrowBadFormat();
        while (p < text.size() && text[p] >= '0' && text[p] <= '9' && index < 1000000)
            index = index * 10 + (text[p++] - '0');
        while (p < text.size() && text[p] == ' ')
            ++p;
        int alignment = 0;
        if (p < text.size() && text[p] == ',')
        {
            ++p;
            while (p < text.size() && text[p] == ' ')
                ++p;
            const bool negative = p < text.size() && text[p] == '-';
            if (negative)
                ++p;
            if (p >= text.size() || text[p] < '0' || text[p] > '9')
                ThrowBadFormat();
            while (p < text.size() && text[p] >= '0' && text[p] <= '9' && alignment < 1000000)
                alignment = alignment * 10 + (text[p++] - '0');
            if (negative)
                alignment = -alignment;
            while (p < text.size() && text[p] == ' ')
                ++p;
        }
        std::string_view itemFormat;
        if (p < text.size() && text[p] == ':')
        {
            const size_t start = ++p;
            while (p < text.size() && text[p] != '}')
            {
                if (text[p] == '{')
                    ThrowBadFormat();
                ++p;
            }
            itemFormat = text.substr(start, p - start);
        }
        if (p >= text.size() || text[p] != '}')
            ThrowBadFormat();
        if (index >= count)
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        AppendAligned(out, TextOf(args.Get(int32_t(index)).Get(), itemFormat), alignment);
        i = p + 1;
    }
    return ScriptString(out);
}

ORVEX_SCRIPT_CLASS(OrvexString, "OrvexEngine.dll", "OrvexEngine", "OrvexString", ScriptingObject,
                   kTypeAttributeSealed)
{
    ORVEX_METHOD(Format);
}

void DefineOrvexStringClasses()
{
    OrvexString::StaticClass();
}
} // namespace OrvexEngine

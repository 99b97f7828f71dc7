#pragma once
// A pass that goes by field name, as a layout-tolerant reader does, for authoring and
// checking settings objects: as a dump it writes every named value into a map under its dotted path
// ("scenes[1]", "cursorHotspot.x", "scenes.size"); as an assigner it takes the values
// it finds in the map and leaves the other fields as they are.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>
#include "Runtime/Serialize/SerializeTraits.h"

namespace datafields
{
typedef std::map<std::string, std::string> FieldMap;

class FieldMapTransfer
{
public:
    explicit FieldMapTransfer(FieldMap& fields, bool assign = false) : m_Fields(fields), m_Assign(assign) {}

    bool IsReading() const { return m_Assign; }
    bool IsReadingPPtr() const { return m_Assign; }
    bool IsWriting() const { return false; }
    bool IsBuildingTypeTree() const { return false; }
    bool IsRemapPPtrTransfer() const { return false; }
    uint32_t GetFlags() const { return 0; }
    void SetVersion(int) {}
    void Align() {}

    template <class T> void Transfer(T& data, const char* name, uint32_t = 0)
    {
        TransferWithTypeString(data, name, "", 0);
    }

    template <class T> void TransferWithTypeString(T& data, const char* name, const char*, uint32_t = 0)
    {
        const std::string saved = m_Path;
        m_Path = m_Path.empty() ? std::string(name) : (name[0] == '[' ? m_Path + name : m_Path + "." + name);
        Visit(data);
        m_Path = saved;
    }

    template <class T> void TransferBasicData(T&) {}

private:
    template <class T> void Visit(T& data)
    {
        if constexpr (std::is_same_v<T, bool>)
            Value(data, [](const std::string& s) { return s == "1"; }, [](bool v) { return std::string(v ? "1" : "0"); });
        else if constexpr (std::is_floating_point_v<T>)
            Value(data, [](const std::string& s) { return T(std::stod(s)); }, [](T v) {
                char text[64];
                std::snprintf(text, sizeof(text), "%g", double(v));
                return std::string(text);
            });
        else if constexpr (std::is_integral_v<T>)
            Value(data, [](const std::string& s) { return T(std::stoll(s)); }, [](T v) { return std::to_string(v); });
        else if constexpr (std::is_same_v<T, std::string>)
            Value(data, [](const std::string& s) { return s; }, [](const std::string& v) { return v; });
        else if constexpr (requires { data.size(); data.begin(); data.resize(size_t(0)); })
        {
            const std::string sizeKey = m_Path + ".size";
            if (m_Assign)
            {
                auto it = m_Fields.find(sizeKey);
                if (it != m_Fields.end())
                    data.resize(size_t(std::stoul(it->second)));
            }
            else
                m_Fields[sizeKey] = std::to_string(data.size());
            for (size_t i = 0; i < data.size(); ++i)
            {
                const std::string element = "[" + std::to_string(i) + "]";
                Transfer(data[i], element.c_str());
            }
        }
        else
            SerializeTraits<T>::Transfer(data, *this);
    }

    template <class T, class Parse, class Print> void Value(T& data, Parse parse, Print print)
    {
        if (m_Assign)
        {
            auto it = m_Fields.find(m_Path);
            if (it != m_Fields.end())
                data = parse(it->second);
        }
        else
            m_Fields[m_Path] = print(data);
    }

    FieldMap& m_Fields;
    bool m_Assign;
    std::string m_Path;
};

template <class T> FieldMap DumpFields(T& object)
{
    FieldMap fields;
    FieldMapTransfer transfer(fields);
    object.Transfer(transfer);
    return fields;
}

template <class T> void AssignFields(T& object, FieldMap fields)
{
    FieldMapTransfer transfer(fields, true);
    object.Transfer(transfer);
}
} // namespace datafields

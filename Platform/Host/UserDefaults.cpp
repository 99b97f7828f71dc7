// File format, UTF-8 text, one entry per line:
//   OrvexUserDefaults 1
//   <tag>\t<key>\t<value>        tag s string, i integer (decimal), f float (shortest round trip)
//   end <entry count>
// Keys and string values escape backslash, tab, line feed, carriage return and NUL
// (\\ \t \n \r \0). The closing count catches a file cut short.
#include "Platform/Host/UserDefaults.h"
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include "Platform/Posix/DurableFile.h"
#include "Platform/Posix/FramedTextFile.h"
#include "Platform/Posix/TextFields.h"
#include "Platform/Posix/WholeFile.h"

namespace
{
const FramedTextFormat kFormat = {"OrvexUserDefaults 1", "a user-defaults file", "entry", "entries"};

struct StoredValue
{
    UserDefaults::ValueType type = UserDefaults::kValueNone;
    std::string text;
    int32_t integer = 0;
    float number = 0.0f;
};

typedef std::map<std::string, StoredValue> ValueMap;

std::string Serialize(const ValueMap& values)
{
    std::string out = kFormat.headerLine;
    out += '\n';
    for (const auto& [key, value] : values)
    {
        char number[64];
        switch (value.type)
        {
        case UserDefaults::kValueString:
            out += "s\t";
            AppendEscapedField(out, key);
            out += '\t';
            AppendEscapedField(out, value.text);
            break;
        case UserDefaults::kValueInteger:
        {
            out += "i\t";
            AppendEscapedField(out, key);
            out += '\t';
            std::to_chars_result r = std::to_chars(number, number + sizeof(number), value.integer);
            out.append(number, r.ptr);
            break;
        }
        case UserDefaults::kValueFloat:
        {
            out += "f\t";
            AppendEscapedField(out, key);
            out += '\t';
            std::to_chars_result r = std::to_chars(number, number + sizeof(number), value.number);
            out.append(number, r.ptr);
            break;
        }
        case UserDefaults::kValueNone:
            continue;
        }
        out += '\n';
    }
    AppendFramedClosingLine(out, values.size());
    return out;
}

// The entry of a line: "<tag>\t<key>\t<value>"; an empty text, else what is wrong.
std::string ParseEntry(std::string_view line, ValueMap* values)
{
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != 3)
        return "an entry needs exactly three fields";
    const std::string_view tag = fields[0], keyField = fields[1], valueField = fields[2];

    std::string key;
    if (!UnescapeField(keyField, &key))
        return "bad escape in key";
    StoredValue value;
    if (tag == "s")
    {
        value.type = UserDefaults::kValueString;
        if (!UnescapeField(valueField, &value.text))
            return "bad escape in value";
    }
    else if (tag == "i")
    {
        value.type = UserDefaults::kValueInteger;
        if (!ParseWholeField(valueField, &value.integer))
            return "bad integer";
    }
    else if (tag == "f")
    {
        value.type = UserDefaults::kValueFloat;
        if (!ParseWholeField(valueField, &value.number))
            return "bad float";
    }
    else
    {
        return "unknown value type";
    }
    if (!values->emplace(std::move(key), std::move(value)).second)
        return "duplicate key";
    return std::string();
}

// Answers an empty text on success, else what is wrong and where.
std::string Parse(std::string_view content, ValueMap* values)
{
    values->clear();
    return ParseFramedText(content, kFormat,
                           [values](std::string_view line) { return ParseEntry(line, values); });
}

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

// Every missing folder above the file.
bool CreateParentFolders(const std::string& path, std::string* error)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0755) == 0)
            continue;
        int mkdirError = errno;
        struct stat info;
        if (mkdirError == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        *error = "Could not create folder '" + folder +
                 "': " + ErrnoText(mkdirError == EEXIST ? ENOTDIR : mkdirError);
        return false;
    }
    return true;
}

void SetError(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
}
} // namespace

struct UserDefaults::Impl
{
    mutable std::mutex mutex;
    ValueMap values;
    std::string filePath;
    bool dirty = false;
    // Set when the file could not be read: writing would replace data not seen.
    bool mustNotOverwrite = false;

    bool Store(const std::string& key, StoredValue value)
    {
        std::lock_guard<std::mutex> lock(mutex);
        values[key] = std::move(value);
        dirty = true;
        return !mustNotOverwrite;
    }

    const StoredValue* Find(const std::string& key) const
    {
        ValueMap::const_iterator it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
};

UserDefaults::UserDefaults(const std::string& filePath) : m_Impl(new Impl)
{
    m_Impl->filePath = filePath;
}

UserDefaults::~UserDefaults() = default;

std::string UserDefaults::GetFilePath() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->filePath;
}

void UserDefaults::SetFilePath(const std::string& filePath)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->filePath = filePath;
    m_Impl->mustNotOverwrite = false;
    m_Impl->dirty = true;
}

bool UserDefaults::Load(std::string* error)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    const std::string& path = m_Impl->filePath;
    if (path.empty())
    {
        SetError(error, "The user defaults have no file to load");
        return false;
    }

    std::string content;
    int readError = 0;
    if (!ReadWholeFile(path, &content, &readError))
    {
        if (readError == ENOENT)
        {
            m_Impl->values.clear();
            m_Impl->dirty = false;
            m_Impl->mustNotOverwrite = false;
            return true;
        }
        m_Impl->mustNotOverwrite = true;
        SetError(error, "Could not read the user defaults file '" + path + "': " + ErrnoText(readError) +
                            "; it will not be overwritten");
        return false;
    }

    ValueMap loaded;
    std::string problem = Parse(content, &loaded);
    if (problem.empty())
    {
        m_Impl->values.swap(loaded);
        m_Impl->dirty = false;
        m_Impl->mustNotOverwrite = false;
        return true;
    }

    // Keep the bad file under a free name beside it; start empty.
    m_Impl->values.clear();
    m_Impl->dirty = false;
    std::string aside;
    const std::string what = "The user defaults file '" + path + "' is corrupt (" + problem + ")";
    if (MoveAsideAsDamaged(path, &aside))
    {
        m_Impl->mustNotOverwrite = false;
        SetError(error, what + "; it was kept as '" + aside + "' and the user defaults start empty");
    }
    else
    {
        m_Impl->mustNotOverwrite = true;
        SetError(error, what + " and could not be moved aside; it will not be overwritten");
    }
    return false;
}

bool UserDefaults::Synchronize(std::string* error)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    const std::string& path = m_Impl->filePath;
    if (path.empty())
    {
        SetError(error, "The user defaults have no file to write");
        return false;
    }
    if (m_Impl->mustNotOverwrite)
    {
        SetError(error,
                 "The user defaults file '" + path + "' could not be read before and is not overwritten");
        return false;
    }
    if (!m_Impl->dirty)
        return true;

    std::string problem;
    if (!CreateParentFolders(path, &problem))
    {
        SetError(error, problem);
        return false;
    }

    const std::string content = Serialize(m_Impl->values);
    // Private to the user, as the store may hold account data.
    DurableFileWriter writer;
    if (!writer.Begin(path, 0600))
    {
        SetError(error,
                 "Could not create a temporary file beside '" + path + "': " + ErrnoText(writer.GetError()));
        return false;
    }
    if (std::fwrite(content.data(), 1, content.size(), writer.GetFile()) != content.size() ||
        !writer.Commit())
    {
        const int writeError = writer.GetError() != 0 ? writer.GetError() : EIO;
        writer.Abandon();
        SetError(error, "Could not write the user defaults file '" + path + "': " + ErrnoText(writeError));
        return false;
    }
    m_Impl->dirty = false;
    return true;
}

bool UserDefaults::SetString(const std::string& key, const std::string& value)
{
    StoredValue stored;
    stored.type = kValueString;
    stored.text = value;
    return m_Impl->Store(key, std::move(stored));
}

bool UserDefaults::SetInteger(const std::string& key, int32_t value)
{
    StoredValue stored;
    stored.type = kValueInteger;
    stored.integer = value;
    return m_Impl->Store(key, std::move(stored));
}

bool UserDefaults::SetFloat(const std::string& key, float value)
{
    StoredValue stored;
    stored.type = kValueFloat;
    stored.number = value;
    return m_Impl->Store(key, std::move(stored));
}

bool UserDefaults::GetString(const std::string& key, std::string* value) const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    const StoredValue* stored = m_Impl->Find(key);
    if (stored == nullptr || stored->type != kValueString)
        return false;
    *value = stored->text;
    return true;
}

bool UserDefaults::GetInteger(const std::string& key, int32_t* value) const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    const StoredValue* stored = m_Impl->Find(key);
    if (stored == nullptr || stored->type != kValueInteger)
        return false;
    *value = stored->integer;
    return true;
}

bool UserDefaults::GetFloat(const std::string& key, float* value) const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    const StoredValue* stored = m_Impl->Find(key);
    if (stored == nullptr || stored->type != kValueFloat)
        return false;
    *value = stored->number;
    return true;
}

UserDefaults::ValueType UserDefaults::GetType(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    const StoredValue* stored = m_Impl->Find(key);
    return stored == nullptr ? kValueNone : stored->type;
}

bool UserDefaults::HasKey(const std::string& key) const
{
    return GetType(key) != kValueNone;
}

void UserDefaults::RemoveKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    if (m_Impl->values.erase(key) != 0)
        m_Impl->dirty = true;
}

size_t UserDefaults::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->values.size();
}

std::vector<std::string> UserDefaults::GetKeys() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    std::vector<std::string> keys;
    keys.reserve(m_Impl->values.size());
    for (const auto& entry : m_Impl->values)
        keys.push_back(entry.first);
    return keys;
}

void UserDefaults::Clear()
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    if (!m_Impl->values.empty())
        m_Impl->dirty = true;
    m_Impl->values.clear();
}

#include "Runtime/Text/TextMeshCache.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string_view>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGenerator.h"

using TextRenderingPrivate::Font;

namespace
{
constexpr int kHideAndDontSave = 61;
constexpr int kEntryLifetimeFrames = 5;

std::vector<CachedTextMesh*>* gEntries = nullptr;
InstanceID gDefaultFont = 0;

std::vector<CachedTextMesh*>& Entries()
{
    if (gEntries == nullptr)
        gEntries = new std::vector<CachedTextMesh*>();
    return *gEntries;
}

uint64_t Mix(uint64_t hash, uint64_t value)
{
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash * 0xff51afd7ed558ccdull;
}

uint64_t FloatBits(float value)
{
    value += 0.0f; // -0 and 0 compare equal, so they must hash alike
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint64_t LookupKey(int fontID, const TextMeshSettings& s, const uint16_t* text, int length)
{
    uint64_t hash = Mix(uint64_t(uint32_t(fontID)), uint64_t(uint32_t(s.fontSize)) << 32 | uint32_t(s.fontStyle));
    hash = Mix(hash, (s.richText ? 1u : 0u) | (s.pixelCorrect ? 2u : 0u) |
                         uint64_t(s.color.r) << 8 | uint64_t(s.color.g) << 16 | uint64_t(s.color.b) << 24 |
                         uint64_t(s.color.a) << 32);
    hash = Mix(hash, FloatBits(s.wrapWidth) << 32 | FloatBits(s.tabSize));
    hash = Mix(hash, FloatBits(s.lineSpacing));
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text), size_t(length));
    return Mix(hash, std::hash<std::u16string_view>()(units));
}

int CurrentFrame()
{
    TimeSourceInterface* time = GetTimeSource();
    return time != nullptr ? time->GetFrameCount() : 0;
}

Font* DefaultFont()
{
    if (Font* font = PPtr<Font>(gDefaultFont).Get())
        return font;
    Font* font = TextRenderingPrivate::GetBuiltinFont();
    gDefaultFont = font != nullptr ? font->GetInstanceID() : 0;
    return font;
}

Mesh* NewTextMesh()
{
    Mesh* mesh = static_cast<Mesh*>(ConstructObject<Mesh>(kMemBaseObject, ObjectCreationMode::Default));
    if (mesh == nullptr)
        return nullptr;
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(mesh);
    UnlockObjectCreation();
    mesh->Reset();
    mesh->AfterLoad(AfterLoadMode::CreatedFromCode);
    mesh->SetName("TextMesh");
    mesh->SetHideFlags(kHideAndDontSave);
    return mesh;
}

bool SameEntry(const CachedTextMesh& entry, int fontID, const TextMeshSettings& s, const uint16_t* text, int length)
{
    const TextMeshSettings& e = entry.GetSettings();
    if (entry.GetFontID() != fontID || e.wrapWidth != s.wrapWidth || e.tabSize != s.tabSize ||
        e.lineSpacing != s.lineSpacing || e.fontSize != s.fontSize || e.fontStyle != s.fontStyle ||
        e.richText != s.richText || e.pixelCorrect != s.pixelCorrect || e.color.r != s.color.r ||
        e.color.g != s.color.g || e.color.b != s.color.b || e.color.a != s.color.a)
        return false;
    if (s.anchor != 9 && (e.anchor != s.anchor || e.alignment != s.alignment))
        return false;
    return int(entry.GetText().size()) == length &&
           (length == 0 || std::memcmp(entry.GetText().data(), text, size_t(length) * sizeof(uint16_t)) == 0);
}
} // namespace

// Entries by a hash of everything a lookup compares except anchor and alignment (an anchor of
// 9 matches any): open addressing (linear probing, at most half full) from a key to its first
// entry, the others of that key following in creation order, so a lookup reads one slot and a
// short chain instead of the whole list and still finds the first match in list order.
class TextMeshKeyTable
{
public:
    CachedTextMesh* Find(uint64_t key) const
    {
        if (m_Slots.empty())
            return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & Mask())
        {
            const Slot& slot = m_Slots[i];
            if (slot.first == nullptr)
                return nullptr;
            if (slot.key == key)
                return slot.first;
        }
    }

    void Append(CachedTextMesh* entry)
    {
        if (2 * (m_Used + 1) > m_Slots.size())
            Grow();
        entry->m_NextSameKey = nullptr;
        size_t i = Home(entry->m_Key);
        for (; m_Slots[i].first != nullptr; i = (i + 1) & Mask())
            if (m_Slots[i].key == entry->m_Key)
            {
                CachedTextMesh* last = m_Slots[i].first;
                while (last->m_NextSameKey != nullptr)
                    last = last->m_NextSameKey;
                last->m_NextSameKey = entry;
                return;
            }
        m_Slots[i] = Slot{entry->m_Key, entry};
        ++m_Used;
    }

    void Remove(CachedTextMesh* entry)
    {
        if (m_Slots.empty())
            return;
        size_t i = Home(entry->m_Key);
        for (; m_Slots[i].first != nullptr && m_Slots[i].key != entry->m_Key; i = (i + 1) & Mask())
        {
        }
        CachedTextMesh** link = &m_Slots[i].first;
        while (*link != nullptr && *link != entry)
            link = &(*link)->m_NextSameKey;
        if (*link == nullptr)
            return;
        *link = entry->m_NextSameKey;
        entry->m_NextSameKey = nullptr;
        if (m_Slots[i].first == nullptr)
            EraseSlot(i);
    }

    void Clear()
    {
        m_Slots.clear();
        m_Used = 0;
    }

private:
    struct Slot
    {
        uint64_t key = 0;
        CachedTextMesh* first = nullptr; // null: empty
    };

    size_t Mask() const { return m_Slots.size() - 1; }
    // Keys come out of a mixing hash: their low bits spread well.
    size_t Home(uint64_t key) const { return size_t(key) & Mask(); }

    void Grow()
    {
        std::vector<Slot> old(std::max<size_t>(64, m_Slots.size() * 2));
        old.swap(m_Slots);
        m_Used = 0;
        for (const Slot& slot : old)
            if (slot.first != nullptr)
            {
                size_t i = Home(slot.key);
                while (m_Slots[i].first != nullptr)
                    i = (i + 1) & Mask();
                m_Slots[i] = slot;
                ++m_Used;
            }
    }

    // Moves later slots of the probe run back over the hole, so no lookup stops early.
    void EraseSlot(size_t hole)
    {
        for (size_t j = (hole + 1) & Mask(); m_Slots[j].first != nullptr; j = (j + 1) & Mask())
        {
            const size_t home = Home(m_Slots[j].key);
            // The slot at j may fill the hole unless its home lies cyclically in (hole, j].
            const bool homeBetween = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
            if (!homeBetween)
            {
                m_Slots[hole] = m_Slots[j];
                hole = j;
            }
        }
        m_Slots[hole] = Slot{};
        --m_Used;
    }

    std::vector<Slot> m_Slots;
    size_t m_Used = 0;
};

namespace
{
TextMeshKeyTable gKeys;
} // namespace

void FillTextMesh(Mesh& mesh, const std::vector<Vector3f>& positions, const std::vector<ColorRGBA32>& colors,
                  const std::vector<Vector2f>& uvs, const std::vector<std::vector<uint16_t>>& subMeshes,
                  const Rectf& bounds)
{
    const uint32_t count = uint32_t(positions.size());
    mesh.SetVertices(positions.data(), count);
    mesh.SetColors32(colors.data(), count);
    mesh.SetUv2D(0, uvs.data(), count);
    mesh.SetSubMeshCount(int(std::max<size_t>(1, subMeshes.size())), false);
    for (size_t material = 0; material < subMeshes.size(); ++material)
    {
        const std::vector<uint16_t>& indices = subMeshes[material];
        if (indices.empty())
            continue;
        mesh.SetIndices(indices.data(), uint32_t(indices.size()), int(material), kMeshTopologyTriangles,
                        kMeshIndices16Bit | kMeshIndicesNoBounds);
    }
    mesh.SetBounds(AABB(Vector3f((bounds.x + (bounds.x + bounds.width)) / 2.0f,
                                 (bounds.y + (bounds.y + bounds.height)) / 2.0f, 0.0f),
                        Vector3f(bounds.width / 2.0f, bounds.height / 2.0f, 0.0f)));
}

CachedTextMesh::~CachedTextMesh()
{
    if (m_Mesh != nullptr)
        DestroySingleObject(m_Mesh);
}

Font* CachedTextMesh::GetFont() const
{
    return PPtr<Font>(m_Font).Get();
}

void CachedTextMesh::Generate()
{
    const int length = int(m_Text.size());
    dynamic_array<UIVertex> vertices(kMemTempAlloc);
    vertices.resize(size_t(4) * size_t(length + 1));
    TextGeneratorSettings settings;
    settings.color = m_Settings.color;
    settings.fontSize = m_Settings.fontSize;
    settings.scaleFactor = 1.0f;
    settings.boxWidth = m_Settings.wrapWidth;
    settings.boxHeight = FLT_MAX;
    settings.richText = m_Settings.richText;
    settings.fontStyle = m_Settings.fontStyle;
    settings.lineSpacing = m_Settings.lineSpacing;
    settings.alignment = m_Settings.alignment;
    settings.tabSize = int(m_Settings.tabSize);
    settings.pixelCorrect = m_Settings.pixelCorrect;
    settings.sizeScale = 1.0f;
    settings.generateOutOfBounds = false;
    TextMeshGenerator generator(m_Text.data(), length, GetFont(), settings, vertices);
    generator.Prepare();
    generator.GetIndices(0).reserve(size_t(6) * size_t(length));
    generator.Generate();
    m_Bounds = generator.GetTextBounds();

    const uint32_t count = uint32_t(vertices.size());
    m_Positions.resize(count);
    m_Colors.resize(count);
    m_UVs.resize(count);
    for (uint32_t v = 0; v < count; ++v)
    {
        m_Positions[v] = vertices[v].position;
        m_Colors[v] = vertices[v].color;
        m_UVs[v] = vertices[v].uv0;
    }
    m_SubMeshIndices.assign(size_t(generator.GetMaterialCount()), std::vector<uint16_t>());
    for (int material = 0; material < generator.GetMaterialCount(); ++material)
        m_SubMeshIndices[size_t(material)] = generator.GetIndices(material);
    if (m_Mesh == nullptr)
        m_Mesh = NewTextMesh();
    else
        m_Mesh->Clear(true);
    if (m_Mesh != nullptr)
        FillTextMesh(*m_Mesh, m_Positions, m_Colors, m_UVs, m_SubMeshIndices, m_Bounds);
    m_Cursors = generator.GetCursorPositions();
}

Vector2f CachedTextMesh::GetTextOffset(const Rectf& rect) const
{
    const int anchor = m_Settings.anchor;
    if (anchor < 0 || anchor > 8)
        return Vector2f(0.0f, 0.0f);
    const float h = m_Bounds.height;
    const int column = anchor % 3, row = anchor / 3;
    float x = column == 0 ? rect.x : (column == 1 ? rect.x + rect.width / 2.0f : rect.x + rect.width);
    float y = row == 0 ? rect.y : (row == 1 ? (2.0f * rect.y + rect.height - h) / 2.0f : rect.y + rect.height - h);
    if (m_Settings.pixelCorrect)
    {
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    return Vector2f(x, y);
}

Vector2f CachedTextMesh::GetCursorPosition(const Rectf& rect, int index) const
{
    if (index < 0)
        index = 0;
    index = std::min(index, int(m_Text.size()));
    if (4 * int64_t(index) + 4 >= 65536)
        index = kMaxTextCharacters;
    if (m_Cursors.empty())
        return GetTextOffset(rect);
    index = std::min(index, int(m_Cursors.size()) - 1);
    const Vector2f offset = GetTextOffset(rect);
    return Vector2f(m_Cursors[size_t(index)].x + offset.x, m_Cursors[size_t(index)].y + offset.y);
}

int CachedTextMesh::GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const
{
    const Vector2f offset = GetTextOffset(rect);
    const Vector2f p(point.x - offset.x, point.y - offset.y);
    const Font* font = GetFont();
    float h = 0.0f;
    if (font != nullptr)
    {
        h = (m_Settings.fontSize != 0 && font->GetFontSize() != 0)
                ? float(m_Settings.fontSize) * font->GetLineSpacing() / float(font->GetFontSize())
                : font->GetLineSpacing();
        if (m_Settings.pixelCorrect)
            h = std::floor(h + 0.5f);
    }
    const int count = int(m_Cursors.size());
    int lo = 0, hi = count - 1;
    while (lo <= hi)
    {
        const int mid = int(unsigned(lo + hi) >> 1);
        const Vector2f& c = m_Cursors[size_t(mid)];
        if (c.y <= p.y - h)
        {
            lo = mid + 1;
            continue;
        }
        if (c.y > p.y)
        {
            hi = mid - 1;
            continue;
        }
        const float nextX = mid + 1 < count && m_Cursors[size_t(mid + 1)].y == c.y ? m_Cursors[size_t(mid + 1)].x : 10000.0f;
        if ((c.x + nextX) / 2.0f < p.x)
        {
            lo = mid + 1;
            continue;
        }
        const float previousX = mid > 0 && m_Cursors[size_t(mid - 1)].y == c.y ? m_Cursors[size_t(mid - 1)].x : -10000.0f;
        if ((c.x + previousX) / 2.0f > p.x)
        {
            hi = mid - 1;
            continue;
        }
        return mid;
    }
    return std::max(hi, 0);
}

CachedTextMesh* TextMeshCache::Get(const uint16_t* text, int length, Font* font, const TextMeshSettings& requested)
{
    if (font == nullptr)
        font = DefaultFont();
    TextMeshSettings settings = requested;
    bool warn = false;
    if (font != nullptr && !font->IsDynamic() && (settings.fontSize != 0 || settings.fontStyle != 0))
    {
        warn = true;
        settings.fontSize = 0;
        settings.fontStyle = 0;
    }
    if (settings.alignment == 3 && settings.anchor >= 0 && settings.anchor <= 8)
        settings.alignment = settings.anchor % 3;
    const int fontID = font != nullptr ? font->GetInstanceID() : 0;
    length = std::max(0, length);

    std::vector<CachedTextMesh*>& entries = Entries();
    const uint64_t key = LookupKey(fontID, settings, text, length);
    for (CachedTextMesh* entry = gKeys.Find(key); entry != nullptr; entry = entry->m_NextSameKey)
        if (SameEntry(*entry, fontID, settings, text, length))
        {
            entry->m_LastUsedFrame = CurrentFrame();
            return entry;
        }
    if (warn)
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    CachedTextMesh* entry = new CachedTextMesh();
    entry->m_Font = fontID;
    entry->m_Settings = settings;
    if (entry->m_Settings.anchor == 9)
        entry->m_Settings.anchor = 0;
    entry->m_Text.assign(text, text + length);
    entry->m_Key = key;
    entry->Generate();
    entry->m_LastUsedFrame = CurrentFrame();
    // After generating: that can rebuild a font texture, which flushes the cache.
    entries.push_back(entry);
    gKeys.Append(entry);
    return entry;
}

void TextMeshCache::GarbageCollect()
{
    if (gEntries == nullptr)
        return;
    const int frame = CurrentFrame();
    std::vector<CachedTextMesh*>& entries = *gEntries;
    auto stale = [&](CachedTextMesh* entry) {
        if (frame - entry->m_LastUsedFrame <= kEntryLifetimeFrames)
            return false;
        gKeys.Remove(entry);
        delete entry;
        return true;
    };
    entries.erase(std::remove_if(entries.begin(), entries.end(), stale), entries.end());
}

void TextMeshCache::Flush()
{
    if (gEntries == nullptr)
        return;
    for (size_t i = gEntries->size(); i-- > 0;)
        delete (*gEntries)[i];
    gEntries->clear();
    gKeys.Clear();
}

size_t TextMeshCache::GetEntryCount()
{
    return gEntries != nullptr ? gEntries->size() : 0;
}

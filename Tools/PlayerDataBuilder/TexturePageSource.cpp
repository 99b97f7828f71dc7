#include "Tools/PlayerDataBuilder/TexturePageSource.h"
#include <set>
#include "Tools/PlayerDataBuilder/ContentSource.h"

namespace
{
// Only the named members: a misspelt one would be lost silently.
bool OnlyMembers(const ContentValue& object, std::initializer_list<const char*> names, std::string& unknown)
{
    for (const ContentMember& member : object.members)
    {
        bool known = false;
        for (const char* name : names)
            known = known || member.name == name;
        if (!known)
        {
            unknown = member.name;
            return false;
        }
    }
    return true;
}

bool ReadColor(const ContentValue& value, uint8_t color[4])
{
    if (value.kind != ContentValue::kArray || value.items.size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i)
    {
        const ContentValue& channel = value.items[i];
        if (channel.kind != ContentValue::kNumber || !channel.isInteger || channel.integer < 0 || channel.integer > 255)
            return false;
        color[i] = uint8_t(channel.integer);
    }
    return true;
}

// "#rrggbb", as the drawings write their colours.
bool ReadHexColor(const std::string& text, uint32_t& color)
{
    if (text.size() != 7 || text[0] != '#')
        return false;
    color = 0;
    for (size_t i = 1; i < 7; ++i)
    {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return false;
        color = color * 16 + uint32_t(digit);
    }
    return true;
}

bool ReadPaint(const ContentValue& value, std::vector<SvgKeyColor>& paint, std::string& reason)
{
    reason = "a paint is an object of \"#rrggbb\" key colours, each to a \"#rrggbb\" colour";
    if (value.kind != ContentValue::kObject || value.members.empty())
        return false;
    for (const ContentMember& member : value.members)
    {
        SvgKeyColor key;
        if (!ReadHexColor(member.name, key.key))
        {
            reason = "the key colour \"" + member.name + "\" is no \"#rrggbb\"";
            return false;
        }
        if (member.value.kind != ContentValue::kString || !ReadHexColor(member.value.text, key.color))
        {
            reason = "the key colour " + member.name + " is painted in no \"#rrggbb\" colour";
            return false;
        }
        for (const SvgKeyColor& earlier : paint)
            if (earlier.key == key.key)
            {
                reason = "the key colour " + member.name + " is painted twice";
                return false;
            }
        paint.push_back(key);
    }
    return true;
}
} // namespace

void TexturePageGrid(size_t count, int& columns, int& rows)
{
    columns = 1;
    while (size_t(columns) * size_t(columns) < count)
        ++columns;
    rows = count == 0 ? 0 : int((count + size_t(columns) - 1) / size_t(columns));
}

bool ReadContentTexturePage(const char* text, size_t size, const std::string& fileName, ContentTexturePage& page,
                            std::string& error)
{
    const auto fail = [&](const std::string& where, const std::string& reason) {
        error = fileName + (where.empty() ? "" : ": " + where) + ": " + reason;
        return false;
    };
    ContentValue root;
    if (!ReadContentValueFile(text, size, fileName, root, error))
        return false;
    const ContentValue* recipe = FindContentMember(root, "page");
    if (root.members.size() != 1 || recipe == nullptr || recipe->kind != ContentValue::kObject)
        return fail("", "a texture page file holds one \"page\" object");
    std::string unknown;
    if (!OnlyMembers(*recipe, {"cell", "sprites"}, unknown))
        return fail("page", "unknown key \"" + unknown + "\"");
    page = ContentTexturePage();
    if (const ContentValue* cell = FindContentMember(*recipe, "cell"))
    {
        if (cell->kind != ContentValue::kNumber || !cell->isInteger || cell->integer < 1 || cell->integer > 256)
            return fail("page.cell", "the cell is a whole number of pixels from 1 to 256");
        page.cell = int(cell->integer);
    }
    const ContentValue* sprites = FindContentMember(*recipe, "sprites");
    if (sprites == nullptr || sprites->kind != ContentValue::kArray || sprites->items.empty() ||
        sprites->items.size() > kMaxPageSprites)
        return fail("page.sprites", "a page holds a list of 1 to " + std::to_string(kMaxPageSprites) + " sprites");
    int columns = 0;
    int rows = 0;
    TexturePageGrid(sprites->items.size(), columns, rows);
    if (int64_t(columns) * (page.cell + 2) > kMaxPageTextureSide)
        return fail("page.sprites", std::to_string(sprites->items.size()) + " sprites of " + std::to_string(page.cell) +
                                        " pixels take a texture wider than " + std::to_string(kMaxPageTextureSide) +
                                        " pixels");
    std::set<std::string> keys;
    for (size_t i = 0; i < sprites->items.size(); ++i)
    {
        const ContentValue& item = sprites->items[i];
        const std::string where = "page.sprites[" + std::to_string(i) + "]";
        if (item.kind != ContentValue::kObject)
            return fail(where, "a sprite is an object of \"name\" and \"color\"");
        if (!OnlyMembers(item, {"name", "color", "svg", "paint"}, unknown))
            return fail(where, "unknown key \"" + unknown + "\"");
        ContentPageSprite sprite;
        const ContentValue* name = FindContentMember(item, "name");
        if (name == nullptr || name->kind != ContentValue::kString || name->text.empty())
            return fail(where + ".name", "a sprite has a name");
        sprite.name = name->text;
        const size_t dot = sprite.name.find('.');
        if (dot == std::string::npos || dot == 0)
            return fail(where + ".name", "the name \"" + sprite.name + "\" has no key before a \".\"");
        if (!keys.insert(sprite.name.substr(0, dot)).second)
            return fail(where + ".name", "the key \"" + sprite.name.substr(0, dot) + "\" is given twice");
        const ContentValue* color = FindContentMember(item, "color");
        if (color != nullptr && !ReadColor(*color, sprite.color))
            return fail(where + ".color", "a colour is four numbers from 0 to 255");
        if (const ContentValue* svg = FindContentMember(item, "svg"))
        {
            if (color != nullptr)
                return fail(where, "a sprite is drawn from \"svg\" or filled with \"color\", not both");
            if (svg->kind != ContentValue::kString || !IsContentSvgPath(svg->text))
                return fail(where + ".svg", "the picture is a \".svg\" file named from the content folder, without \"..\"");
            sprite.svg = svg->text;
        }
        if (const ContentValue* paint = FindContentMember(item, "paint"))
        {
            std::string reason;
            if (sprite.svg.empty())
                return fail(where + ".paint", "only a sprite drawn from \"svg\" is painted");
            if (!ReadPaint(*paint, sprite.paint, reason))
                return fail(where + ".paint", reason);
        }
        page.sprites.push_back(std::move(sprite));
    }
    return true;
}

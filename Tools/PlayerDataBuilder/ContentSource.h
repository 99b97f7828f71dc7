#pragma once
// The readable sources of the shipped data, read from JSON text into plain records: the
// build list with its settings, scenes and prefabs (objects with tags, layers, components by
// class name, fields by stored name, references by path). Reading checks only the form of
// the text; classes, fields and references are checked when the objects are built.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ContentMember;

// A field's value as written in a source.
struct ContentValue
{
    enum Kind
    {
        kNull,
        kBool,
        kNumber,
        kString,
        kArray,
        kObject,
        // {"ref": "path"} with an optional "component": a class or script class name.
        kReference,
        // {"asset": "name"}: an asset of the sources' asset folder.
        kAsset,
        // {"prefabAsset": "name"}: a prefab of the prefab folder, stored as an asset that
        // scripts instantiate at run time.
        kPrefabAsset,
        // {"sound": "path"}: a sound the builder makes from a recipe of the resources folder,
        // by its resource path ("Audio/ButtonTap").
        kSound,
        // {"pageSprite": "page/key"}: the sprite of a texture page of the resources folder
        // ("TexturePages/" + page) that the sprite loader finds by that key.
        kPageSprite,
    };
    Kind kind = kNull;
    bool boolean = false;
    double number = 0.0;
    // Set for whole numbers written without a fraction or exponent.
    bool isInteger = false;
    int64_t integer = 0;
    // The string, the reference's path, the asset's or prefab's name, the sound's path or the
    // page sprite's page and key.
    std::string text;
    // The reference's component class; empty: the game object itself.
    std::string component;
    std::vector<ContentValue> items;
    std::vector<ContentMember> members;
};

// A member of an object value, in the source's order.
struct ContentMember
{
    std::string name;
    ContentValue value;
};

typedef std::vector<std::pair<std::string, ContentValue>> ContentFields;

// A component: an engine class by name, or a script component of a game script class.
struct ContentComponent
{
    // Engine class name; "MonoBehaviour" for a script component.
    std::string className;
    // The game script class of a script component; empty otherwise.
    std::string script;
    ContentFields fields;
    // Where it stands in its file ("objects[0].components[1]"), for messages.
    std::string where;
};

struct ContentObject
{
    std::string name;
    // Empty: "Untagged".
    std::string tag;
    // A layer name; empty with layerIndex -1: layer 0.
    std::string layer;
    int layerIndex = -1;
    bool active = true;
    // Whether the source says; a prefab instance keeps its prefab's state otherwise.
    bool hasActive = false;
    // The prefab this object is an instance of (a name under the prefab folder); its own
    // components then add to or change the prefab's and its children add to the prefab's.
    std::string prefab;
    std::vector<ContentComponent> components;
    std::vector<ContentObject> children;
    std::string where;
};

// A scene or prefab file: its root objects (a prefab has exactly one).
struct ContentObjectFile
{
    std::vector<ContentObject> objects;
};

// An asset the scenes reference by name: a sprite drawn in one colour over a square
// texture of its own, a material of a built-in shader, or one of the built-in resources
// (the default font and its material) by its name and class there.
struct ContentAsset
{
    enum Kind
    {
        kSprite,
        kMaterial,
        kPhysicsMaterial2D,
        kBuiltin,
    };
    Kind kind = kSprite;
    // Sprite: the texture's side in pixels (the sprite is one unit across) and its colour, or
    // the SVG drawing it shows (a path from the content folder).
    int side = 4;
    uint8_t color[4] = {255, 255, 255, 255};
    std::string svg;
    // Material: the built-in shader's name and the material's stored fields; a 2D physics
    // material has only its stored fields.
    std::string shader;
    ContentFields fields;
    // Material, optional: the sprite asset whose picture becomes the main texture, on a
    // texture of the material's own that repeats, so that scrolling it wraps.
    std::string mainTexture;
    // Built-in: the resource's name and class in the built-in resource table.
    std::string builtinName;
    std::string builtinClass;
};

// Whether a name given in a source stays below the folder it is looked up in: not empty, not
// absolute, no ".." and no backslash.
bool IsContentRelativePath(const std::string& name);
// A drawing named in a source: a content-relative path (as above) ending in ".svg".
bool IsContentSvgPath(const std::string& name);

// The build list: scenes in build order and the global managers' stored fields.
struct ContentBuildList
{
    std::vector<std::string> scenes;
    std::vector<ContentComponent> managers;
    // Script classes whose scripts run before (negative) or after the others, by class name.
    std::vector<std::pair<std::string, int>> executionOrder;
};

// False with the file name, the place in it and the reason on malformed text or a record
// of the wrong form; the output is then unspecified.
bool ReadContentObjectFile(const char* text, size_t size, const std::string& fileName, bool prefab,
                           ContentObjectFile& file, std::string& error);
bool ReadContentBuildList(const char* text, size_t size, const std::string& fileName, ContentBuildList& list,
                          std::string& error);
bool ReadContentAssetFile(const char* text, size_t size, const std::string& fileName, ContentAsset& asset,
                          std::string& error);
// A file of one JSON object as a value tree, for sources read by their own authoring code.
// The value of the object member of that name; null when it has none.
const ContentValue* FindContentMember(const ContentValue& object, const std::string& name);
bool ReadContentValueFile(const char* text, size_t size, const std::string& fileName, ContentValue& root,
                          std::string& error);
// The whole file as text; false with the reason when it cannot be read.
bool ReadContentText(const std::string& path, std::string& text, std::string& error);

#pragma once
// The classes of the player: class ID, name, base class ID, whether the class is abstract
// and the library whose registration call records it (None: no code in this player, or
// Object, which its derived classes register). This list is the one place that names
// them; a class declares itself with the macros of ClassDeclaration.h, which take the
// name, the base and the abstract flag from its row here, and its library's registration
// records every class whose row names that library (LibraryClassRegistration.h).
#include <cstddef>

#define ORVEX_REGISTERED_CLASSES(ROW)                                                                        \
    ROW(0, Object, -1, true, None)                                                                           \
    ROW(1, GameObject, 18, false, Core)                                                                      \
    ROW(2, Component, 18, false, Core)                                                                       \
    ROW(3, LevelGameManager, 9, true, Core)                                                                  \
    ROW(4, Transform, 2, false, Core)                                                                        \
    ROW(5, TimeManager, 6, false, PlayerModule)                                                              \
    ROW(6, GlobalGameManager, 9, true, Core)                                                                 \
    ROW(8, Behaviour, 2, true, Core)                                                                         \
    ROW(9, GameManager, 0, true, Core)                                                                       \
    ROW(11, AudioManager, 6, false, Audio)                                                                   \
    ROW(13, InputManager, 6, false, PlayerModule)                                                            \
    ROW(18, EditorExtension, 0, false, Core)                                                                 \
    ROW(19, Physics2DSettings, 6, false, Physics2D)                                                          \
    ROW(20, Camera, 8, false, Graphics)                                                                      \
    ROW(21, Material, 130, false, Graphics)                                                                  \
    ROW(23, MeshRenderer, 25, false, Graphics)                                                               \
    ROW(25, Renderer, 2, true, Graphics)                                                                     \
    ROW(27, Texture, 130, true, Graphics)                                                                    \
    ROW(28, Texture2D, 27, false, Graphics)                                                                  \
    ROW(30, GraphicsSettings, 6, false, Graphics)                                                             \
    ROW(33, MeshFilter, 2, false, Graphics)                                                                  \
    ROW(43, Mesh, 130, false, Graphics)                                                                      \
    ROW(47, QualitySettings, 6, false, Graphics)                                                             \
    ROW(48, Shader, 49, false, Graphics)                                                                     \
    ROW(49, TextAsset, 130, false, Serialize)                                                                \
    ROW(50, Rigidbody2D, 2, false, Physics2D)                                                                \
    ROW(53, Collider2D, 8, true, Physics2D)                                                                  \
    ROW(54, Rigidbody, 2, false, Physics)                                                                    \
    ROW(55, PhysicsManager, 6, false, Physics)                                                               \
    ROW(56, Collider, 2, true, Physics)                                                                      \
    ROW(58, CircleCollider2D, 53, false, Physics2D)                                                          \
    ROW(60, PolygonCollider2D, 53, false, Physics2D)                                                         \
    ROW(61, BoxCollider2D, 53, false, Physics2D)                                                             \
    ROW(62, PhysicsMaterial2D, 130, false, Physics2D)                                                        \
    ROW(64, MeshCollider, 56, false, Physics)                                                                \
    ROW(65, BoxCollider, 56, false, Physics)                                                                 \
    ROW(74, AnimationClip, 207, false, Animation)                                                            \
    ROW(78, TagManager, 6, false, Core)                                                                      \
    ROW(81, AudioListener, 180, false, Audio)                                                                \
    ROW(82, AudioSource, 180, false, Audio)                                                                  \
    ROW(83, AudioClip, 271, false, Audio)                                                                    \
    ROW(84, RenderTexture, 27, false, Graphics)                                                              \
    ROW(89, Cubemap, 28, false, Graphics)                                                                    \
    ROW(90, Avatar, 130, false, Animation)                                                                   \
    ROW(91, AnimatorController, 93, false, Animation)                                                        \
    ROW(92, GUILayer, 8, false, Text)                                                                        \
    ROW(93, RuntimeAnimatorController, 130, true, Animation)                                                 \
    ROW(94, ScriptMapper, 6, false, Graphics)                                                                \
    ROW(95, Animator, 8, false, Animation)                                                                   \
    ROW(96, TrailRenderer, 25, false, Graphics)                                                              \
    ROW(98, DelayedCallManager, 6, false, Core)                                                              \
    ROW(102, TextMesh, 2, false, Text)                                                                       \
    ROW(104, RenderSettings, 3, false, Graphics)                                                             \
    ROW(108, Light, 8, false, Graphics)                                                                      \
    ROW(111, Animation, 8, false, Animation)                                                                 \
    ROW(114, MonoBehaviour, 8, false, Scripting)                                                             \
    ROW(115, MonoScript, 49, false, Scripting)                                                               \
    ROW(116, MonoManager, 6, false, Scripting)                                                               \
    ROW(117, Texture3D, 27, false, Graphics)                                                                 \
    ROW(124, FlareLayer, 8, false, Graphics)                                                                 \
    ROW(127, HaloManager, 3, false, Graphics)                                                                  \
    ROW(128, Font, 130, false, Text)                                                                         \
    ROW(129, PlayerSettings, 6, false, PlayerModule)                                                         \
    ROW(130, NamedObject, 18, true, Core)                                                                    \
    ROW(131, GUITexture, 133, false, Text)                                                                   \
    ROW(132, GUIText, 133, false, Text)                                                                      \
    ROW(133, GUIElement, 8, true, Text)                                                                      \
    ROW(134, PhysicMaterial, 130, false, Physics)                                                            \
    ROW(135, SphereCollider, 56, false, Physics)                                                             \
    ROW(141, BuildSettings, 6, false, PlayerModule)                                                          \
    ROW(142, AssetBundle, 130, false, Serialize)                                                             \
    ROW(147, ResourceManager, 6, false, Serialize)                                                           \
    ROW(150, PreloadData, 130, false, PlayerModule)                                                          \
    ROW(157, LightmapSettings, 3, false, Graphics)                                                           \
    ROW(180, AudioBehaviour, 8, true, Audio)                                                                 \
    ROW(184, SubstanceArchive, 130, false, None)                                                             \
    ROW(185, ProceduralMaterial, 21, false, None)                                                            \
    ROW(186, ProceduralTexture, 27, false, None)                                                             \
    ROW(198, ParticleSystem, 2, false, ParticleSystem)                                                       \
    ROW(199, ParticleSystemRenderer, 25, false, ParticleSystem)                                              \
    ROW(207, Motion, 130, true, Animation)                                                                   \
    ROW(212, SpriteRenderer, 25, false, Graphics)                                                            \
    ROW(213, Sprite, 130, false, Graphics)                                                                   \
    ROW(222, CanvasElementRenderer, 2, false, UI)                                                            \
    ROW(223, Canvas, 8, false, UI)                                                                           \
    ROW(224, RectTransform, 4, false, Core)                                                                  \
    ROW(225, CanvasAlphaGroup, 8, false, UI)                                                                 \
    ROW(271, SampleClip, 130, false, Audio)                                                                  \
    ROW(300, RuntimeInitializeOnLoadManager, 6, false, PlayerModule)                                         \
    ROW(301, CloudWebServicesManager, 6, false, PlayerModule)                                                \
    ROW(302, CloudServiceHandlerBehaviour, 8, false, PlayerModule)

// ClassID(Transform) is 4.
enum ClassIDType : int
{
#define ORVEX_CLASS_ID_ENUMERATOR(id, name, base, abstract, library) CLASS_##name = id,
    ORVEX_REGISTERED_CLASSES(ORVEX_CLASS_ID_ENUMERATOR)
#undef ORVEX_CLASS_ID_ENUMERATOR
};
#define ClassID(name) CLASS_##name

// Class IDs index a square bit table of this many classes.
constexpr int kClassCount = 303;

// The libraries, bottom up: a library's registration first runs those below it.
enum class ClassLibrary : int
{
    Core,
    Serialize,
    PlayerModule,
    Scripting,
    Graphics,
    Audio,
    Physics2D,
    Physics,
    Animation,
    ParticleSystem,
    Text,
    UI,
    None,
};

struct RegisteredClassRow
{
    int classID;
    const char* className;
    int baseClassID;
    bool isAbstract;
    ClassLibrary library;
};

inline constexpr RegisteredClassRow kRegisteredClassRows[] = {
#define ORVEX_CLASS_ROW(id, name, base, abstract, library) {id, #name, base, abstract, ClassLibrary::library},
    ORVEX_REGISTERED_CLASSES(ORVEX_CLASS_ROW)
#undef ORVEX_CLASS_ROW
};

inline constexpr size_t kRegisteredClassRowCount =
    sizeof(kRegisteredClassRows) / sizeof(kRegisteredClassRows[0]);

// The index of a class ID's row, or -1 when the player has no such class.
constexpr int FindRegisteredClassRowIndex(int classID)
{
    for (size_t i = 0; i < kRegisteredClassRowCount; ++i)
    {
        if (kRegisteredClassRows[i].classID == classID)
            return static_cast<int>(i);
    }
    return -1;
}

// The row of a class ID, or null.
inline const RegisteredClassRow* FindRegisteredClassRow(int classID)
{
    const int index = FindRegisteredClassRowIndex(classID);
    return index >= 0 ? &kRegisteredClassRows[index] : nullptr;
}

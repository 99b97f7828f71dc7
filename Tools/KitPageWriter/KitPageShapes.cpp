#include "Tools/KitPageWriter/KitPageShapes.h"
#include <cstring>

namespace
{
struct Shape
{
    const char* prefix;
    const char* drawing;
};

// The first prefix a name starts with gives its drawing: longer ones before the ones they
// begin with.
const Shape kShapes[] = {
    {"player_shirt_neck", "Neck"},
    {"player_shirt_", "Shirt"},
    {"player_shoulder_l_", "ShoulderL"},
    {"player_shoulder_r_", "ShoulderR"},
    {"player_hip_", "Hip"},
    {"player_shorts_l_", "ShortsL"},
    {"player_shorts_r_", "ShortsR"},
    {"player_shoe_hawaii_skin_", "Sandal"},
    {"player_shoe_", "Shoe"},
    {"player_sock_", "Sock"},
    {"player_leg_", "Leg"},
    {"heavy_head_bottom_", "HeavyHeadBottom"},
    {"player_head_bottom_", "HeadBottom"},
    {"player_head_top_", "HeadTop"},
    {"player_hair_bunny", "BunnyEars"},
    {"player_hair_", "Hair"},
    {"player_face_beard_", "Beard"},
    {"player_face_eyebrow_l_", "EyebrowL"},
    {"player_face_eyebrow_r_", "EyebrowR"},
    {"player_face_eye_l_blank", "EyeBlank"},
    {"player_face_eye_r_blank", "EyeBlank"},
    {"player_face_eye_l_pupil", "EyePupil"},
    {"player_face_eye_r_pupil", "EyePupil"},
    {"player_face_eye_l_closed", "EyeClosed"},
    {"player_face_eye_r_closed", "EyeClosed"},
    {"player_face_nose_", "Nose"},
    {"player_face_mouth_smile", "MouthSmile"},
    {"player_face_mouth_sad", "MouthSad"},
    {"player_face_mouth_surprised", "MouthSurprised"},
    {"player_face_mouth_breath", "MouthBreath"},
    {"player_face_mouth_lol", "MouthLol"},
    {"player_hat_oktoberfest", "HatOktoberfest"},
    {"player_hat_mummy_top", "HatMummyTop"},
    {"player_hat_mummy_bottom", "HatMummyBottom"},
    {"player_hat_jackolantern", "HatJackolantern"},
    {"player_hat_skeleton", "HatSkeleton"},
};

// An arm's drawing is its hand's: what follows the side names the gesture or the glove.
const Shape kHands[] = {
    {"_glove_block", "GloveBlock"}, {"_glove", "Glove"},       {"_comehere", "ArmComeHere"}, {"_finger", "ArmFinger"},
    {"_open", "ArmOpen"},           {"_peace", "ArmPeace"},    {"_wave", "ArmWave"},
};

uint8_t Toward(uint8_t from, int to, int percent) { return uint8_t(from + (to - from) * percent / 100); }

KitColor Mixed(KitColor color, int to, int percent)
{
    return KitColor{Toward(color.r, to, percent), Toward(color.g, to, percent), Toward(color.b, to, percent), 255};
}
} // namespace

std::string KitPageShape(const std::string& name)
{
    const char* drawing = nullptr;
    for (const Shape& shape : kShapes)
        if (drawing == nullptr && name.rfind(shape.prefix, 0) == 0)
            drawing = shape.drawing;
    for (const char* side : {"player_arm_l", "player_arm_r"})
        if (drawing == nullptr && name.rfind(side, 0) == 0)
        {
            const std::string rest = name.substr(std::strlen(side));
            drawing = "Arm";
            for (const Shape& hand : kHands)
                if (rest.rfind(hand.prefix, 0) == 0)
                {
                    drawing = hand.drawing;
                    break;
                }
            // "player_arm_l" and "player_arm_l_3" are the bare arm; anything else is unknown.
            const bool bare = rest.empty() || (rest.size() > 1 && rest[0] == '_' &&
                                               rest.find_first_not_of("0123456789", 1) == std::string::npos);
            if (std::strcmp(drawing, "Arm") == 0 && !bare)
                drawing = nullptr;
        }
    return drawing != nullptr ? std::string("Art/Kit/") + drawing + ".svg" : std::string();
}

std::vector<KitPaint> KitPagePaint(KitColor main)
{
    main.a = 255;
    return {{kKitKeyMain, main},
            {kKitKeyShade, Mixed(main, 0, 25)},
            {kKitKeyLight, Mixed(main, 255, 35)},
            {kKitKeyLine, Mixed(main, 0, 55)}};
}

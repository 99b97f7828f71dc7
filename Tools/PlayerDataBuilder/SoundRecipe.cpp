#include "Tools/PlayerDataBuilder/SoundRecipe.h"
#include <algorithm>
#include <cmath>
#include "Tools/PlayerDataBuilder/ContentSource.h"

namespace
{
constexpr double kMaxSoundSeconds = 10.0;
// More would only slow the build; no sound needs them.
constexpr size_t kMaxPartials = 64;
constexpr size_t kMaxNotes = 1024;

class RecipeReader
{
public:
    RecipeReader(const std::string& fileName, std::string& error) : m_FileName(fileName), m_Error(error) {}

    bool Fail(const std::string& where, const std::string& reason)
    {
        m_Error = m_FileName + (where.empty() ? "" : ": " + where) + ": " + reason;
        return false;
    }

    bool Keys(const ContentValue& object, const std::string& where, std::initializer_list<const char*> allowed)
    {
        for (const ContentMember& member : object.members)
        {
            bool known = false;
            for (const char* key : allowed)
                known = known || member.name == key;
            if (!known)
                return Fail(where, "unknown key \"" + member.name + "\"");
        }
        return true;
    }

    // A number in [low, high] (above low when !lowIncluded); absent keeps `out`.
    bool Number(const ContentValue& object, const char* key, const std::string& where, double low, double high,
                bool lowIncluded, const char* reason, double& out)
    {
        const ContentValue* value = FindContentMember(object, key);
        if (value == nullptr)
            return true;
        const double number = value->number;
        const bool above = lowIncluded ? number >= low : number > low;
        if (value->kind != ContentValue::kNumber || !above || !(number <= high))
            return Fail(Place(where, key), reason);
        out = number;
        return true;
    }

    static std::string Place(const std::string& where, const std::string& key) { return where + "." + key; }

    bool Envelope(const ContentValue& value, const std::string& where, SoundEnvelope& envelope)
    {
        if (value.kind != ContentValue::kObject)
            return Fail(where, "an envelope is an object of \"attack\", \"decay\", \"sustain\" and \"release\"");
        const char* time = "a time is a number of seconds from 0 to 10";
        return Keys(value, where, {"attack", "decay", "sustain", "release"}) &&
               Number(value, "attack", where, 0.0, kMaxSoundSeconds, true, time, envelope.attack) &&
               Number(value, "decay", where, 0.0, kMaxSoundSeconds, true, time, envelope.decay) &&
               Number(value, "sustain", where, 0.0, 1.0, true, "the sustain is a level from 0 to 1",
                      envelope.sustain) &&
               Number(value, "release", where, 0.0, kMaxSoundSeconds, true, time, envelope.release);
    }

    bool Notes(const ContentValue& value, const std::string& where, bool noise, std::vector<double>& notes)
    {
        const char* reason = noise ? "a noise's notes are \"x\" (a hit) or \"-\" (a rest)"
                                   : "a note is a name from \"C0\" to \"B9\" (\"C#4\", \"Eb5\"), a number of hertz "
                                     "from 20 to 20000, or \"-\" (a rest)";
        if (value.kind != ContentValue::kArray || value.items.empty() || value.items.size() > kMaxNotes)
            return Fail(where, "the notes are a list of 1 to 1024 notes");
        for (size_t i = 0; i < value.items.size(); ++i)
        {
            const ContentValue& note = value.items[i];
            const std::string place = where + "[" + std::to_string(i) + "]";
            double frequency = -1.0;
            if (note.kind == ContentValue::kString && note.text == "-")
                frequency = 0.0;
            else if (noise)
                frequency = note.kind == ContentValue::kString && note.text == "x" ? 1.0 : -1.0;
            else if (note.kind == ContentValue::kNumber)
                frequency = note.number >= 20.0 && note.number <= 20000.0 ? note.number : -1.0;
            else if (note.kind == ContentValue::kString)
                frequency = NoteFrequency(note.text);
            if (frequency < 0.0)
                return Fail(place, reason);
            notes.push_back(frequency);
        }
        return true;
    }

    // Equal temperament from A4 = 440 Hz; -1 for no note name or one outside 20 to 20000 Hz.
    static double NoteFrequency(const std::string& name)
    {
        static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
        if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G')
            return -1.0;
        int semitone = kSemitones[name[0] - 'A'];
        size_t at = 1;
        if (name[at] == '#' || name[at] == 'b')
            semitone += name[at++] == '#' ? 1 : -1;
        if (at + 1 != name.size() || name[at] < '0' || name[at] > '9')
            return -1.0;
        const int midi = 12 * (name[at] - '0' + 1) + semitone;
        const double frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        return frequency >= 20.0 && frequency <= 20000.0 ? frequency : -1.0;
    }

    bool Partial(const ContentValue& value, const std::string& where, SoundPartial& partial)
    {
        if (value.kind != ContentValue::kObject)
            return Fail(where, "a partial is an object");
        if (!Keys(value, where, {"wave", "frequency", "to", "start", "seconds", "amplitude", "envelope", "lowPass",
                                 "highPass", "notes", "step"}))
            return false;
        partial = SoundPartial();
        if (const ContentValue* wave = FindContentMember(value, "wave"))
        {
            static const char* kWaves[] = {"sine", "square", "triangle", "saw", "noise"};
            int found = -1;
            for (int i = 0; i < 5; ++i)
                found = wave->kind == ContentValue::kString && wave->text == kWaves[i] ? i : found;
            if (found < 0)
                return Fail(Place(where, "wave"),
                            "the wave is \"sine\", \"square\", \"triangle\", \"saw\" or \"noise\"");
            partial.wave = SoundPartial::Wave(found);
        }
        const bool noise = partial.wave == SoundPartial::kNoise;
        const ContentValue* notes = FindContentMember(value, "notes");
        const bool hasFrequency = FindContentMember(value, "frequency") != nullptr;
        const bool hasSweep = FindContentMember(value, "to") != nullptr;
        if (noise && (hasFrequency || hasSweep))
            return Fail(where, "noise has no \"frequency\" or \"to\"");
        if (notes != nullptr && hasFrequency)
            return Fail(where, "a partial plays a \"frequency\" or a sequence of \"notes\", not both");
        if (!noise && notes == nullptr && !hasFrequency)
            return Fail(where, "\"frequency\" is missing");
        if ((notes != nullptr) != (FindContentMember(value, "step") != nullptr))
            return Fail(where, "\"notes\" and \"step\" go together");
        if (notes != nullptr && FindContentMember(value, "seconds") != nullptr)
            return Fail(where, "a sequence lasts its notes times its \"step\"; it has no \"seconds\"");
        const char* hertz = "the frequency is a number of hertz from 20 to 20000";
        const char* length = "the length is a number of seconds above 0 and at most 10";
        if (!Number(value, "frequency", where, 20.0, 20000.0, true, hertz, partial.frequency) ||
            !Number(value, "to", where, 20.0, 20000.0, true, hertz, partial.to) ||
            !Number(value, "start", where, 0.0, kMaxSoundSeconds, true, "the start is a number of seconds from 0 to 10",
                    partial.start) ||
            !Number(value, "seconds", where, 0.0, kMaxSoundSeconds, false, length, partial.seconds) ||
            !Number(value, "step", where, 0.0, kMaxSoundSeconds, false, length, partial.step) ||
            !Number(value, "amplitude", where, 0.0, 1.0, true, "the amplitude is a number from 0 to 1",
                    partial.amplitude) ||
            !Number(value, "lowPass", where, 20.0, 20000.0, true, hertz, partial.lowPass) ||
            !Number(value, "highPass", where, 20.0, 20000.0, true, hertz, partial.highPass))
            return false;
        if (const ContentValue* envelope = FindContentMember(value, "envelope"))
            if (!Envelope(*envelope, Place(where, "envelope"), partial.envelope))
                return false;
        if (notes != nullptr)
        {
            if (!Notes(*notes, Place(where, "notes"), noise, partial.notes))
                return false;
            if (partial.notes.size() * partial.step > kMaxSoundSeconds)
                return Fail(where, "the notes last more than 10 seconds");
        }
        return true;
    }

    bool Mix(const ContentValue& clip, SoundRecipe& recipe)
    {
        const ContentValue& partials = *FindContentMember(clip, "partials");
        if (partials.kind != ContentValue::kArray || partials.items.empty() || partials.items.size() > kMaxPartials)
            return Fail("clip.partials", "the partials are a list of 1 to 64 partials");
        recipe.partials.assign(partials.items.size(), SoundPartial());
        for (size_t i = 0; i < partials.items.size(); ++i)
            if (!Partial(partials.items[i], "clip.partials[" + std::to_string(i) + "]", recipe.partials[i]))
                return false;
        if (const ContentValue* seed = FindContentMember(clip, "seed"))
        {
            if (seed->kind != ContentValue::kNumber || !seed->isInteger || seed->integer < 0 ||
                seed->integer > int64_t(UINT32_MAX))
                return Fail("clip.seed", "the seed is a whole number from 0 to 4294967295");
            recipe.seed = uint32_t(seed->integer);
        }
        if (FindContentMember(clip, "seconds") != nullptr)
            return true;
        // Without its own length the clip lasts until its last partial has faded.
        double end = 0.0;
        for (size_t i = 0; i < recipe.partials.size(); ++i)
        {
            const SoundPartial& partial = recipe.partials[i];
            if (partial.notes.empty() && partial.seconds == 0.0)
                return Fail("clip.partials[" + std::to_string(i) + "]",
                            "a partial without \"seconds\" lasts to the clip's end, so the clip needs \"seconds\"");
            end = std::max(end, SoundPartialEnd(partial, 0.0));
        }
        if (end > kMaxSoundSeconds)
            return Fail("clip", "the partials last more than 10 seconds");
        recipe.seconds = end;
        return true;
    }

private:
    const std::string& m_FileName;
    std::string& m_Error;
};
} // namespace

double SoundPartialEnd(const SoundPartial& partial, double clipSeconds)
{
    const double gate = !partial.notes.empty() ? partial.notes.size() * partial.step
                        : partial.seconds > 0.0 ? partial.seconds
                                                : clipSeconds - partial.start;
    return partial.start + gate + partial.envelope.release;
}

bool ReadSoundRecipeFile(const char* text, size_t size, const std::string& fileName, SoundRecipe& recipe,
                         std::string& error)
{
    RecipeReader reader(fileName, error);
    ContentValue root;
    if (!ReadContentValueFile(text, size, fileName, root, error) || !reader.Keys(root, "", {"clip"}))
        return false;
    const ContentValue* clip = FindContentMember(root, "clip");
    if (clip == nullptr || clip->kind != ContentValue::kObject)
        return reader.Fail("", "a sound file holds one \"clip\" object");
    if (!reader.Keys(*clip, "clip", {"frequency", "seconds", "amplitude", "fadeOut", "seed", "partials"}))
        return false;
    recipe = SoundRecipe();
    const bool mix = FindContentMember(*clip, "partials") != nullptr;
    if (mix && FindContentMember(*clip, "frequency") != nullptr)
        return reader.Fail("clip", "a clip is a plain tone of \"frequency\" or a mix of \"partials\", not both");
    if (!mix && FindContentMember(*clip, "seed") != nullptr)
        return reader.Fail("clip", "a plain tone has no noise to seed");
    if (!reader.Number(*clip, "frequency", "clip", 20.0, 20000.0, true,
                       "the frequency is a number of hertz from 20 to 20000", recipe.partials[0].frequency) ||
        !reader.Number(*clip, "seconds", "clip", 0.0, kMaxSoundSeconds, false,
                       "the length is a number of seconds above 0 and at most 10", recipe.seconds) ||
        !reader.Number(*clip, "amplitude", "clip", 0.0, 1.0, true, "the amplitude is a number from 0 to 1",
                       recipe.amplitude))
        return false;
    if (const ContentValue* fade = FindContentMember(*clip, "fadeOut"))
    {
        if (fade->kind != ContentValue::kBool)
            return reader.Fail("clip.fadeOut", "\"fadeOut\" is true or false");
        recipe.fadeOut = fade->boolean;
    }
    return !mix || reader.Mix(*clip, recipe);
}

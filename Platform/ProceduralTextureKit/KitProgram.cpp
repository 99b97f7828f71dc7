#include "Platform/ProceduralTextureKit/KitProgram.h"
#include <cmath>
#include <cstring>
#include <set>

namespace ptk
{
namespace
{
const char kMagic[4] = {'P', 'T', 'K', 'B'};
const uint32_t kProgramVersion = 1;

class Writer
{
public:
    explicit Writer(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void String(const std::string& s)
    {
        U32(uint32_t(s.size()));
        for (char c : s)
            m_Bytes.push_back(uint8_t(c));
    }
    void Operand(const ptk::Operand& o)
    {
        U32(o.inputUID);
        for (float f : o.literal)
            F32(f);
    }

private:
    std::vector<uint8_t>& m_Bytes;
};

class Reader
{
public:
    Reader(const uint8_t* data, size_t length) : m_Data(data), m_Length(length) {}
    bool U32(uint32_t& v)
    {
        if (m_Length - m_Pos < 4)
            return false;
        v = uint32_t(m_Data[m_Pos]) | uint32_t(m_Data[m_Pos + 1]) << 8 | uint32_t(m_Data[m_Pos + 2]) << 16 |
            uint32_t(m_Data[m_Pos + 3]) << 24;
        m_Pos += 4;
        return true;
    }
    bool I32(int32_t& v)
    {
        uint32_t u;
        if (!U32(u))
            return false;
        v = int32_t(u);
        return true;
    }
    bool F32(float& v)
    {
        uint32_t bits;
        if (!U32(bits))
            return false;
        std::memcpy(&v, &bits, 4);
        return std::isfinite(v);
    }
    bool String(std::string& s)
    {
        uint32_t n;
        if (!U32(n) || n > uint32_t(kMaxNameLength) || m_Length - m_Pos < n)
            return false;
        s.assign(reinterpret_cast<const char*>(m_Data + m_Pos), n);
        m_Pos += n;
        return true;
    }
    bool Operand(ptk::Operand& o)
    {
        if (!U32(o.inputUID))
            return false;
        for (float& f : o.literal)
            if (!F32(f))
                return false;
        return true;
    }
    // A count whose elements each take at least `minimumBytes`.
    bool Count(uint32_t& n, size_t minimumBytes)
    {
        return U32(n) && n <= (m_Length - m_Pos) / minimumBytes;
    }
    bool AtEnd() const { return m_Pos == m_Length; }

private:
    const uint8_t* m_Data;
    size_t m_Length;
    size_t m_Pos = 0;
};

bool Fail(std::string& error, const char* message)
{
    error = message;
    return false;
}
} // namespace

void WriteProgram(const Program& program, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    Writer w(bytes);
    w.U32(uint32_t(uint8_t(kMagic[0])) | uint32_t(uint8_t(kMagic[1])) << 8 | uint32_t(uint8_t(kMagic[2])) << 16 |
          uint32_t(uint8_t(kMagic[3])) << 24);
    w.U32(kProgramVersion);
    w.U32(uint32_t(program.inputs.size()));
    for (const ProgramInput& input : program.inputs)
    {
        w.U32(input.uid);
        w.String(input.name);
        w.I32(input.valueType);
        for (float f : input.value)
            w.F32(f);
        w.U32(input.constant ? 1 : 0);
    }
    w.U32(uint32_t(program.sources.size()));
    for (const AssemblyOutput& source : program.sources)
    {
        w.U32(source.uid);
        w.String(source.name);
        w.I32(source.fill);
        w.Operand(source.a);
        w.Operand(source.b);
        w.Operand(source.cells);
        w.U32(source.vertical ? 1 : 0);
        w.U32(source.sizeInputUID);
        w.I32(source.log2Width);
        w.I32(source.log2Height);
    }
    w.U32(uint32_t(program.shuffles.size()));
    for (const ShuffledOutput& shuffle : program.shuffles)
    {
        w.U32(shuffle.uid);
        w.I32(shuffle.format);
        w.I32(shuffle.mipCount);
        for (const ptkChannelEntry& e : shuffle.description.channels)
        {
            w.U32(e.sourceOutputUID);
            w.I32(e.sourceChannel);
            w.F32(e.levelLow);
            w.F32(e.levelHigh);
        }
        w.U32(shuffle.description.levelsUsed);
    }
    w.U32(uint32_t(program.products.size()));
    for (uint32_t uid : program.products)
        w.U32(uid);
}

bool ReadProgram(const void* data, size_t length, Program& program, std::string& error)
{
    program = Program();
    if (!data || length < 8 || std::memcmp(data, kMagic, 4) != 0)
        return Fail(error, "not a linked binary");
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    Reader r(bytes + 4, length - 4);
    uint32_t version = 0, count = 0;
    if (!r.U32(version) || version != kProgramVersion)
        return Fail(error, "unknown linked binary version");

    // Inputs: unique UIDs, known value types.
    std::set<uint32_t> inputUIDs;
    if (!r.Count(count, 28))
        return Fail(error, "truncated inputs");
    program.inputs.resize(count);
    for (ProgramInput& input : program.inputs)
    {
        uint32_t constant = 0;
        if (!r.U32(input.uid) || !r.String(input.name) || !r.I32(input.valueType) || !r.F32(input.value[0]) ||
            !r.F32(input.value[1]) || !r.F32(input.value[2]) || !r.F32(input.value[3]) || !r.U32(constant))
            return Fail(error, "truncated input");
        if (input.uid == 0 || !inputUIDs.insert(input.uid).second)
            return Fail(error, "input UID 0 or repeated");
        if (input.valueType != kImage && ComponentCount(input.valueType) == 0)
            return Fail(error, "unknown input value type");
        if (constant > 1 || (constant && input.valueType == kImage))
            return Fail(error, "bad constant flag");
        input.constant = constant != 0;
    }
    auto inputOfType = [&](uint32_t uid, auto accept) {
        for (const ProgramInput& input : program.inputs)
            if (input.uid == uid)
                return accept(input.valueType);
        return false;
    };
    auto isColour = [](int32_t t) { return t >= kFloat1 && t <= kFloat4; };

    // Sources: each operand names an input of the kind its fill needs.
    std::set<uint32_t> outputUIDs, sourceUIDs;
    if (!r.Count(count, 80))
        return Fail(error, "truncated sources");
    program.sources.resize(count);
    for (AssemblyOutput& source : program.sources)
    {
        uint32_t vertical = 0;
        if (!r.U32(source.uid) || !r.String(source.name) || !r.I32(source.fill) || !r.Operand(source.a) ||
            !r.Operand(source.b) || !r.Operand(source.cells) || !r.U32(vertical) || !r.U32(source.sizeInputUID) ||
            !r.I32(source.log2Width) || !r.I32(source.log2Height))
            return Fail(error, "truncated source");
        source.vertical = vertical != 0;
        if (source.uid == 0 || !outputUIDs.insert(source.uid).second)
            return Fail(error, "output UID 0 or repeated");
        sourceUIDs.insert(source.uid);
        if (source.log2Width < 0 || source.log2Width > kMaxLog2Size || source.log2Height < 0 ||
            source.log2Height > kMaxLog2Size || vertical > 1)
            return Fail(error, "bad source size");
        if (source.sizeInputUID && !inputOfType(source.sizeInputUID, [](int32_t t) { return t == kInt2; }))
            return Fail(error, "bad size input");
        bool operandsOk = true;
        switch (source.fill)
        {
        case kFillColour:
            operandsOk = !source.a.inputUID || inputOfType(source.a.inputUID, isColour);
            break;
        case kFillGradient:
            operandsOk = (!source.a.inputUID || inputOfType(source.a.inputUID, isColour)) &&
                         (!source.b.inputUID || inputOfType(source.b.inputUID, isColour));
            break;
        case kFillChecker:
            operandsOk = (!source.a.inputUID || inputOfType(source.a.inputUID, isColour)) &&
                         (!source.b.inputUID || inputOfType(source.b.inputUID, isColour)) &&
                         (source.cells.inputUID ? inputOfType(source.cells.inputUID, [](int32_t t) { return t == kInt1; })
                                                : source.cells.literal[0] >= 1.0f &&
                                                      source.cells.literal[0] <= float(kMaxCheckerCells));
            break;
        case kFillImage:
            operandsOk = inputOfType(source.a.inputUID, [](int32_t t) { return t == kImage; });
            break;
        default:
            operandsOk = false;
        }
        if (!operandsOk)
            return Fail(error, "bad source operands");
    }

    // Shuffles: every channel reads a channel of a source.
    if (!r.Count(count, 80))
        return Fail(error, "truncated shuffles");
    program.shuffles.resize(count);
    for (ShuffledOutput& shuffle : program.shuffles)
    {
        if (!r.U32(shuffle.uid) || !r.I32(shuffle.format) || !r.I32(shuffle.mipCount))
            return Fail(error, "truncated shuffle");
        for (ptkChannelEntry& e : shuffle.description.channels)
            if (!r.U32(e.sourceOutputUID) || !r.I32(e.sourceChannel) || !r.F32(e.levelLow) || !r.F32(e.levelHigh))
                return Fail(error, "truncated shuffle");
        if (!r.U32(shuffle.description.levelsUsed))
            return Fail(error, "truncated shuffle");
        if (shuffle.uid == 0 || !outputUIDs.insert(shuffle.uid).second)
            return Fail(error, "output UID 0 or repeated");
        if ((shuffle.format != ptkFormatRGBA8 && shuffle.format != ptkFormatCompressed4) || shuffle.mipCount < 0 ||
            shuffle.mipCount > kMaxMipCount || shuffle.description.levelsUsed > 1)
            return Fail(error, "bad shuffle format");
        for (const ptkChannelEntry& e : shuffle.description.channels)
            if (!sourceUIDs.count(e.sourceOutputUID) || e.sourceChannel < 0 || e.sourceChannel > 3)
                return Fail(error, "bad shuffle channel");
    }

    if (!r.Count(count, 4))
        return Fail(error, "truncated products");
    program.products.resize(count);
    std::set<uint32_t> productUIDs;
    for (uint32_t& uid : program.products)
        if (!r.U32(uid) || !outputUIDs.count(uid) || !productUIDs.insert(uid).second)
            return Fail(error, "bad product");
    if (!r.AtEnd())
        return Fail(error, "bytes after the linked binary");
    return true;
}
} // namespace ptk

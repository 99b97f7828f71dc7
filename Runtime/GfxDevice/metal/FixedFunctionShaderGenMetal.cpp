#include "Runtime/GfxDevice/metal/FixedFunctionShaderGenMetal.h"
#include <cstdio>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/CombinerWord.h"
#include "Runtime/GfxDevice/metal/FixedFunctionKeyMetal.h"

const char* const kFixedFunctionVertexEntry = "ffpMtlVProgMain";
const char* const kFixedFunctionFragmentEntry = "ffpMtlFShaderMain";

namespace
{
const char* const kHeader = "#include <metal_stdlib>\n"
                            "using namespace metal;\n";

std::string Num(int i)
{
    return std::to_string(i);
}

bool IsCube(const FixedFunctionKeyMetal& key, int stage)
{
    return (key.cubeMask & (1u << stage)) != 0;
}

// The texture coordinates of the sampled stages, as members of a stage-in or stage-out struct.
void AppendTexcoords(std::string& s, const FixedFunctionKeyMetal& key, int* attribute)
{
    for (int i = 0; i < key.stageCount; ++i)
    {
        if (!StageSamplesTexture(key, i))
            continue;
        s += IsCube(key, i) ? "\tfloat3 texcoord" : "\tfloat2 texcoord";
        s += Num(i);
        if (attribute != nullptr)
            s += " [[attribute(" + Num((*attribute)++) + ")]]";
        s += ";\n";
    }
}

bool ReadsVertexColor(const FixedFunctionKeyMetal& key)
{
    const bool lighting = (key.flags & kFFLighting) != 0;
    const bool colorMaterial = (key.flags & (kFFColorMaterialAmbientDiffuse | kFFColorMaterialEmission)) != 0;
    return !lighting || colorMaterial;
}

void AppendVertexUniforms(std::string& s)
{
    s += "struct ffpMtlVProgUniform\n{\n";
    s += "\tfloat4x4 mvp;\n\tfloat4x4 mv;\n\tfloat4x4 normalMatrix;\n";
    for (int i = 0; i < 4; ++i)
        s += "\tfloat4 textureST" + Num(i) + ";\n";
    s += "\tfloat4 fogColor;\n\tfloat4 fogParams;\n\tfloat4 lightmodel_ambient;\n\tfloat4 ff_color;\n";
    s += "\tfloat4 mat_ambient;\n\tfloat4 mat_diffuse;\n\tfloat4 mat_specular;\n\tfloat4 mat_shininess;\n";
    s += "\tfloat4 mat_emission;\n";
    const char* const kLightFields[] = {"Diffuse", "Position", "SpotDirection", "Atten"};
    for (const char* field : kLightFields)
        for (int i = 0; i < 8; ++i)
            s += "\tfloat4 light" + Num(i) + field + ";\n";
    s += "};\n\n";
}

void AppendLightingFunctions(std::string& s, bool specular)
{
    s += "struct LightSourceParameters\n{\n\tfloat4 diffuse;\n\tfloat4 position;\n\tfloat4 atten;\n"
         "\tfloat3 spotDirection;\n};\n\n";
    s += "struct MaterialParameters\n{\n\tfloat4 diffuse;\n\tfloat4 specular;\n\tfloat shininess;\n};\n\n";
    s += "float3 direction(float4 from, float4 to)\n{\n\treturn to.xyz * from.w - from.xyz * to.w;\n}\n\n";
    s += "float3 computeLighting(LightSourceParameters light, MaterialParameters mat, float3 dirToLight, "
         "float3 eyeNormal)\n{\n";
    s += "\tfloat NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
    s += "\tfloat3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;\n";
    if (specular)
    {
        s += "\tif (NdotL > 0.0)\n\t{\n";
        s += "\t\tfloat3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));\n";
        s += "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n";
        s += "\t\tcolor += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;\n";
        s += "\t}\n";
    }
    s += "\treturn color;\n}\n\n";
    s += "float3 computeDirLight(LightSourceParameters light, MaterialParameters mat, float3 eyeNormal)\n{\n";
    s += "\treturn clamp(computeLighting(light, mat, light.position.xyz, eyeNormal), 0.0, 1.0);\n}\n\n";
    // Point and spot lights begin alike: the direction to the light and its distance attenuation.
    const char* const kPositionalLightStart =
        "(LightSourceParameters light, MaterialParameters mat, float4 eyePosition, float3 eyeNormal)\n{\n"
        "\tfloat3 dirToLight = direction(eyePosition, light.position);\n"
        "\tfloat distSqr = dot(dirToLight, dirToLight);\n"
        "\tfloat att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
        "\tdirToLight *= rsqrt(distSqr);\n";
    s += std::string("float3 computePointLight") + kPositionalLightStart;
    s += "\treturn clamp(att * computeLighting(light, mat, dirToLight, eyeNormal), 0.0, 1.0);\n}\n\n";
    s += std::string("float3 computeSpotLight") + kPositionalLightStart;
    s += "\tfloat rho = max(dot(dirToLight, light.spotDirection), 0.0);\n";
    s += "\tfloat spotAtt = clamp((rho - light.atten.x) * light.atten.y, 0.0, 1.0);\n";
    s += "\treturn clamp(spotAtt * att * computeLighting(light, mat, dirToLight, eyeNormal), 0.0, 1.0);\n}\n\n";
}

// One argument of a combiner line: 0 full colour, 1 colour, 2 alpha.
std::string Argument(int source, int operand, int stage, int part, bool forceAlpha)
{
    std::string s = "(";
    if (operand == 2 || operand == 3)
        s += "float4(1.0) - ";
    switch (source)
    {
    case 0: s += "prev"; break;
    case 1: s += "texture"; break;
    case 2: s += "mtl_u.textureEnvColor" + Num(stage); break;
    case 3: s += "mtl_i.v_color"; break;
    default: {
        char message[64];
        std::snprintf(message, sizeof(message), "Error: Unsupported combiner source %d\n", source);
        ErrorString(message);
        s += "float4(1.0)";
    }
    }
    s += ")";
    if (operand > 3)
        return s;
    const bool alphaOperand = forceAlpha || operand == 1 || operand == 3;
    if (part == 2)
        s += ".a";
    else if (part == 0)
        s += alphaOperand ? ".aaaa" : ".rgba";
    else
        s += alphaOperand ? ".aaa" : ".rgb";
    return s;
}

// "\t\tcolor" with the part, " = ", the expression, the scale and ";".
std::string CombinerLine(uint32_t word, int stage, int part)
{
    const CombinerWord c = DecodeCombinerWord(word);
    const char* const kTargets[] = {"", ".rgb", ".a"};
    const char* const kOnes[] = {"float4(1.0)", "float3(1.0)", "float(1.0)"};
    auto arg = [&](int i, bool alpha = false) { return Argument(c.sources[i], c.operands[i], stage, part, alpha); };
    std::string expression;
    switch (c.operation)
    {
    case 0: expression = arg(0); break;
    case 1: expression = arg(0) + " * " + arg(1); break;
    case 2: expression = "(" + arg(0) + " + " + arg(1) + ")"; break;
    case 4: expression = "(" + arg(0) + " - " + arg(1) + ")"; break;
    case 5: expression = "mix(" + arg(1) + ", " + arg(0) + ", " + arg(2, true) + ")"; break;
    case 8: expression = "(" + arg(0) + " * " + arg(2) + " + " + arg(1) + ")"; break;
    default: {
        char message[64];
        std::snprintf(message, sizeof(message), "Error: Unknown combiner operation %d\n", c.operation);
        ErrorString(message);
        expression = kOnes[part];
    }
    }
    std::string line = std::string("\t\tcolor") + kTargets[part] + " = " + expression;
    if (c.scale != 1)
        line += " * float(" + Num(c.scale) + ".0)";
    return line + ";\n";
}

std::string VertexProgram(const FixedFunctionKeyMetal& key)
{
    const bool lighting = (key.flags & kFFLighting) != 0;
    const bool hasNormal = (key.flags & kFFHasNormal) != 0;
    const bool colorFromUniform = (key.flags & kFFColorFromUniform) != 0;
    const bool readsColor = ReadsVertexColor(key);
    const bool fog = key.fogMode != 0;
    const bool lightLoop = lighting && key.lightCount > 0 && hasNormal;
    const bool eyePosition = lightLoop && (key.flags & kFFAllLightsDirectional) == 0;

    std::string s;
    s += "struct ffpMtlVProgInput\n{\n";
    int attribute = 0;
    s += "\tfloat4\tpos [[attribute(" + Num(attribute++) + ")]];\n";
    if (readsColor && !colorFromUniform)
        s += "\tfloat4 color [[attribute(" + Num(attribute++) + ")]];\n";
    if (hasNormal)
        s += "\tfloat3 normal [[attribute(" + Num(attribute++) + ")]];\n";
    AppendTexcoords(s, key, &attribute);
    s += "};\n\n";

    s += "struct ffpMtlVProgOutput\n{\n";
    s += "\tfloat4\tscreen_pos [[position]];\n";
    s += "\tfloat4\tv_color;\n";
    AppendTexcoords(s, key, nullptr);
    if (fog)
        s += "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    s += "\tfloat\tpoint_sz [[point_size]];\n";
    s += "};\n\n";

    if (lighting)
        AppendLightingFunctions(s, (key.flags & kFFSpecular) != 0);
    AppendVertexUniforms(s);

    s += "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant "
         "ffpMtlVProgUniform& mtl_u [[buffer(0)]])\n{\n";
    s += "\tffpMtlVProgOutput mtl_o;\n";
    s += "\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n";
    s += "\tmtl_o.point_sz = 1.0;\n";
    for (int i = 0; i < key.stageCount; ++i)
    {
        if (!StageSamplesTexture(key, i))
            continue;
        if (IsCube(key, i))
            s += "\tmtl_o.texcoord" + Num(i) + " = mtl_i.texcoord" + Num(i) + ";\n";
        else
            s += "\tmtl_o.texcoord" + Num(i) + " = mtl_i.texcoord" + Num(i) + " * mtl_u.textureST" + Num(i) +
                 ".xy + mtl_u.textureST" + Num(i) + ".zw;\n";
    }
    if (readsColor)
        s += std::string("\tfloat4 vertexColor = ") + (colorFromUniform ? "mtl_u.ff_color" : "mtl_i.color") + ";\n";

    if (lighting)
    {
        const bool ambientDiffuse = (key.flags & kFFColorMaterialAmbientDiffuse) != 0;
        const bool emission = (key.flags & kFFColorMaterialEmission) != 0;
        const std::string diffuse = ambientDiffuse ? "vertexColor" : "mtl_u.mat_diffuse";
        s += std::string("\tfloat3 color = (") + (emission ? "vertexColor" : "mtl_u.mat_emission") + ").rgb + (" +
             (ambientDiffuse ? "vertexColor" : "mtl_u.mat_ambient") + ").rgb * mtl_u.lightmodel_ambient.rgb;\n";
        if (lightLoop)
        {
            s += "\tMaterialParameters mat;\n";
            s += "\tmat.diffuse = " + diffuse + ";\n";
            s += "\tmat.specular = mtl_u.mat_specular;\n";
            s += "\tmat.shininess = mtl_u.mat_shininess.x;\n";
            s += "\tfloat3 eyeNormal = normalize((mtl_u.normalMatrix * float4(mtl_i.normal, 0.0)).xyz);\n";
            if (eyePosition)
                s += "\tfloat4 eyePosition = mtl_u.mv * mtl_i.pos;\n";
            for (int i = 0; i < key.lightCount; ++i)
            {
                const std::string light = "light" + Num(i);
                s += "\tLightSourceParameters " + light + ";\n";
                s += "\t" + light + ".diffuse = mtl_u." + light + "Diffuse;\n";
                s += "\t" + light + ".position = mtl_u." + light + "Position;\n";
                s += "\t" + light + ".atten = mtl_u." + light + "Atten;\n";
                s += "\t" + light + ".spotDirection = mtl_u." + light + "SpotDirection.xyz;\n";
                const int type = int((key.lightTypes >> (4 * i)) & 0xF);
                if (type == 0)
                    s += "\tcolor += computeSpotLight(" + light + ", mat, eyePosition, eyeNormal);\n";
                else if (type == 1)
                    s += "\tcolor += computeDirLight(" + light + ", mat, eyeNormal);\n";
                else
                    s += "\tcolor += computePointLight(" + light + ", mat, eyePosition, eyeNormal);\n";
            }
        }
        s += "\tfloat alpha = " + diffuse + ".a;\n";
        s += "\tmtl_o.v_color = float4(color, alpha);\n";
    }
    else
    {
        s += "\tmtl_o.v_color = vertexColor;\n";
    }

    if (fog)
    {
        s += "\tfloat z = mtl_o.screen_pos.z;\n";
        if (key.fogMode == 1)
            s += "\tmtl_o.fogVar = float4(clamp(mtl_u.fogParams.z * z + mtl_u.fogParams.w, 0.0, 1.0));\n";
        else if (key.fogMode == 2)
            s += "\tmtl_o.fogVar = float4(clamp(exp2(-mtl_u.fogParams.y * z), 0.0, 1.0));\n";
        else
            s += "\tfloat fogZ = mtl_u.fogParams.x * z;\n"
                 "\tmtl_o.fogVar = float4(clamp(exp2(-(fogZ * fogZ)), 0.0, 1.0));\n";
        s += "\tmtl_o.fogVar.a = 1.0;\n";
        s += "\tmtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0) - mtl_o.fogVar);\n";
    }
    s += "\treturn mtl_o;\n}\n";
    return s;
}

std::string FragmentProgram(const FixedFunctionKeyMetal& key)
{
    const bool fog = key.fogMode != 0;
    std::string s;
    s += "struct ffpMtlFShaderInput\n{\n";
    s += "\tfloat4\tv_color;\n";
    AppendTexcoords(s, key, nullptr);
    if (fog)
        s += "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    s += "};\n\n";
    s += "struct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n\n";
    s += "struct ffpMtlFShaderUniform\n{\n";
    for (int i = 0; i < 4; ++i)
        s += "\tfloat4 textureEnvColor" + Num(i) + ";\n";
    s += "\tfloat4 alphaTestReference;\n};\n\n";

    s += "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n";
    s += "\tffpMtlFShaderInput mtl_i [[stage_in]],\n";
    for (int i = 0; i < key.stageCount; ++i)
    {
        s += std::string("\t") + (IsCube(key, i) ? "texturecube<float>" : "texture2d<float>") + " tex" + Num(i) +
             " [[texture(" + Num(i) + ")]],\n";
        s += "\tsampler smp" + Num(i) + " [[sampler(" + Num(i) + ")]],\n";
    }
    s += "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]])\n{\n";
    s += "\tffpMtlFShaderOutput mtl_o;\n";
    s += "\tfloat4 color = mtl_i.v_color;\n";
    for (int i = 0; i < key.stageCount; ++i)
    {
        s += "\t{\n\t\t/* Combiner " + Num(i) + " */\n";
        if (StageSamplesTexture(key, i))
            s += "\t\tfloat4 texture = tex" + Num(i) + ".sample(smp" + Num(i) + ", mtl_i.texcoord" + Num(i) + ");\n";
        s += i == 0 ? "\t\tfloat4 prev = mtl_i.v_color;\n" : "\t\tfloat4 prev = color;\n";
        if (key.colorCombiners[i] == key.alphaCombiners[i])
            s += CombinerLine(key.colorCombiners[i], i, 0);
        else
        {
            s += CombinerLine(key.colorCombiners[i], i, 1);
            s += CombinerLine(key.alphaCombiners[i], i, 2);
        }
        s += "\t}\n";
    }
    if (fog)
        s += "\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n";
    // The test fails, and the fragment is discarded, on the opposite comparison.
    static const char* const kFailing[] = {nullptr, nullptr, " >= ", " != ", " > ", " <= ", " == ", " < "};
    if (key.alphaTest == 1)
        s += "\tdiscard_fragment();\n";
    else if (key.alphaTest >= 2 && key.alphaTest <= 7)
        s += std::string("\tif (color.a") + kFailing[key.alphaTest] + "mtl_u.alphaTestReference.a)\n"
             "\t\tdiscard_fragment();\n";
    s += "\tmtl_o.fragData0 = color;\n";
    s += "\treturn mtl_o;\n}\n";
    return s;
}
} // namespace

std::string GenerateFixedFunctionVertexSource(const FixedFunctionKeyMetal& key)
{
    return kHeader + VertexProgram(key);
}

std::string GenerateFixedFunctionFragmentSource(const FixedFunctionKeyMetal& key)
{
    return kHeader + FragmentProgram(key);
}

std::string GenerateFixedFunctionSource(const FixedFunctionKeyMetal& key)
{
    return std::string(kHeader) + "\n\n/* Vertex Program */\n\n" + VertexProgram(key) +
           "\n\n/* Fragment Shader */\n\n" + FragmentProgram(key);
}

/*
 * Turns the effect's parameters into a shader program and its uniforms, then draws one full-frame
 * quad that writes the displaced picture. The parameters are read into members first and the
 * drawing uses only those, so a draw without a fresh read repeats the previous settings. For a
 * pattern, the choice between tabled and hashed cells comes before the program is picked, because
 * it decides both the shader source and the uniforms to set. The program is kept between renders
 * and rebuilt only when its description changes.
 */
#include "effects/filters/displacementmap/DisplacementMapRender.hpp"

#include "effects/filters/displacementmap/DisplacementMapShaders.hpp"
#include "framework/math/Angles.hpp"
#include "framework/params/ParamReaders.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>

using namespace gl;

namespace Orvyn::DisplacementMap {

namespace {

// A pair of percentages into a vector; each keeps its value when it cannot
// be read.
void readPercentPair(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex x, PF_ParamIndex y, Vector2d &pair)
{
    readPercentParam(in_data, out_data, x, pair.x);
    readPercentParam(in_data, out_data, y, pair.y);
}

// The shader uses these switches as weights in mix(), so they go up as floats: 0 keeps the first
// operand, 1 takes the second.
float flag(bool on)
{
    return on ? 1.0f : 0.0f;
}

// The `chromaticAberration` uniform: how much less and more of the map red
// and blue move by than green.
float aberrationShift(double chromaticAberration)
{
    // At 0.5 the shift is 0.05: where green moves by a map value of 0.6, red moves by 0.55 and
    // blue by 0.65. A negative setting swaps the two.
    return static_cast<float>(chromaticAberration * 0.1);
}

} // namespace

void DisplacementMapRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    draw(frame.target, frame.inputTexture, frame.multiplier16bit(), frame.size(), LastPass::HostOutputWhereAllowed);
}

void DisplacementMapRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    // Choices count from zero, and only 1 selects the layer. A failed read skips the assignment,
    // so the previous type stays; the channel and edge type below work the same way.
    if (int choice = 0; readPopupParam(in_data, unused, kMapType, choice))
        mapType_ = choice == 1 ? MapType::Layer : MapType::Pattern;
    if (mapType_ == MapType::Layer) {
        // Read only with texel fetches (sampleStraight): 8-bit storage
        // gives the float upload's values. A layer that cannot be read
        // leaves no texture: the map is then transparent (0), never the
        // last render's.
        Vector2d size;
        float multiplier = 1.0f;
        // The size is not needed afterwards: generateMap samples at pixelUv, 0 to 1 over the
        // frame, which stretches a map of whatever size.
        if (!readLayerParam(in_data, unused, kMapLayer, mapTexture_, UploadFormat::Exact, size, multiplier))
            mapTexture_ = KeptTexture();
        if (int channel = 0; readPopupParam(in_data, unused, kMapChannel, channel))
            mapChannel_ = std::clamp(channel, 0, 4);
    } else {
        mapTexture_ = KeptTexture(); // the pattern reads no layer
        PatternParams &p = pattern_;
        readIntParam(in_data, unused, kColumns, p.columns);
        readIntParam(in_data, unused, kRows, p.rows);
        readPercentPair(in_data, unused, kPatternOffsetX, kPatternOffsetY, p.offset);
        readAngleParam(in_data, unused, kPatternRotation, p.rotation);
        readPercentParam(in_data, unused, kBlur, p.blur);
        readPercentPair(in_data, unused, kPositionRandomX, kPositionRandomY, p.random);
        readIntParam(in_data, unused, kPositionSeed, p.positionSeed);
        readIntParam(in_data, unused, kColorSeed, p.colorSeed);
    }
    DisplaceParams &d = displace_;
    readSliderParam(in_data, unused, kGamma, d.gamma);
    readCheckboxParam(in_data, unused, kInvertMap, d.invertMap);
    readCheckboxParam(in_data, unused, kShowMap, d.showMap);
    readCheckboxParam(in_data, unused, kReflect, d.reflect);
    readPercentPair(in_data, unused, kCenterX, kCenterY, d.center);
    readPercentPair(in_data, unused, kTranslateX, kTranslateY, d.offset);
    readPercentPair(in_data, unused, kScaleX, kScaleY, d.scale);
    readAngleParam(in_data, unused, kRotation, d.rotation);
    readPercentParam(in_data, unused, kAlpha, d.alpha);
    if (int edge = 0; readPopupParam(in_data, unused, kEdgeType, edge))
        d.edgeType = std::clamp(edge, 0, 3);
    readPercentParam(in_data, unused, kChromaticAberration, d.chromaticAberration);
}

void DisplacementMapRender::useProgramFor(const MapProgram &wanted)
{
    // Equal descriptions are not enough: before the first build program_ holds its defaults
    // although no program exists.
    if (quad_.program && wanted == program_)
        return;
    quad_.program = makeFullFrameQuadProgram(displacementFragmentSource(wanted));
    program_ = wanted;
}

void DisplacementMapRender::draw(OpenglRenderTarget &target, GLuint inputTexture, float multiplier16bit,
                                 const Vector2d &viewSize, LastPass lastPass)
{
    // Tested on the same float the uniform receives, so an amount that rounds to zero also leaves
    // out the extra reads. The layer's near cells stay 0, so a change of jitter does not rebuild
    // its program.
    MapProgram wanted{MapSource::Layer, 0, aberrationShift(displace_.chromaticAberration) != 0.0f};
    CellRange cells;
    if (mapType_ == MapType::Pattern) {
        GLint maxTextureSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
        cells = cellsRead(pattern_, viewSize);
        if (!cellTablePays(cells, viewSize, maxTextureSize))
            cells = CellRange();
        wanted.source = cells.empty() ? MapSource::HashedPattern : MapSource::TabledPattern;
        // Without jitter, cell (-1, -1) comes no nearer than 1 along each axis; 1 + 1 is not below
        // 2, so bit 6 stays clear. At a jitter of 0.5 the sum is 0.25 + 0.25 and the bit is set.
        // Animated jitter therefore changes the program only when the set of cells changes.
        wanted.near = nearCells(pattern_.random);
        if (!cells.empty())
            cellTable_.draw(target, cells, pattern_);
    }
    useProgramFor(wanted);
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    if (mapType_ == MapType::Layer) {
        // Each sampler has its own unit: 0 for the input, 1 for the map layer, 2 for the cell
        // table.
        program.setTexture("mapTexture", mapTexture_.texture.name(), 1);
        program.setUniform1i("mapChannel", mapChannel_);
    } else {
        const PatternParams &p = pattern_;
        program.setUniform2f("columnsRows", static_cast<float>(p.columns), static_cast<float>(p.rows));
        program.setUniform1f("patternBlur", static_cast<float>(p.blur));
        program.setUniform1f("patternRotation", static_cast<float>(p.rotation * degreesToRadians));
        program.setUniform1f("colorRandomSeed", seedUniform(p.colorSeed));
        program.setUniform2f("patternOffset", p.offset);
        program.setUniform2f("patternRandom", p.random);
        program.setUniform1f("patternRandomSeed", seedUniform(p.positionSeed));
        if (!cells.empty()) {
            program.setTexture("cellTable", cellTable_.texture(), 2);
            // The shader subtracts this origin to find a texel: with a first column of -3, cell
            // column 2 is read at texel 5.
            program.setUniform2f("cellOrigin", static_cast<float>(cells.firstColumn),
                                 static_cast<float>(cells.firstRow));
        }
    }
    const DisplaceParams &d = displace_;
    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    program.setUniform2f("viewPort", viewSize);
    program.setUniform2f("displaceCenter", d.center);
    program.setUniform2f("displaceOffset", d.offset);
    program.setUniform2f("displaceScale", d.scale);
    program.setUniform1f("displaceRotation", static_cast<float>(d.rotation * degreesToRadians));
    program.setUniform1f("mapGamma", static_cast<float>(d.gamma));
    program.setUniform1f("chromaticAberration", aberrationShift(d.chromaticAberration));
    program.setUniform1f("displaceAlpha", static_cast<float>(d.alpha));
    program.setUniform1i("edgeType", d.edgeType);
    program.setUniform1f("showMap", flag(d.showMap));
    program.setUniform1f("invertMap", flag(d.invertMap));
    program.setUniform1f("reflect", flag(d.reflect));
    // Left until just before the draw: the answer tells layerOrHostPixel which form of pixel to
    // write, so it must match the output then bound.
    setHostOutput(program, beginLastPass(lastPass));
    quad_.draw();
    // Counting down leaves unit 0 active at the end, and clears the units whichever map was used.
    for (int unit : {2, 1, 0}) {
        glActiveTexture(static_cast<GLenum>(static_cast<unsigned>(GL_TEXTURE0) + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

} // namespace Orvyn::DisplacementMap

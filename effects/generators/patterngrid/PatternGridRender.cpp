#include "effects/generators/patterngrid/PatternGridRender.hpp"

#include "effects/common/LinearTransition.hpp"
#include "effects/common/SweepAngle.hpp"
#include "effects/generators/patterngrid/PatternGridParams.hpp"
#include "framework/math/Angles.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <string>

using namespace gl;

namespace Orvyn::PatternGrid {
namespace {

constexpr int kContentTypeCount = 11;
constexpr int kContentModeCount = 4;
constexpr int kMirrorModeCount = 4;
// The counts' valid range. The host does not hold a value to it, and a
// count drives the size of the vertex buffer.
constexpr double kMinCount = 2.0;
constexpr double kMaxCount = 80.0;
// The stand-in content size of the shapes: they are drawn in a unit square.
constexpr double kShapeContentSize = 100.0;

// A pop-up's 0-based choice kept inside its menu.
int menuChoice(int choice, int count)
{
    return std::clamp(choice, 0, count - 1);
}

// The share taken back at random and its seed.
void readRandomness(PF_InData &in_data, PF_ParamIndex randomIndex, PF_ParamIndex seedIndex, SeededChange &change)
{
    PF_OutData unused{};
    readPercentParam(in_data, unused, randomIndex, change.random);
    readIntParam(in_data, unused, seedIndex, change.seed);
}

// `name`, `name`Random and `name`RandomSeed.
void setSeededUniforms(OpenglShader &program, const std::string &name, double amount, const SeededChange &change)
{
    program.setUniform1f(name.c_str(), static_cast<float>(amount));
    program.setUniform1f((name + "Random").c_str(), static_cast<float>(change.random));
    program.setUniform1f((name + "RandomSeed").c_str(), static_cast<float>(change.seed));
}

} // namespace

PatternGridRender::~PatternGridRender()
{
    program_.reset();
    vertexArray_.release();
    vertexBuffer_.reset();
}

void PatternGridRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    draw(frame.size());
}

void PatternGridRender::setProgramKey(const GridProgramKey &key)
{
    if (key != settings_.key)
        program_.reset();
    settings_.key = key;
}

void PatternGridRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    GridSettings &s = settings_;
    s.divisor = static_cast<double>(downsampleDivisor(in_data));
    // Each reader writes only what it read; the program's key is read into
    // a copy, so that a change shows against what the program was made for.
    GridProgramKey key = s.key;

    if (readSliderParam(in_data, unused, kColumnCountParam, s.layout.columnCount))
        s.layout.columnCount = std::clamp(s.layout.columnCount, kMinCount, kMaxCount);
    if (readSliderParam(in_data, unused, kRowCountParam, s.layout.rowCount))
        s.layout.rowCount = std::clamp(s.layout.rowCount, kMinCount, kMaxCount);

    if (readPopupParam(in_data, unused, kContentTypeParam, key.contentType))
        key.contentType = menuChoice(key.contentType, kContentTypeCount);
    readColorParam(in_data, unused, kContentColorParam, s.contentColor);

    // Only "Custom Layer" shows the layer: the shapes draw without one, and
    // the layer (the effect's own input by default) is not uploaded for
    // them. It is read only with texel fetches (sampleStraight): 8-bit
    // storage gives the float upload's values. A layer that cannot be read
    // shows nothing, never the last render's.
    contentSize_ = Vector2d(0.0, 0.0);
    if (key.contentType == kCustomLayerContent) {
        float multiplier = 1.0f;
        if (!readLayerParam(in_data, unused, kContentLayerParam, contentTexture_, UploadFormat::Exact, contentSize_,
                            multiplier))
            contentTexture_ = KeptTexture();
    } else {
        contentTexture_ = KeptTexture();
        contentSize_ = Vector2d(kShapeContentSize, kShapeContentSize);
    }

    if (readPopupParam(in_data, unused, kContentModeParam, key.contentMode))
        key.contentMode = menuChoice(key.contentMode, kContentModeCount);
    readCheckboxParam(in_data, unused, kClipContentParam, s.clipContentBox);
    key.clipContent = key.contentMode == kSampleMapMode ? s.clipContentBox : true;
    int affectMode = key.affectMode;
    if (readPopupParam(in_data, unused, kAffectModeParam, affectMode))
        key.affectMode = affectMode == 0 ? 0 : 1;
    setProgramKey(key);

    double angle = s.affectAngle;
    if (readAngleParam(in_data, unused, kAffectAngleParam, angle))
        s.affectAngle = reduceDegrees(angle);
    readPercentParam(in_data, unused, kAffectRangeParam, s.affectRange);
    double feather = 0.0;
    if (readSliderParam(in_data, unused, kAffectFeatherParam, feather))
        s.affectFeather = std::max(0.0, feather);
    readIntParam(in_data, unused, kAffectRandomSeedParam, s.affectRandomSeed);

    readSliderParam(in_data, unused, kOffsetXParam, s.offset.x);
    readSliderParam(in_data, unused, kOffsetYParam, s.offset.y);
    readPercentParam(in_data, unused, kOffsetRandomParam, s.offsetRandom);
    readCheckboxParam(in_data, unused, kRandomDirectionParam, s.randomDirection);
    readIntParam(in_data, unused, kOffsetRandomSeedParam, s.offsetRandomSeed);

    readAngleParam(in_data, unused, kRotationParam, s.rotation.amount);
    readRandomness(in_data, kRotationRandomParam, kRotationRandomSeedParam, s.rotation);
    readPercentParam(in_data, unused, kScaleParam, s.scale.amount);
    readRandomness(in_data, kScaleRandomParam, kScaleRandomSeedParam, s.scale);
    readPercentParam(in_data, unused, kOpacityParam, s.opacity.amount);
    readRandomness(in_data, kOpacityRandomParam, kOpacityRandomSeedParam, s.opacity);

    int choice = s.mirrorMode;
    if (readPopupParam(in_data, unused, kMirrorParam, choice))
        s.mirrorMode = menuChoice(choice, kMirrorModeCount);
    choice = s.layout.offsetMode == GridOffsetMode::ByRow ? 0 : 1;
    if (readPopupParam(in_data, unused, kGridOffsetModeParam, choice))
        s.layout.offsetMode = choice == 1 ? GridOffsetMode::ByColumn : GridOffsetMode::ByRow;
    readSliderParam(in_data, unused, kGridOffsetParam, s.layout.gridOffset);
    choice = s.layout.rightOnTop ? 1 : 0;
    if (readPopupParam(in_data, unused, kXOverlapModeParam, choice))
        s.layout.rightOnTop = choice == 1;
    choice = s.layout.bottomOnTop ? 1 : 0;
    if (readPopupParam(in_data, unused, kYOverlapModeParam, choice))
        s.layout.bottomOnTop = choice == 1;
    readSliderParam(in_data, unused, kGridSpaceXParam, s.layout.gridSpace.x);
    readSliderParam(in_data, unused, kGridSpaceYParam, s.layout.gridSpace.y);
}

void PatternGridRender::uploadCells(const std::vector<GridCell> &cells, const Vector2d &cellSize)
{
    cellVertices(cells, cellSize, vertices_);
    vertexArray_.bind();
    if (!vertexBuffer_)
        vertexBuffer_ = GlBuffer::create();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_DYNAMIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
    program_->setAttributePointer2(kPositionLocation, 0, stride);
    program_->setAttributePointer2(kGridLocation, 2 * sizeof(float), stride);
    program_->setAttributePointer2(kOriginLocation, 4 * sizeof(float), stride);
}

void PatternGridRender::setUniforms(OpenglShader &program, const Vector2d &fullSize)
{
    const GridSettings &s = settings_;
    const auto f = [](double value) { return static_cast<float>(value); };
    const Vector2d cellCounts(s.layout.columnCount, s.layout.rowCount);
    program.setTexture("videoTexture", contentTexture_.texture.name(), 0);
    program.setUniform1f("downsample", f(s.divisor));
    program.setUniform2f("viewPort", fullSize);
    program.setUniform4f("contentColor", s.contentColor);
    program.setUniform2f("contentSize", contentSize_);
    // One full-size pixel in the content's units: the layer's for "Sample
    // Map", else the cell's. A preview's edges stand for as many of them as
    // a render pixel covers.
    const double edge = s.key.contentMode == kSampleMapMode
                            ? 1.0 / std::min(fullSize.x, fullSize.y)
                            : 1.0 / std::min(fullSize.x / cellCounts.x, fullSize.y / cellCounts.y);
    program.setUniform1f("edgeSize", f(edge));
    program.setUniform2f("shapeSize", Vector2d(fullSize.x / cellCounts.x, fullSize.y / cellCounts.y));
    program.setUniform2f("gridSpace", s.layout.gridSpace);
    program.setUniform2f("mirror", f(s.mirrorMode % 2), s.mirrorMode >= 2 ? 1.0f : 0.0f);
    setLinearTransitionUniforms(program, {s.affectAngle, s.affectRange, s.affectFeather}, f(fullSize.x),
                                f(fullSize.y));
    program.setUniform1f("affectRandomSeed", f(s.affectRandomSeed));
    program.setUniform2f("offsetTrans", s.offset);
    program.setUniform1f("offsetRandom", f(s.offsetRandom));
    program.setUniform1f("offsetDirection", s.randomDirection ? -1.0f : 1.0f);
    program.setUniform1f("offsetRandomSeed", f(s.offsetRandomSeed));
    setSeededUniforms(program, "opacity", s.opacity.amount, s.opacity);
    setSeededUniforms(program, "scale", s.scale.amount, s.scale);
    setSeededUniforms(program, "rotation", s.rotation.amount * degreesToRadians, s.rotation);
}

void PatternGridRender::draw(const Vector2d &viewSize)
{
    const GridSettings &s = settings_;
    if (viewSize.x <= 0.0 || viewSize.y <= 0.0)
        return;
    // "Custom Layer" without a layer (or one without pixels) has nothing to
    // show: the layer stays transparent.
    if (contentSize_.x < 1.0 || contentSize_.y < 1.0)
        return;
    // The grid is laid out and shaded in full-size pixels (the layer as
    // handed over, times the divisor), each render pixel at the full-size
    // point at its centre. So a preview's cells lie where the full
    // render's do, only smaller, and the sweep and the random pick choose
    // the same cells.
    const Vector2d fullSize = viewSize * s.divisor;
    GridLayout layout = s.layout;
    layout.viewSize = fullSize;
    const std::vector<GridCell> cells = buildGrid(layout);
    if (cells.empty())
        return;
    if (!program_)
        program_ = makeGridProgram(s.key);
    program_->use();
    if (program_->program() == 0)
        return; // the build failed and said why; the layer stays transparent

    const Vector2d cellSize(fullSize.x / roundedCount(layout.columnCount),
                            fullSize.y / roundedCount(layout.rowCount));
    uploadCells(cells, cellSize);
    // Cells are premultiplied and cover each other in drawing order.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    setUniforms(*program_, fullSize);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(cells.size() * kVerticesPerCell));

    program_->disableAttribute(kPositionLocation);
    program_->disableAttribute(kGridLocation);
    program_->disableAttribute(kOriginLocation);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::PatternGrid

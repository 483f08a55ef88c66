// QX Tile Mosaic's renderer: one full-frame pass that redraws the input as
// flat-coloured square or triangular tiles, each the colour of the input
// at its colour point (a square's centre).
//
// Tiles may grow at random ("Size Random", up to 2^"Size Level" times the
// normal tile in each direction), vanish at random ("Dissolve"), and
// vanish in a sweep ("Transition Progress"): linearly from a layer corner
// along "Direction", or radially into or out of the layer centre, with an
// optional feather band of random delays ("Feather"). What is left behind
// shows the input, or nothing with "Use Alpha".
//
// "Size" and "Feather" arrive in full-resolution pixels. A preview (the
// horizontal downsample divisor above 1) lays the tiles out at full size,
// each of its pixels showing the full-size pixel in the middle of those it
// covers: it is the full render made smaller, with the same tiles taken at
// random.
#pragma once

#include "effects/common/EffectQuad2D.hpp"
#include "effects/generators/tilemosaic/MosaicProgram.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "hostapi/hostapi.h"

#include <glbinding/gl/types.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Orvyn::TileMosaic {

// What one frame draws with; lengths in full-size pixels.
struct MosaicSettings {
    MosaicProgramKey key;
    float divisor = 1.0f;    // the preview's downsample divisor
    float blockSize = 50.0f; // tile height, a whole number of at least one render pixel (the divisor)
    float ratio = 1.0f;      // tile width / height
    int sizeLevel = 3;
    float sizeRandom = 0.0f; // 0 to 1
    int sizeRandomSeed = 0;
    float dissolve = 0.0f; // 0 to 1
    int dissolveRandomSeed = 0;
    float transitionProgress = 0.0f; // 0 to 1
    float direction = 0.0f;          // degrees, as the host gives them
    float feather = 0.0f;            // at least 0
    bool useAlpha = true;            // a transparent background
};

class MosaicRender {
public:
    MosaicRender() = default;
    ~MosaicRender();

    MosaicRender(const MosaicRender &) = delete;
    MosaicRender &operator=(const MosaicRender &) = delete;

    // One frame: the parameters, then the pass. A parameter the host does
    // not hand out keeps its last value, and the frame is drawn all the
    // same.
    void render(const RenderFrame &frame);

    // Reads the parameters at in_data's current time, by index. After the
    // first failed checkout or check-in nothing more is read; that error is
    // the result.
    PF_Err readParams(PF_InData &in_data);

    // Draws into the bound framebuffer: `inputTexture` as uploaded (host
    // channel order), of width x height pixels.
    void draw(int width, int height, gl::GLuint inputTexture, float multiplier16bit);

    const MosaicSettings &settings() const { return settings_; }
    // The program choice of the next draw, as readParams would make it.
    void setKey(const MosaicProgramKey &key) { settings_.key = key; }
    // The programs built so far, one per key, in the order first drawn.
    std::size_t cachedProgramCount() const { return programs_.size(); }

private:
    // The program for the current key, added to the cache on first use.
    OpenglShader &program();
    void setUniforms(OpenglShader &program, int width, int height, gl::GLuint inputTexture,
                     float multiplier16bit) const;

    // Declared first, so that it goes last: the quad's objects are released
    // before the programs.
    std::vector<std::pair<MosaicProgramKey, std::unique_ptr<OpenglShader>>> programs_;
    EffectQuad2D quad_;
    MosaicSettings settings_;
};

} // namespace Orvyn::TileMosaic

// The fragment programs of QX Tile Mosaic. Three choices change the
// program's text: the tile shape, the transition type and whether the
// transition is feathered; everything else is a uniform. Each combination
// is assembled and compiled once, the first time a frame asks for it.
#pragma once

#include "framework/gl/OpenglShader.hpp"

#include <memory>
#include <string>

namespace Orvyn::TileMosaic {

struct MosaicProgramKey {
    int shapeType = 0;      // 0-based "Shape Type": 0 square, 1 triangle
    int transitionType = 1; // 1-based "Transition Type": 1 linear, 2 radial in, 3 radial out
    bool feathered = false; // the feather band is at least one render pixel wide
    friend bool operator==(const MosaicProgramKey &, const MosaicProgramKey &) = default;
};

// The fragment source for `key`. A shape other than the two draws
// triangles; a transition type other than the three draws no sweep.
std::string mosaicFragmentSource(const MosaicProgramKey &key);

// A new program for `key` over the 2-D effect quad (`position`, `input_uv`);
// not built until its first use.
std::unique_ptr<OpenglShader> buildMosaicProgram(const MosaicProgramKey &key);

} // namespace Orvyn::TileMosaic

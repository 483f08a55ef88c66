// The Pattern Grid program: each cell quad shows its content (a shape in a
// flat colour, a heart, or the content layer), placed in the cell by the
// content mode and moved, turned, scaled and faded as far as the affect
// sweep or pick has reached the cell.
//
// The fragment text is a fixed part and four chosen pieces, so that a
// program holds only the paths its parameters take.
#pragma once

#include <memory>
#include <string>

namespace Orvyn {
class OpenglShader;
}

namespace Orvyn::PatternGrid {

// What picks the program's text, 0-based as the renderer keeps its menus.
struct GridProgramKey {
    int contentType = 0; // 0 "Circle" .. 10 "Custom Layer"
    int contentMode = 0; // 0 "Fit Small", 1 "Fit Big", 2 "Stretch", 3 "Sample Map"
    bool clipContent = true;
    int affectMode = 0; // 0 "Linear", any other value "Random"

    bool operator==(const GridProgramKey &) const = default;
};

inline constexpr int kCustomLayerContent = 10;
inline constexpr int kSampleMapMode = 3;

// Vertex attribute locations and the vertex layout: position, (column, row)
// and the cell's corner, two floats each.
inline constexpr unsigned kPositionLocation = 0;
inline constexpr unsigned kGridLocation = 1;
inline constexpr unsigned kOriginLocation = 2;

std::string gridVertexSource();
std::string gridFragmentSource(const GridProgramKey &key);

// The program for `key`, with its attributes bound; built on first use.
std::unique_ptr<OpenglShader> makeGridProgram(const GridProgramKey &key);

} // namespace Orvyn::PatternGrid

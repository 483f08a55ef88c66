// The fragment programs of "QX Look Up Image", one per table layout and one
// that passes the input through when there is no table.
//
// A table is a square image of tiles, tilesPerRow x tilesPerRow of them,
// one per blue level (tile n at column n mod tilesPerRow, row n div
// tilesPerRow, counted from the image's first row); inside a tile red runs
// along the row and green down the column. A colour reads the two tiles on
// either side of its blue level at its red and green position and blends
// them by the fraction of blue between.
#pragma once

#include <string>

namespace Orvyn::GaussianBlur {

// The layouts the "Look Up Type" pop-up selects, by its one-based value:
// 8x8 tiles of 64 x 64 pixels (a 512 x 512 image, 64 blue levels) and 4x4
// tiles of 16 x 16 (64 x 64, 16 levels). Any other value, and no table
// layer at all, passes the input through.
enum class LookUpTable { None = 0, Tiles8x8 = 1, Tiles4x4 = 2 };

// The table a pop-up value and the presence of a table layer select.
LookUpTable lookUpTableFor(int lookUpType, bool layerPresent);

// The program's fragment source: `videoTexture` on unit 0, `lookUpTexture`
// on unit 1 (not used by None), uniforms `multiplier16bit`, `intensity`
// (0..1) and `previewDivisor` (the preview's, 1 at full size; neither used
// by None); premultiplied `colourOut`.
std::string lookUpFragmentSource(LookUpTable table);

} // namespace Orvyn::GaussianBlur

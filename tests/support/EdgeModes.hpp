// What effects with an "Edge Type" pop-up (Normal, Repeat, Mirror, Clamp)
// read beyond the layer's edges, for tests that move a layer by whole
// pixels.
#pragma once

namespace Orvyn::Testing {

// The pop-up's choices, counted from 1 as the host does.
enum EdgeType { EdgeNormal = 1, EdgeRepeat = 2, EdgeMirror = 3, EdgeClamp = 4 };

// The pixel column (or row) a read at `at` lands on in a layer `size`
// pixels across; -1 when nothing shows there (Normal). Mirror repeats the
// edge pixel: -1 reads 0.
inline int edgeSource(int at, int size, EdgeType edge)
{
    if (at >= 0 && at < size)
        return at;
    switch (edge) {
    case EdgeRepeat:
        return ((at % size) + size) % size;
    case EdgeMirror: {
        const int period = 2 * size;
        const int m = ((at % period) + period) % period;
        return m < size ? m : period - 1 - m;
    }
    case EdgeClamp:
        return at < 0 ? 0 : size - 1;
    default:
        return -1;
    }
}

} // namespace Orvyn::Testing

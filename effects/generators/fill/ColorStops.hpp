// A gradient's colour stops, sorted by position. Stops arrive in parameter
// order; two at exactly the same position are one stop, coloured by the
// one that came last.
#pragma once

#include "framework/math/Color4.hpp"

#include <cstddef>
#include <map>
#include <vector>

namespace Orvyn::Fill {

class ColorStops {
public:
    void clear();
    // `position` runs from 0 to 1 along the gradient.
    void add(float position, const Color4 &colour);

    std::size_t size() const { return byPosition_.size(); }
    bool empty() const { return byPosition_.empty(); }

    // In ascending position order: each stop's position, and its colour as
    // four floats (red, green, blue, alpha), as the program's arrays take
    // them.
    std::vector<float> positions() const;
    std::vector<float> colours() const;

private:
    std::map<float, std::size_t> byPosition_; // position -> index into colours_
    std::vector<Color4> colours_;             // in the order positions first came
};

} // namespace Orvyn::Fill

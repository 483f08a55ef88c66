/*
 * Keeps gradient stops as a sorted map from position to an index into a colour array. Both exports
 * walk that map, so their entries pair up; the containers are filled and cleared together because
 * each index must name an existing colour.
 */
#include "effects/generators/fill/ColorStops.hpp"

namespace Orvyn::Fill {

void ColorStops::clear()
{
    byPosition_.clear();
    colours_.clear();
}

void ColorStops::add(float position, const Color4 &colour)
{
    // The index offered is where push_back would land. Red at 0.5, then blue at 0.5, leaves one
    // blue stop.
    const auto [entry, inserted] = byPosition_.try_emplace(position, colours_.size());
    if (inserted)
        colours_.push_back(colour);
    else
        colours_[entry->second] = colour;
}

std::vector<float> ColorStops::positions() const
{
    std::vector<float> out;
    out.reserve(byPosition_.size());
    for (const auto &[position, index] : byPosition_)
        out.push_back(position);
    return out;
}

std::vector<float> ColorStops::colours() const
{
    std::vector<float> out;
    out.reserve(4 * byPosition_.size());
    for (const auto &[position, index] : byPosition_) {
        const Color4 &c = colours_[index];
        out.insert(out.end(), {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                               static_cast<float>(c.a)});
    }
    return out;
}

} // namespace Orvyn::Fill

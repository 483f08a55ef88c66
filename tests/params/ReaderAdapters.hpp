// The nine readers behind one interface, for tables over readers and
// parameter types: each reading starts from an output no reader would
// produce, so a reader that leaves it alone shows.
#pragma once

#include "hostapi/hostapi.h"

#include <string>
#include <vector>

namespace Orvyn::ParamsTesting {

enum class Reader { Angle, Color, Slider, Int, Percent, Popup, Point, Checkbox, Layer };

inline constexpr Reader kAllReaders[] = {Reader::Angle,  Reader::Color, Reader::Slider,
                                         Reader::Int,    Reader::Percent, Reader::Popup,
                                         Reader::Point,  Reader::Checkbox, Reader::Layer};

const char *readerName(Reader reader);

struct Reading {
    bool ok = false;
    bool untouched = false; // the output is still what it was before the call
    // The output as numbers: a colour as (r, g, b, a), a point as (x, y), a
    // check box as 0 or 1, a layer as (has texture, width, height,
    // multiplier).
    std::vector<double> values;
};

// Runs one reader on parameter `index`; the layer reader needs the
// render's GL context current.
Reading readWith(Reader reader, PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index);

} // namespace Orvyn::ParamsTesting

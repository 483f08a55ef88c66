/*
 * Runs any of the parameter readers and reports its answer as one Reading: the returned flag,
 * whether the output stayed alone, and the output as numbers. Each adapter fills the output with a
 * marker value, calls the reader and then compares, so the caller needs no knowledge of the
 * output's type. readWith picks the adapter from the enum; the check box alone is read twice,
 * which matters to tests that count checkouts.
 */
#include "ReaderAdapters.hpp"

#include "framework/params/ParamReaders.hpp"

namespace Orvyn::ParamsTesting {

namespace {

// Both markers are exactly representable, so comparing with == after the call is reliable. A
// reader that really produced one would be reported as untouched, so test values must stay clear
// of them.
constexpr double kUnsetDouble = -12345.25;
constexpr int kUnsetInt = -12345;

Reading readDouble(bool (*reader)(PF_InData &, PF_OutData &, PF_ParamIndex, double &), PF_InData &in,
                   PF_OutData &out, PF_ParamIndex index)
{
    double value = kUnsetDouble;
    const bool ok = reader(in, out, index, value);
    return {ok, value == kUnsetDouble, {value}};
}

Reading readInt(bool (*reader)(PF_InData &, PF_OutData &, PF_ParamIndex, int &), PF_InData &in,
                PF_OutData &out, PF_ParamIndex index)
{
    int value = kUnsetInt;
    const bool ok = reader(in, out, index, value);
    // A 32-bit int converts to double without loss, so even the smallest popup choice can be
    // compared exactly.
    return {ok, value == kUnsetInt, {double(value)}};
}

// A bool has no value a reader could not write, so the check box is read
// twice, from true and from false: untouched means both stayed, and two
// readings that disagree give a value no expectation has.
Reading readCheckbox(PF_InData &in, PF_OutData &out, PF_ParamIndex index)
{
    bool fromTrue = true;
    bool fromFalse = false;
    const bool okTrue = readCheckboxParam(in, out, index, fromTrue);
    const bool okFalse = readCheckboxParam(in, out, index, fromFalse);
    const bool agree = okTrue == okFalse && fromTrue == fromFalse;
    // A reader that writes true leaves (true, true) and gives value 1; one that writes nothing
    // leaves (true, false), which is untouched with value -1. If only one call succeeds, ok is
    // still true, so the pair cannot pass as a refusal.
    return {okTrue || okFalse, fromTrue && !fromFalse, {agree ? (fromTrue ? 1.0 : 0.0) : -1.0}};
}

// The layer's output starts as a real texture of the caller's, so a reader
// that replaced it shows, and the replaced texture is deleted with it.
Reading readLayer(PF_InData &in, PF_OutData &out, PF_ParamIndex index)
{
    KeptTexture kept;
    kept.texture = GlTexture::create();
    const gl::GLuint before = kept.texture.name();
    Vector2d size(-1.0, -1.0);
    float multiplier = -1.0f;
    const bool ok = readLayerParam(in, out, index, kept, UploadFormat::Exact, size, multiplier);
    // Choosing no layer is a success that writes size 0 by 0 and multiplier 1, which differs from
    // these -1 markers and so does not count as untouched.
    const bool untouched = kept.texture.name() == before && size.x == -1.0 && size.y == -1.0 && multiplier == -1.0f;
    return {ok, untouched, {kept.texture ? 1.0 : 0.0, size.x, size.y, double(multiplier)}};
}

} // namespace

const char *readerName(Reader reader)
{
    switch (reader) {
    case Reader::Angle:
        return "readAngleParam";
    case Reader::Color:
        return "readColorParam";
    case Reader::Slider:
        return "readSliderParam";
    case Reader::Int:
        return "readIntParam";
    case Reader::Percent:
        return "readPercentParam";
    case Reader::Popup:
        return "readPopupParam";
    case Reader::Point:
        return "readPointParam";
    case Reader::Checkbox:
        return "readCheckboxParam";
    case Reader::Layer:
        return "readLayerParam";
    }
    return "?";
}

Reading readWith(Reader reader, PF_InData &in, PF_OutData &out, PF_ParamIndex index)
{
    switch (reader) {
    case Reader::Angle:
        return readDouble(readAngleParam, in, out, index);
    case Reader::Color: {
        // Negative components lie outside the 0 to 1 range that the tables expect of a colour.
        Color4 color(-1.0, -2.0, -3.0, -4.0);
        const bool ok = readColorParam(in, out, index, color);
        const bool untouched = color.r == -1.0 && color.g == -2.0 && color.b == -3.0 && color.a == -4.0;
        return {ok, untouched, {color.r, color.g, color.b, color.a}};
    }
    case Reader::Slider:
        return readDouble(readSliderParam, in, out, index);
    case Reader::Int:
        return readInt(readIntParam, in, out, index);
    case Reader::Percent:
        return readDouble(readPercentParam, in, out, index);
    case Reader::Popup:
        return readInt(readPopupParam, in, out, index);
    case Reader::Point: {
        Vector2d point(kUnsetDouble, kUnsetDouble);
        const bool ok = readPointParam(in, out, index, point);
        // Both coordinates must still hold the marker: a half-written point counts as touched.
        return {ok, point.x == kUnsetDouble && point.y == kUnsetDouble, {point.x, point.y}};
    }
    case Reader::Checkbox:
        return readCheckbox(in, out, index);
    case Reader::Layer:
        return readLayer(in, out, index);
    }
    // An enumerator without a case would end here with untouched false, so the table test fails on
    // it instead of taking it for a refusal.
    return {};
}

} // namespace Orvyn::ParamsTesting

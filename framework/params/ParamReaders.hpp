// Parameter readers: each checks one effect parameter out of the host at
// the command's current time, converts it to the unit the shaders use and
// checks it in again.
//
// Every reader returns true when the parameter was checked out and had a
// type it takes, and only then writes its output. A checkout the host
// refuses returns false with nothing checked out and the output as it was;
// a parameter of another type returns false after its check-in. out_data
// is not used; the readers take it so that every one has the shape of the
// host's own calls.
#pragma once

#include "framework/math/Color4.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/render/KeptTexture.hpp"
#include "framework/render/PixelTransfer.hpp"
#include "hostapi/hostapi.h"

namespace Orvyn {

// An angle in degrees: the 16.16 value / 65536.
bool readAngleParam(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, double &degrees);

// A colour: each 8-bit channel / 255, alpha included.
bool readColorParam(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, Color4 &color);

// Any slider: an integer slider's value; a fixed slider's integer part, the
// 16.16 value shifted right by 16 (rounding toward minus infinity, so -0.5
// reads -1); a float slider's value as it is.
bool readSliderParam(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, double &value);

// Any slider as an int: as readSliderParam, a float slider's value
// truncated toward zero (saturated at the ends of int, NaN reading 0).
bool readIntParam(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, int &value);

// Any slider as a fraction: as readSliderParam, divided by 100.
bool readPercentParam(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, double &fraction);

// A pop-up's choice, zero-based (the host counts from 1).
bool readPopupParam(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, int &choice);

// A point in layer pixels: x and y in 16.16 / 65536.
bool readPointParam(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, Vector2d &point);

// A check box: on when its value is not 0.
bool readCheckboxParam(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, bool &on);

// A layer as a texture, for the render that is running (its context must
// be current). A chosen layer is uploaded as 8-bit pixels, while it is
// still checked out, into `kept` in the host's channel order and in
// `storage`: Exact (GL_RGBA8) for passes that read it only through texel
// fetches (texelAtFragment, or the premultiplied reads, which mix the
// texels they fetch in float), Float for a pass that lets the sampler
// filter it. The storage is rewritten in place while the layer's size and
// the storage stay, and made anew otherwise, so an effect that keeps
// `kept` from render to render allocates nothing while its layer keeps its
// size. The size is the layer world's width and height and the multiplier
// the upload's (1.0). With no layer chosen (a world without pixels) `kept`
// lets its texture go, the size is (0, 0), the multiplier 1.0, and the
// reader still returns true. A failed upload raises, as uploadTexture
// does, after the check-in, with `kept` emptied. A checkout the host
// refuses leaves `kept` as it was, holding an earlier render's layer: the
// caller shows no layer then.
bool readLayerParam(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, KeptTexture &kept,
                    UploadFormat storage, Vector2d &size, float &multiplier);

// A layer parameter's checked-out world uploaded into `kept` as
// readLayerParam does it, for effects that check their layers out
// themselves. Returns the texture's name, or 0, with `kept` emptied, when
// the world holds no pixels (no layer chosen, a size of 0, or no pixel
// data). Its context must be current; a failed upload raises, as
// uploadTexture does, with `kept` emptied.
gl::GLuint uploadLayerWorld(PF_InData &in_data, const PF_LayerDef &world, KeptTexture &kept,
                            UploadFormat storage);

} // namespace Orvyn

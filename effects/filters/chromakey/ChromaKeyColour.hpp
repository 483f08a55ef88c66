// Where "QX Chroma Key" measures colours: the Cb-Cr plane of limited-range
// BT.709 YCbCr.
#pragma once

#include "framework/math/Color4.hpp"
#include "framework/math/Matrix4d.hpp"
#include "framework/math/Vector2d.hpp"

namespace Orvyn::ChromaKey {

// (r, g, b, 1) with r, g, b in 0..1 to (Y, Cb, Cr, 1) in 0..1: Y from 16/255
// to 235/255, Cb and Cr about 128/255. The same matrix goes to the shader,
// so the key and the pixels are measured alike.
const Matrix4d &keyMatrix();

// The Cb and Cr of a colour's red, green and blue (its alpha is not used).
Vector2d chromaOf(const Color4 &colour);

} // namespace Orvyn::ChromaKey

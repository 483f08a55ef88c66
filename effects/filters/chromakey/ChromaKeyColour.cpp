/*
 * Supplies the one matrix that both the key colour and the shader's pixels go through, and applies
 * it to the key on the CPU.
 */
#include "effects/filters/chromakey/ChromaKeyColour.hpp"

#include "framework/math/Vector3d.hpp"

namespace Orvyn::ChromaKey {

const Matrix4d &keyMatrix()
{
    // Rows Y, Cb, Cr, 1; 0.062745 is 16/255 and 0.501961 is 128/255.
    static const Matrix4d matrix({0.182586, 0.614231, 0.062007, 0.062745,    //
                                  -0.100644, -0.338572, 0.439216, 0.501961,  //
                                  0.439216, -0.398942, -0.040274, 0.501961,  //
                                  0.0, 0.0, 0.0, 1.0},
                                 false);
    return matrix;
}

Vector2d chromaOf(const Color4 &colour)
{
    Vector4d ycbcr;
    // The 1.0 lets the fourth column add its offsets. Any grey lands on (0.501961, 0.501961),
    // since the Cb and Cr rows' colour weights sum to 0.
    keyMatrix().transform(ycbcr, Vector4d(colour.r, colour.g, colour.b, 1.0));
    return {ycbcr.y, ycbcr.z};
}

} // namespace Orvyn::ChromaKey

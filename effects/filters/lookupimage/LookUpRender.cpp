/*
 * Recolours the input in one full-frame pass through a table layer, or passes it on unchanged when
 * there is none. The frame overload reads the parameters and uploads the table, then hands plain
 * values to the second overload, which picks the layout, gets its program and sets the uniforms.
 * Programs, table texture and the last values read stay in the renderer between frames.
 */
#include "effects/filters/lookupimage/LookUpRender.hpp"

#include "effects/common/ParamLoop.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn::GaussianBlur {

PF_Err LookUpRender::render(const RenderFrame &frame)
{
    ParamLoop params(frame.inData);
    // The table is read only with texel fetches (premultipliedBilinear):
    // 8-bit storage gives the float upload's values. A table the host will
    // not hand out shows none, and nothing of the last one is kept.
    GLuint lookUpTexture = 0;
    if (!params.read(kLookUpLayerParam, [&](const PF_ParamDef &def) {
            lookUpTexture = uploadLayerWorld(frame.inData, def.u.ld, table_, UploadFormat::Exact);
        }))
        table_ = KeptTexture();
    params.read(kIntensityParam,
                [this](const PF_ParamDef &def) { setIntensity(static_cast<float>(def.u.fs_d.value)); });
    params.read(kLookUpTypeParam, [this](const PF_ParamDef &def) { lookUpType_ = def.u.pd.value; });

    const bool layerPresent = lookUpTexture != 0;
    render(frame.inputTexture, frame.multiplier16bit(), lookUpTexture, layerPresent ? lookUpType_ : 0,
           static_cast<double>(downsampleDivisor(frame.inData)));
    return params.firstError();
}

OpenglShader &LookUpRender::program(LookUpTable table)
{
    // The enum's value is the index: None 0, Tiles8x8 1, Tiles4x4 2. A further layout needs a
    // larger array, or at() throws.
    std::unique_ptr<OpenglShader> &slot = programs_.at(static_cast<std::size_t>(table));
    if (!slot)
        slot = makeEffectQuad2DProgram(lookUpFragmentSource(table));
    return *slot;
}

void LookUpRender::render(GLuint inputTexture, float multiplier16bit, GLuint lookUpTexture, int lookUpType,
                          double previewDivisor)
{
    const LookUpTable table = lookUpTableFor(lookUpType, lookUpTexture != 0);
    OpenglShader &pass = program(table);
    if (!quad_.begin(pass))
        return;
    pass.setTexture("videoTexture", inputTexture, 0);
    pass.setUniform1f("multiplier16bit", multiplier16bit);
    if (table != LookUpTable::None) {
        pass.setTexture("lookUpTexture", lookUpTexture, 1);
        // The slider's percentage becomes the shader's mix factor: 25 gives 0.25, a quarter table
        // colour and three quarters input.
        pass.setUniform1f("intensity", static_cast<float>(static_cast<double>(intensity_) / 100.0));
        pass.setUniform1f("previewDivisor", static_cast<float>(previewDivisor));
    }
    quad_.draw();
    // Unit 1 is unbound first, so that unit 0 is the active one on return, with or without a
    // table.
    if (table != LookUpTable::None) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::GaussianBlur

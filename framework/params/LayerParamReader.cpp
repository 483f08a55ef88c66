// The layer reader lives apart from the value readers: it alone needs the
// pixel transfer and a current GL context.
#include "framework/params/ParamReaders.hpp"

#include "framework/params/ReadParam.hpp"
#include "framework/render/PixelTransfer.hpp"

namespace Orvyn {

namespace {
constexpr PF_ParamType kLayerTypes[] = {PF_Param_LAYER};
}

bool readLayerParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, GlTexture &texture, Vector2d &size,
                    float &multiplier)
{
    return params_detail::readParam(in_data, index, kLayerTypes, [&](const PF_ParamDef &def) {
        // The host's copy of the definition is const to the readers, but the
        // upload takes the world as the host's callbacks do.
        PF_LayerDef layer = def.u.ld;
        if (layer.data == nullptr || layer.width <= 0 || layer.height <= 0) {
            texture = GlTexture();
            size.set(0.0, 0.0);
            multiplier = 1.0f;
            return;
        }
        // Uploaded now, while the host's pixels are still checked out.
        PixelTransfer transfer;
        GlTexture uploaded = uploadTexture(PF_PixelFormat_ARGB32, layer, in_data, transfer);
        texture = std::move(uploaded);
        size.set(layer.width, layer.height);
        multiplier = transfer.multiplier16bit;
    });
}

} // namespace Orvyn

// The layer reader lives apart from the value readers: it alone needs the
// pixel transfer and a current GL context.
#include "framework/params/ParamReaders.hpp"

#include "framework/params/ReadParam.hpp"
#include "framework/render/PixelTransfer.hpp"

namespace Orvyn {

namespace {
constexpr PF_ParamType kLayerTypes[] = {PF_Param_LAYER};
}

GlTexture uploadLayerWorld(PF_InData &in_data, const PF_LayerDef &world)
{
    if (world.data == nullptr || world.width <= 0 || world.height <= 0)
        return GlTexture();
    // The host's copy of the definition is const to the readers, but the
    // upload takes the world as the host's callbacks do.
    PF_LayerDef layer = world;
    PixelTransfer transfer;
    return uploadTexture(PF_PixelFormat_ARGB32, layer, in_data, transfer);
}

bool readLayerParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, GlTexture &texture, Vector2d &size,
                    float &multiplier)
{
    return params_detail::readParam(in_data, index, kLayerTypes, [&](const PF_ParamDef &def) {
        // Uploaded now, while the host's pixels are still checked out.
        texture = uploadLayerWorld(in_data, def.u.ld);
        if (texture.name() == 0)
            size.set(0.0, 0.0);
        else
            size.set(def.u.ld.width, def.u.ld.height);
        // An 8-bit upload's factor is 1.0.
        multiplier = 1.0f;
    });
}

} // namespace Orvyn

// The layer reader lives apart from the value readers: it alone needs the
// pixel transfer and a current GL context.
#include "framework/params/ParamReaders.hpp"

#include "framework/params/ReadParam.hpp"

namespace Orvyn {

namespace {
constexpr PF_ParamType kLayerTypes[] = {PF_Param_LAYER};
}

gl::GLuint uploadLayerWorld(PF_InData &in_data, const PF_LayerDef &world, KeptTexture &kept, UploadFormat storage)
{
    if (world.data == nullptr || world.width <= 0 || world.height <= 0) {
        kept = KeptTexture();
        return 0;
    }
    // The host's copy of the definition is const to the readers, but the
    // upload takes the world as the host's callbacks do.
    PF_LayerDef layer = world;
    PixelTransfer transfer;
    try {
        uploadTexture(PF_PixelFormat_ARGB32, layer, in_data, transfer, kept, storage);
    } catch (...) {
        // Whatever storage is left holds an earlier render's layer, which
        // must never show in place of this one.
        kept = KeptTexture();
        throw;
    }
    return kept.texture.name();
}

bool readLayerParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, KeptTexture &kept,
                    UploadFormat storage, Vector2d &size, float &multiplier)
{
    return params_detail::readParam(in_data, index, kLayerTypes, [&](const PF_ParamDef &def) {
        // Uploaded now, while the host's pixels are still checked out.
        if (uploadLayerWorld(in_data, def.u.ld, kept, storage) == 0)
            size.set(0.0, 0.0);
        else
            size.set(def.u.ld.width, def.u.ld.height);
        // An 8-bit upload's factor is 1.0.
        multiplier = 1.0f;
    });
}

} // namespace Orvyn

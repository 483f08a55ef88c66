/*
 * Builds the PiPL records and layer parameters for the in-process tests, each from a zeroed
 * structure, so fields not set here stay zero.
 */
#include "InProcessSupport.hpp"

#include <cstring>

namespace Orvyn::Host::Testing {

namespace {
// N is deduced from the field, so longer text is cut to N - 1 characters; strncpy adds no
// terminator then, hence the explicit one.
template <std::size_t N>
void copyText(A_char (&field)[N], const char *text)
{
    std::strncpy(field, text, N - 1);
    field[N - 1] = '\0';
}
} // namespace

PF_PiPL testPiPL(const char *matchName, PF_OutFlags outFlags, PF_OutFlags2 outFlags2)
{
    PF_PiPL pipl{};
    // Must be nonzero: InProcessPlugin::library takes a zero size as a record not built yet.
    pipl.record_size = sizeof pipl;
    copyText(pipl.kind, PF_PIPL_KIND_EFFECT);
    copyText(pipl.name, matchName);
    copyText(pipl.category, "QX");
    copyText(pipl.match_name, matchName);
    copyText(pipl.entry_point, PF_ENTRY_POINT_SYMBOL);
    pipl.pipl_version[0] = 2;
    pipl.spec_version[0] = 13;
    pipl.spec_version[1] = 14;
    pipl.version = PF_VERSION_WORD(1, 0, 0, 0, 1);
    pipl.out_flags = outFlags;
    pipl.out_flags2 = outFlags2;
    pipl.reserved_info = 8;
    return pipl;
}

PF_ParamDef layerParamDef(A_long id, const char *name, A_long defaultLayer)
{
    PF_ParamDef def{};
    def.param_type = PF_Param_LAYER;
    copyText(def.name, name);
    def.uu.id = id;
    def.u.ld.default_layer = defaultLayer;
    return def;
}

} // namespace Orvyn::Host::Testing

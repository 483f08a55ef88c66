// Building a plug-in's PiPL record at compile time.
#pragma once

#include "hostapi/hostapi.h"

#include <cstddef>

namespace Orvyn {

// The values that differ from plug-in to plug-in.
struct PiPLValues {
    const char *name;       // display name
    const char *matchName;
    A_u_short specMajor;
    A_u_short specMinor;
    A_u_long version;       // the version word
    PF_OutFlags outFlags;
    PF_OutFlags2 outFlags2;
};

namespace pipl_detail {
template <std::size_t N>
constexpr void copyText(A_char (&dest)[N], const char *src)
{
    std::size_t i = 0;
    for (; src[i] != '\0' && i + 1 < N; ++i)
        dest[i] = src[i];
    for (; i < N; ++i)
        dest[i] = '\0';
}
} // namespace pipl_detail

// The record: an effect ("eFKT") in category "QX", entered through
// "EntryPointFunc", PiPL version 2.0, info flags 0, reserved info 8.
constexpr PF_PiPL makePiPLRecord(const PiPLValues &values)
{
    PF_PiPL pipl{};
    pipl.record_size = sizeof(PF_PiPL);
    pipl_detail::copyText(pipl.kind, PF_PIPL_KIND_EFFECT);
    pipl_detail::copyText(pipl.name, values.name);
    pipl_detail::copyText(pipl.category, "QX");
    pipl_detail::copyText(pipl.match_name, values.matchName);
    pipl_detail::copyText(pipl.entry_point, PF_ENTRY_POINT_SYMBOL);
    pipl.pipl_version[0] = 2;
    pipl.pipl_version[1] = 0;
    pipl.spec_version[0] = values.specMajor;
    pipl.spec_version[1] = values.specMinor;
    pipl.version = values.version;
    pipl.info_flags = 0;
    pipl.out_flags = values.outFlags;
    pipl.out_flags2 = values.outFlags2;
    pipl.reserved_info = 8;
    return pipl;
}

} // namespace Orvyn

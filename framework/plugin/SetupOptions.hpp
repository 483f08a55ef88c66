// What an effect asks of the common global set-up beyond its identity row.
#pragma once

namespace Orvyn {

struct SetupOptions {
    // The row's out flags are added to those the host put into out_data,
    // rather than written over them.
    bool addToHostOutFlags = false;
    // When set, the plug-in registers with the host's AEGP layer under this
    // name ("AEGP Utility Suite" 13, AEGP_RegisterWithAEGP) before its
    // contexts are made. A host without the suite fails the set-up before
    // any context exists. Nothing in the plug-in uses the id it gets back.
    const char *aegpRegistrationName = nullptr;
};

} // namespace Orvyn

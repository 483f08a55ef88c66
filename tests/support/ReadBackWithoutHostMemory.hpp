// A check every 8-bit effect's tests can make: the read-back needs no host
// memory, so a host that has none to give still gets the whole frame.
#pragma once

#include "EffectSession.hpp"
#include "OutputModel.hpp"

namespace Orvyn::Testing {

// For each way the host could refuse memory for a read-back (no "PF Handle
// Suite", no memory for a handle), a render of 8-bit `input` still returns
// 0 with everything balanced and matches `expected` within `steps`: the
// pixels go straight from GL into the output world.
void expectReadBackWithoutHostMemory(EffectSession &session, Host::World &input, const PixelModel &expected,
                                     double steps = 1.0);

} // namespace Orvyn::Testing

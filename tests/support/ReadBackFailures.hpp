// A check every effect's tests can make: the host failing the read-back
// ends a render cleanly, and the effect renders whole afterwards.
#pragma once

#include "EffectSession.hpp"
#include "OutputModel.hpp"

namespace Orvyn::Testing {

// For each way the host can fail the read-back (no "PF Handle Suite", no
// memory for the handle), a render of `input` returns 516 with everything
// given back; the render after it, with the host whole again, matches
// `expected` within `steps`: what the effect keeps across renders
// (programs, buffers, vertex arrays) survived the failure.
void expectReadBackFailuresRecover(EffectSession &session, Host::World &input, const PixelModel &expected,
                                   double steps = 1.0);

} // namespace Orvyn::Testing

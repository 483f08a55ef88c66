/*
 * Renders one input once per injected memory failure and holds each result to the same pixel
 * model, so a host short of handles must still get a correct frame.
 */
#include "ReadBackWithoutHostMemory.hpp"

namespace Orvyn::Testing {

void expectReadBackWithoutHostMemory(EffectSession &session, Host::World &input, const PixelModel &expected,
                                     double steps)
{
    struct Case {
        const char *what;
        void (*inject)(Host::FailureInjection &);
    } cases[] = {
        {"no handle suite", [](Host::FailureInjection &f) { f.refuseSuite("PF Handle Suite"); }},
        {"no memory for a handle", [](Host::FailureInjection &f) { f.failEveryHandleAllocation(true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.inject(session.effect().injection());
        Host::World output(input.width(), input.height(), input.format());
        EXPECT_COMMAND(session.render(input, output), PF_Err_NONE);
        // Cleared in every round so that one case's injection is not still in force during the
        // next.
        session.effect().injection().clear();
        EXPECT_TRUE(matchesModel(input, output, expected, steps));
    }
}

} // namespace Orvyn::Testing

/*
 * Makes the read-back fail in each listed way on one session, expecting the render to report the
 * error and the next one to match the model.
 */
#include "ReadBackFailures.hpp"

namespace Orvyn::Testing {

void expectReadBackFailuresRecover(EffectSession &session, Host::World &input, const PixelModel &expected,
                                   double steps)
{
    struct Case {
        const char *what;
        void (*inject)(Host::FailureInjection &);
    } cases[] = {
        {"no handle suite", [](Host::FailureInjection &f) { f.refuseSuite("PF Handle Suite"); }},
        {"no memory for a handle", [](Host::FailureInjection &f) { f.failHandleAllocationAt(1); }},
    };
    // Both cases share the session, so the second also runs on state that has already been through
    // a failure and a recovery.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.inject(session.effect().injection());
        Host::World output(input.width(), input.height(), input.format());
        EXPECT_COMMAND(session.render(input, output), PF_Err_BAD_CALLBACK_PARAM);
        // Cleared before the next render, which has to run against a host that refuses nothing.
        session.effect().injection().clear();
        EXPECT_TRUE(matchesModel(input, *renderClean(session, input), expected, steps));
    }
}

} // namespace Orvyn::Testing

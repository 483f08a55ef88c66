// The host application: one per process.
//
// C callbacks that carry no instance argument (the suite broker, the handle
// suite, the AEGP handles) have to find the host somewhere; this is where.
// It serves the suites, owns the memory handles and AEGP objects, and knows
// which effect each effect_ref stands for. Everything per effect (its
// parameters, records and injected failures) lives in Effect.
#pragma once

#include "host/AegpObjects.hpp"
#include "host/DrawbotObjects.hpp"
#include "host/HandleStore.hpp"
#include "host/SuiteRegistry.hpp"
#include "hostapi/hostapi.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvyn::Host {

class Effect;

class Application {
public:
    static Application &instance();

    const PF_PicaBasicSuite *picaBasic() const { return &pica_; }
    PF_UtilCallbacks *utils() { return &utils_; }
    const PF_InteractCallbacks &interact() const { return interact_; }

    SuiteRegistry &suites() { return suites_; }
    HandleStore &handles() { return handles_; }
    AegpObjects &aegp() { return aegp_; }
    DrawbotObjects &drawbot() { return drawbot_; }

    // The application's user-interface settings, as the custom-UI suites
    // report them: the panels' background colour ("PF AE App Suite") and
    // the drawing supplier's default font size. Tests may change both.
    PF_App_Color backgroundColor() const;
    void setBackgroundColor(PF_App_Color colour);
    float defaultFontSize() const;
    void setDefaultFontSize(float size);

    PF_ProgPtr registerEffect(Effect *effect);
    void unregisterEffect(Effect *effect);
    // Null for a reference that is no live effect's.
    Effect *effectFor(PF_ProgPtr ref) const;

    // Calls made while no command was running on the calling thread.
    std::vector<std::string> unattributedCalls() const;
    void noteUnattributed(std::string call);

    // Names given to AEGP_RegisterWithAEGP, in order; the plug-in id of
    // each is its position + 1.
    A_long registerPluginName(std::string name);
    std::vector<std::string> registeredNames() const;

private:
    Application();

    PF_PicaBasicSuite pica_{};
    PF_UtilCallbacks utils_{};
    PF_InteractCallbacks interact_{};
    SuiteRegistry suites_;
    HandleStore handles_;
    AegpObjects aegp_;
    DrawbotObjects drawbot_;

    mutable std::mutex mutex_;
    std::set<const Effect *> effects_;
    std::vector<std::string> unattributed_;
    std::vector<std::string> registeredNames_;
    // A dark grey panel, and a small interface font.
    PF_App_Color backgroundColor_{0x3333, 0x3333, 0x3333};
    float defaultFontSize_ = 11.0f;
};

// Logs a call into the command running on this thread, or as unattributed.
void logHostCall(std::string call);
// Records a broken contract in the command running on this thread (or as
// unattributed when none runs).
void reportViolation(std::string text);
// The live effect `ref` stands for; null, with a violation naming
// `callback`, for a reference that is no live effect's.
Effect *effectOrReport(PF_ProgPtr ref, const char *callback);
// The error injected into this call of `function` by `effect`, or when
// that is null by the effect whose command runs on this thread
// (FailureInjection); nothing when there is none.
std::optional<PF_Err> injectedFailure(const std::string &function, Effect *effect = nullptr);

} // namespace Orvyn::Host

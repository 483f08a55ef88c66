/*
 * Answers the suite acquire and release callbacks, keeps the set of live effects and routes logged
 * calls and violations to where they belong. The callbacks carry no instance, so they reach the
 * host through Application::instance() and the running command through CommandFrame::current().
 * With a command on the calling thread, calls, violations and suite counts go into its frame; with
 * none, calls and violations join the unattributed list and suites go uncounted. One mutex guards
 * the effect set, the lists and the interface settings, which threads may share.
 */
#include "host/Application.hpp"

#include "host/CallbackGuard.hpp"
#include "host/CommandFrame.hpp"
#include "host/Effect.hpp"
#include "host/HostCallbacks.hpp"
#include "host/suites/HostSuites.hpp"

#include <sstream>

namespace Orvyn::Host {

namespace {

std::string suiteCall(const char *what, const A_char *name, A_long version)
{
    std::ostringstream text;
    text << what << "(\"" << (name != nullptr ? name : "(null)") << "\", " << version << ")";
    return text.str();
}

A_Err acquire(const A_char *name, A_long version, const void **suite);

A_Err acquireSuite(const A_char *name, A_long version, const void **suite)
{
    return guardCallback("AcquireSuite", [&]() -> A_Err {
        // Logged before the arguments are checked, so a call with a null name still shows up, as
        // AcquireSuite("(null)", 1).
        logHostCall(suiteCall("AcquireSuite", name, version));
        if (suite == nullptr || name == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        *suite = nullptr;
        return acquire(name, version, suite);
    });
}

A_Err acquire(const A_char *name, A_long version, const void **suite)
{
    CommandFrame *frame = CommandFrame::current();
    // A refusal by name is tested before the injected failure, so a refused suite does not ask for
    // the next injected error. Without a running command there is no effect to refuse anything.
    if (frame != nullptr && frame->effect() != nullptr && frame->effect()->injection().refusesSuite(name))
        return A_Err_MISSING_SUITE;
    if (auto failure = injectedFailure("AcquireSuite"))
        return *failure;
    const void *table = Application::instance().suites().find(name, version);
    if (table == nullptr)
        return A_Err_MISSING_SUITE;
    // Counted before the table is handed out: if the count cannot be stored, the guard returns an
    // error and the caller's pointer is still null.
    if (frame != nullptr)
        frame->suiteAcquired(name, version);
    *suite = table;
    return PF_Err_NONE;
}

A_Err release(const A_char *name, A_long version);

A_Err releaseSuite(const A_char *name, A_long version)
{
    return guardCallback("ReleaseSuite", [&]() -> A_Err {
        logHostCall(suiteCall("ReleaseSuite", name, version));
        if (name == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        // An injected failure returns before the count drops, so the suite stays held and shows as
        // an imbalance unless a later release succeeds.
        if (auto failure = injectedFailure("ReleaseSuite"))
            return *failure;
        return release(name, version);
    });
}

A_Err release(const A_char *name, A_long version)
{
    // A suite the registry cannot find is reported at once and leaves the frame's counts alone.
    // One that is served but not held fails further down, through its negative count.
    if (Application::instance().suites().find(name, version) == nullptr) {
        reportViolation(suiteCall("release of a suite the host does not serve", name, version));
        return A_Err_MISSING_SUITE;
    }
    CommandFrame *frame = CommandFrame::current();
    if (frame != nullptr && !frame->suiteReleased(name, version))
        return PF_Err_BAD_CALLBACK_PARAM;
    return PF_Err_NONE;
}

} // namespace

Application &Application::instance()
{
    // Built on first use, and the language makes that safe when several threads arrive together.
    static Application application;
    return application;
}

Application::Application()
{
    pica_.AcquireSuite = acquireSuite;
    pica_.ReleaseSuite = releaseSuite;
    utils_ = makeUtilCallbacks();
    interact_ = makeInteractCallbacks();
    registerHostSuites(suites_);
}

PF_ProgPtr Application::registerEffect(Effect *effect)
{
    std::lock_guard lock(mutex_);
    effects_.insert(effect);
    return reinterpret_cast<PF_ProgPtr>(effect);
}

void Application::unregisterEffect(Effect *effect)
{
    // Done before the mutex is taken, so the AEGP objects are never entered with it held.
    aegp_.forget(effect);
    std::lock_guard lock(mutex_);
    effects_.erase(effect);
}

Effect *Application::effectFor(PF_ProgPtr ref) const
{
    std::lock_guard lock(mutex_);
    // The reference is only compared as an address, never followed, so an unknown one gives null.
    auto found = effects_.find(reinterpret_cast<const Effect *>(ref));
    return found == effects_.end() ? nullptr : const_cast<Effect *>(*found);
}

std::vector<std::string> Application::unattributedCalls() const
{
    std::lock_guard lock(mutex_);
    return unattributed_;
}

void Application::noteUnattributed(std::string call)
{
    std::lock_guard lock(mutex_);
    unattributed_.push_back(std::move(call));
}

A_long Application::registerPluginName(std::string name)
{
    std::lock_guard lock(mutex_);
    registeredNames_.push_back(std::move(name));
    // Read under the same lock as the insertion, so two threads cannot get the same id; the first
    // name gets 1.
    return static_cast<A_long>(registeredNames_.size());
}

std::vector<std::string> Application::registeredNames() const
{
    std::lock_guard lock(mutex_);
    return registeredNames_;
}

PF_App_Color Application::backgroundColor() const
{
    std::lock_guard lock(mutex_);
    return backgroundColor_;
}

void Application::setBackgroundColor(PF_App_Color colour)
{
    std::lock_guard lock(mutex_);
    backgroundColor_ = colour;
}

float Application::defaultFontSize() const
{
    std::lock_guard lock(mutex_);
    return defaultFontSize_;
}

void Application::setDefaultFontSize(float size)
{
    std::lock_guard lock(mutex_);
    defaultFontSize_ = size;
}

void logHostCall(std::string call)
{
    // The fallback locks the application's mutex, which is not recursive, so neither this nor
    // reportViolation may be called while holding it.
    if (CommandFrame *frame = CommandFrame::current())
        frame->logCall(std::move(call));
    else
        Application::instance().noteUnattributed(std::move(call));
}

void reportViolation(std::string text)
{
    if (CommandFrame *frame = CommandFrame::current())
        frame->addViolation(std::move(text));
    else
        Application::instance().noteUnattributed("violation: " + std::move(text));
}

Effect *effectOrReport(PF_ProgPtr ref, const char *callback)
{
    Effect *effect = Application::instance().effectFor(ref);
    if (effect == nullptr)
        reportViolation(std::string(callback) + " with an unknown effect_ref");
    return effect;
}

std::optional<PF_Err> injectedFailure(const std::string &function, Effect *effect)
{
    // A given effect decides alone; the running command is not consulted, even when that effect
    // has no failure to inject.
    if (effect != nullptr)
        return effect->injection().nextFailure(function);
    CommandFrame *frame = CommandFrame::current();
    if (frame == nullptr || frame->effect() == nullptr)
        return std::nullopt;
    return frame->effect()->injection().nextFailure(function);
}

} // namespace Orvyn::Host

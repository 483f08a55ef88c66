// The host's C functions run C++ inside; nothing thrown there may cross
// into the plug-in's C code. Each callback body runs through guardCallback,
// which turns any exception into a violation of the running command and
// the error a C caller understands.
#pragma once

#include "hostapi/hostapi.h"

#include <exception>
#include <new>
#include <string>
#include <type_traits>

namespace Orvyn::Host {

void reportViolation(std::string text);

namespace detail {
// Records what escaped `callback`; never throws.
inline void reportEscape(const char *callback, const char *what) noexcept
{
    try {
        reportViolation(std::string("the host failed inside ") + callback + ": " + what);
    } catch (...) {
        // Not even the report could be made; the error code still goes back.
    }
}
} // namespace detail

// Runs `body`. An exception becomes `failed` (for an error code: out of
// memory for a failed allocation, otherwise PF_Err_BAD_CALLBACK_PARAM).
template <class Body, class Result = std::invoke_result_t<Body>>
Result guardCallback(const char *callback, Body &&body, Result failed) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc &) {
        detail::reportEscape(callback, "out of memory");
    } catch (const std::exception &error) {
        detail::reportEscape(callback, error.what());
    } catch (...) {
        detail::reportEscape(callback, "an unknown exception");
    }
    return failed;
}

template <class Body>
PF_Err guardCallback(const char *callback, Body &&body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc &) {
        detail::reportEscape(callback, "out of memory");
        return PF_Err_OUT_OF_MEMORY;
    } catch (const std::exception &error) {
        detail::reportEscape(callback, error.what());
    } catch (...) {
        detail::reportEscape(callback, "an unknown exception");
    }
    return PF_Err_BAD_CALLBACK_PARAM;
}

// For a function without a result.
template <class Body>
void guardVoidCallback(const char *callback, Body &&body) noexcept
{
    try {
        body();
    } catch (const std::bad_alloc &) {
        detail::reportEscape(callback, "out of memory");
    } catch (const std::exception &error) {
        detail::reportEscape(callback, error.what());
    } catch (...) {
        detail::reportEscape(callback, "an unknown exception");
    }
}

} // namespace Orvyn::Host

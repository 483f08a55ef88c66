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
#include <utility>

namespace Orvyn::Host {

void reportViolation(std::string text);

namespace detail {

enum class Escape { None, OutOfMemory, Other };

// Runs `body`; what escapes it is reported as a violation and said here.
template <class Body>
Escape runCatching(const char *callback, Body &&body) noexcept
{
    const auto report = [callback](const char *what) noexcept {
        try {
            reportViolation(std::string("the host failed inside ") + callback + ": " + what);
        } catch (...) {
            // Not even the report could be made; the error code still goes back.
        }
    };
    try {
        body();
        return Escape::None;
    } catch (const std::bad_alloc &) {
        report("out of memory");
        return Escape::OutOfMemory;
    } catch (const std::exception &error) {
        report(error.what());
    } catch (...) {
        report("an unknown exception");
    }
    return Escape::Other;
}

} // namespace detail

// Runs `body` and returns its result, or `failed` when it throws.
template <class Body, class Result = std::invoke_result_t<Body>>
Result guardCallback(const char *callback, Body &&body, Result failed) noexcept
{
    Result result = failed;
    if (detail::runCatching(callback, [&] { result = body(); }) != detail::Escape::None)
        return failed;
    return result;
}

// For a function that answers with an error code: a failed allocation
// becomes out of memory, anything else PF_Err_BAD_CALLBACK_PARAM.
template <class Body>
PF_Err guardCallback(const char *callback, Body &&body) noexcept
{
    PF_Err result = PF_Err_NONE;
    switch (detail::runCatching(callback, [&] { result = body(); })) {
    case detail::Escape::None:
        return result;
    case detail::Escape::OutOfMemory:
        return PF_Err_OUT_OF_MEMORY;
    default:
        return PF_Err_BAD_CALLBACK_PARAM;
    }
}

// For a function without a result.
template <class Body>
void guardVoidCallback(const char *callback, Body &&body) noexcept
{
    detail::runCatching(callback, std::forward<Body>(body));
}

} // namespace Orvyn::Host

// "PF ANSI Suite" 1: the C library's sprintf and strcpy, as the plug-ins'
// about texts and parameter names need them.
#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"
#include "host/suites/HostSuites.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Orvyn::Host {

int hostSprintf(A_char *buffer, const A_char *format, ...)
{
    guardVoidCallback("sprintf", [] { logHostCall("sprintf"); });
    if (buffer == nullptr || format == nullptr)
        return -1;
    va_list args;
    va_start(args, format);
    const int written = std::vsprintf(buffer, format, args);
    va_end(args);
    return written;
}

A_char *hostStrcpy(A_char *dest, const A_char *src)
{
    guardVoidCallback("strcpy", [] { logHostCall("strcpy"); });
    if (dest == nullptr || src == nullptr)
        return dest;
    return std::strcpy(dest, src);
}

const PF_ANSICallbacksSuite1 *ansiSuite()
{
    static const PF_ANSICallbacksSuite1 suite{hostSprintf, hostStrcpy};
    return &suite;
}

} // namespace Orvyn::Host

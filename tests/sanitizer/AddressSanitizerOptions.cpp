// Linked into every executable of a sanitizer build; ASAN_OPTIONS set by
// the user still override what is given here.
//
// intercept_tls_get_addr=0: when GCC 12's sanitizer runtime intercepts
// __tls_get_addr it guesses the size of each thread-local block from the
// memory around it, and where the heap happens to put such a block the
// leak check at exit scans past it and dies ("Tracer caught signal 11")
// after every test assertion has passed. Leak checking stays on without
// the interception and still reports our leaks.
extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Linked into every executable of a sanitizer build.
//
// Mesa's software rasteriser keeps per-screen caches (compiled shader
// variants and the like) that are only freed when the display is
// terminated, which nothing in a process that shares the display may do, so
// processes that set plug-ins up and down repeatedly see them as leaks. Our
// own leaks still show: they are reported with our frames.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:swrast_dri.so\n";
}

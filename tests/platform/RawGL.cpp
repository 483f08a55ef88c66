/*
 * Runs GL calls through one process-wide table of driver entry points, filled from EGL on first
 * use. Callers make a context current on their thread first, since nothing here creates or
 * switches one. String and integer queries go through two helpers that turn an unanswered query
 * into an empty string or zero.
 */
#include "tests/platform/RawGL.hpp"

#include <EGL/egl.h>
#include <GL/glcorearb.h>

#include <stdexcept>

namespace Orvyn::testing::rawgl {
namespace {

// Addresses from EGL are the same for every context of the process (they
// dispatch to the current one), so they are looked up once.
template <class Function>
Function load(const char *name)
{
    auto address = reinterpret_cast<Function>(eglGetProcAddress(name));
    // EGL may return a non-null address for a function the current context does not support, so
    // passing this check proves only that a pointer exists.
    if (address == nullptr)
        throw std::runtime_error(std::string("no GL entry point ") + name);
    return address;
}

struct Entry {
    PFNGLGETSTRINGPROC getString = load<PFNGLGETSTRINGPROC>("glGetString");
    PFNGLGETINTEGERVPROC getIntegerv = load<PFNGLGETINTEGERVPROC>("glGetIntegerv");
    PFNGLGETFLOATVPROC getFloatv = load<PFNGLGETFLOATVPROC>("glGetFloatv");
    PFNGLCLEARCOLORPROC clearColor = load<PFNGLCLEARCOLORPROC>("glClearColor");
    PFNGLGENTEXTURESPROC genTextures = load<PFNGLGENTEXTURESPROC>("glGenTextures");
    PFNGLBINDTEXTUREPROC bindTexture = load<PFNGLBINDTEXTUREPROC>("glBindTexture");
    PFNGLISTEXTUREPROC isTexture = load<PFNGLISTEXTUREPROC>("glIsTexture");
    PFNGLDELETETEXTURESPROC deleteTextures = load<PFNGLDELETETEXTURESPROC>("glDeleteTextures");
    PFNGLFINISHPROC finish = load<PFNGLFINISHPROC>("glFinish");
};

const Entry &gl()
{
    // Built once, even when threads race to the first call. If a load throws, the table stays
    // unbuilt and the next call tries again.
    static const Entry entry;
    return entry;
}

std::string text(GLenum name)
{
    const GLubyte *value = gl().getString(name);
    return value != nullptr ? reinterpret_cast<const char *>(value) : "";
}

int integer(GLenum name)
{
    // A query that GL rejects writes nothing, so this zero is what the caller gets.
    GLint value = 0;
    gl().getIntegerv(name, &value);
    return value;
}

} // namespace

std::string vendor() { return text(GL_VENDOR); }
std::string renderer() { return text(GL_RENDERER); }
std::string version() { return text(GL_VERSION); }
int majorVersion() { return integer(GL_MAJOR_VERSION); }
int minorVersion() { return integer(GL_MINOR_VERSION); }

bool isCompatibilityProfile()
{
    // The mask is a bit field; if the context does not know the query it reads 0, and both profile
    // checks return false.
    return (integer(GL_CONTEXT_PROFILE_MASK) & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) != 0;
}

bool isCoreProfile()
{
    return (integer(GL_CONTEXT_PROFILE_MASK) & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
}

std::array<float, 4> clearColor()
{
    std::array<float, 4> value{};
    gl().getFloatv(GL_COLOR_CLEAR_VALUE, value.data());
    return value;
}

void setClearColor(float red, float green, float blue, float alpha)
{
    gl().clearColor(red, green, blue, alpha);
}

unsigned createTexture()
{
    GLuint texture = 0;
    gl().genTextures(1, &texture);
    gl().bindTexture(GL_TEXTURE_2D, texture); // a name becomes a texture when first bound
    // Leaves the active unit's 2D binding at 0, whatever was bound before.
    gl().bindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// False also for 0 and for a name generated but never bound.
bool isTexture(unsigned texture) { return gl().isTexture(texture) == GL_TRUE; }

void deleteTexture(unsigned texture)
{
    GLuint name = texture;
    gl().deleteTextures(1, &name);
}

void finish() { gl().finish(); }

} // namespace Orvyn::testing::rawgl

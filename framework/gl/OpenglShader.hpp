// A GLSL program made from a vertex and a fragment source, built on its
// first use, with vertex attributes bound to fixed locations by name and
// uniforms and textures set by name.
//
// Programs are shared between the plug-in's contexts, so one built program
// serves every render thread.
//
// A source that does not compile or link is reported on standard output
// ("Shader vert error:", "Shader frag error:" or "Program error:" with the
// driver's log) and nothing is raised: the program stays unbuilt, each use
// tries again and reports again, and draws in between do nothing.
#pragma once

#include "framework/gl/GlObject.hpp"
#include "framework/math/Affine2D.hpp"
#include "framework/math/Color4.hpp"
#include "framework/math/Matrix4d.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/math/Vector2f.hpp"
#include "framework/math/Vector3d.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/types.h>

#include <cstddef>
#include <map>
#include <string>

namespace Orvyn {

class OpenglShader {
public:
    OpenglShader(std::string vertexSource, std::string fragmentSource);
    virtual ~OpenglShader();

    // It owns its program name: a copy would delete it twice.
    OpenglShader(const OpenglShader &) = delete;
    OpenglShader &operator=(const OpenglShader &) = delete;

    // Binds attribute `name` to `location` when the program is linked. A
    // name already given keeps its first location.
    void addAttribute(const std::string &name, gl::GLuint location);

    // Compiles and links. On failure the program stays 0 and the log is
    // printed.
    void build();

    // Makes the program current, building it first when it is not built;
    // with a failed build no program is current afterwards.
    void use();

    // The program name, 0 until a build succeeds.
    gl::GLuint program() const { return program_; }

    // Vertex attributes read from the bound array buffer: `components`
    // floats at byte `offset`, `stride` bytes apart. Nothing unless linked.
    void setAttributePointer2(gl::GLuint index, std::size_t offset, gl::GLsizei stride);
    void setAttributePointer3(gl::GLuint index, std::size_t offset, gl::GLsizei stride);
    void disableAttribute(gl::GLuint index);

    // Binds `texture` to `target` on texture unit `unit` and points sampler
    // `name` at that unit. The texture is bound even when the program has no
    // such sampler. Nothing unless linked.
    //
    // A 2-D texture named 0 (a layer parameter set to none, an image not
    // made) binds a 1 x 1 transparent black texture instead: unit 0 of a
    // core context samples as opaque black, which the channel swap turns
    // into transparent blue, so a missing image reads as (0, 0, 0, 0).
    void setTexture(const char *name, gl::GLenum target, gl::GLuint texture, int unit);
    void setTexture(const char *name, gl::GLuint texture, int unit); // a 2-D texture

    // Uniform setters. Each asks for the uniform's location on every call,
    // does nothing when the program is not built or has no such (active)
    // uniform, and expects the program to be current (use()).
    void setUniform1f(const char *name, float value);
    void setUniform1i(const char *name, int value);
    void setUniform2f(const char *name, const Vector2d &value);
    void setUniform2f(const char *name, float x, float y);
    void setUniform2f(const char *name, const Vector2f &value);
    void setUniform3f(const char *name, float x, float y, float z);
    void setUniform3f(const char *name, const Vector3d &value);
    void setUniform4f(const char *name, const Color4 &colour); // r, g, b, a
    void setUniform4f(const char *name, float x, float y, float z, float w);

    // Arrays of `count` floats, vec3s or vec4s.
    void setUniform1fv(const char *name, const float *values, int count);
    void setUniform3fv(const char *name, const float *values, int count);
    void setUniform4fv(const char *name, const float *values, int count);

    // mat4 from the matrix's column-major storage, converted to float.
    void setUniformMatrix4fv(const char *name, const Matrix4d &matrix);
    void setUniformMatrix4fv(const char *name, const Matrix4d *matrices, int count);
    // `count` mat4s of 16 floats each, column-major.
    void setUniformMatrix4fv(const char *name, const float *values, int count);

    // mat3s from 2-D transforms: each becomes the columns
    // (e0, e3, 0), (e1, e4, 0), (e2, e5, 1).
    void setUniformMatrix3fv(const char *name, const Affine2D &transform);
    void setUniformMatrix3fv(const char *name, const Affine2D *transforms, int count);

private:
    // The uniform's location, or -1 when there is nothing to set.
    gl::GLint location(const char *name) const;
    void setAttributePointer(gl::GLuint index, gl::GLint components, std::size_t offset,
                             gl::GLsizei stride);
    gl::GLuint transparentTexture();

    std::string vertexSource_;
    std::string fragmentSource_;
    gl::GLuint program_ = 0;
    std::map<std::string, gl::GLuint> attributes_; // by name, bound in name order
    GlTexture transparentTexture_; // made on the first bind of texture 0
};

} // namespace Orvyn

/*
 * Draws a mesh's triangles through OpenGL in a fixed order of calls: begin uploads and sets the
 * shared state, beginPass picks opaque or translucent, drawTriangles issues ranges of the index
 * buffer, and end puts the state back. beginPass and drawTriangles rely on the program and vertex
 * array that begin left bound. The program and buffers are made on first use and kept from one
 * begin to the next.
 */
#include "effects/looks/mesh/MeshPainter.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/looks/mesh/MeshShaders.hpp"
#include "framework/render/ShaderConventions.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <string>

using namespace gl;

namespace Orvyn {

void MeshPainter::begin(const std::vector<MeshVertex> &vertices, const std::vector<std::uint32_t> &indices,
                        const Matrix4d &mvp, const UvTransform &uv)
{
    // Made here and not in the constructor, because compiling a program needs a current context.
    if (!program_) {
        program_ = std::make_unique<OpenglShader>(
            kMeshVertexShader, effectFragmentSource(std::string(kPremultipliedReadGlsl) + kMeshFragmentShader));
        program_->addAttribute("position", 0);
        program_->addAttribute("input_uv", 1);
    }
    if (!vertexBuffer_) {
        vertexBuffer_ = GlBuffer::create();
        indexBuffer_ = GlBuffer::create();
        ++bufferCreations_;
    }

    // The element binding belongs to the vertex array: bind that first.
    vertexArray_.bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    // Gives the buffer new storage on every call, so the mesh may change size between frames.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The colours are already multiplied by their alpha, hence GL_ONE for the source: multiplying
    // again would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program_->use();
    // An attribute pointer records the buffer bound to GL_ARRAY_BUFFER at this moment, so the
    // vertex buffer must still be bound.
    program_->setAttributePointer3(0, kMeshPositionOffset, sizeof(MeshVertex));
    program_->setAttributePointer2(1, kMeshUvOffset, sizeof(MeshVertex));
    program_->setUniform2f("uvScale", static_cast<float>(uv.scaleX), static_cast<float>(uv.scaleY));
    program_->setUniform2f("uvOffset", static_cast<float>(uv.offsetX), static_cast<float>(uv.offsetY));
    program_->setUniformMatrix4fv("mvp", mvp);
}

void MeshPainter::beginPass(MeshPass pass)
{
    const bool opaque = pass == MeshPass::Opaque;
    program_->setUniform1i("translucentPass", opaque ? 0 : 1);
    glDepthMask(opaque ? GL_TRUE : GL_FALSE);
}

void MeshPainter::drawTriangles(GLuint texture, float multiplier16bit, std::size_t first, std::size_t count,
                                OuterWinding outer)
{
    program_->setUniform1f("multiplier16bit", multiplier16bit);
    program_->setTexture("videoTexture", texture, 0);
    const auto indexCount = static_cast<GLsizei>(count);
    // With an element buffer bound, GL takes this pointer as a byte offset: first = 6 gives 24.
    const auto *offset = reinterpret_cast<const void *>(first * sizeof(std::uint32_t));
    if (outer == OuterWinding::Unknown) {
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset);
        return;
    }
    // A triangle shows one side only: the outer side is drawn as it lies,
    // the inner side pushed back.
    glEnable(GL_CULL_FACE);
    glFrontFace(outer == OuterWinding::CounterClockwise ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Factor 0 ignores the triangle's slope; one unit is the smallest depth step sure to be told
    // apart. Under GL_LESS the inner side then loses to an outer side at the same depth.
    glPolygonOffset(0.0f, 1.0f);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
}

void MeshPainter::end()
{
    // The enabled flags belong to the vertex array, so they are cleared while it is still bound.
    program_->disableAttribute(0);
    program_->disableAttribute(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // glClear obeys the depth mask too: left off after the translucent pass, it would keep a later
    // clear from touching depth.
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void MeshPainter::release()
{
    // bufferCreations_ is left alone, so a begin after this raises it further.
    program_.reset();
    vertexArray_.release();
    vertexBuffer_.reset();
    indexBuffer_.reset();
}

} // namespace Orvyn

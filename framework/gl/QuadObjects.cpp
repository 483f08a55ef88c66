/*
 * Keeps the objects for one quad and draws it in two steps: begin() makes the program current and
 * binds the vertices, draw() issues the triangles and unbinds. The buffer is filled once, but the
 * attribute pointers are set on each begin(), because a vertex array made for a new context starts
 * without them.
 */
#include "framework/gl/QuadObjects.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn {

std::unique_ptr<OpenglShader> makeFullFrameQuadProgram(std::string fragmentSource)
{
    auto program = std::make_unique<OpenglShader>(kFullFrameQuadVertexShader, std::move(fragmentSource));
    program->addAttribute("position", 0);
    program->addAttribute("input_uv", 1);
    return program;
}

void QuadObjects::bindVertices(const void *vertices, std::size_t bytes)
{
    vertexArray.bind();
    if (vertexBuffer) {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.name());
        return;
    }
    GlBuffer buffer = GlBuffer::create();
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STATIC_DRAW);
    // Renders on other threads' contexts draw from this buffer next.
    glFlush();
    // Kept only once filled, so a non-empty vertexBuffer means the data is in place; later calls
    // return early and ignore their `vertices`.
    vertexBuffer = std::move(buffer);
}

bool QuadObjects::begin(const std::array<float, 30> &vertices)
{
    if (!program)
        return false;
    program->use();
    // use() returns nothing, so a name still 0 is how a failed build shows.
    if (program->program() == 0)
        return false;
    bindVertices(vertices);
    program->setAttributePointer3(0, kQuadPositionOffset, kQuadVertexStride);
    program->setAttributePointer2(1, kQuadUvOffset, kQuadVertexStride);
    return true;
}

void QuadObjects::draw()
{
    glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
    // Attribute enables belong to the bound vertex array, so they go before unbind().
    program->disableAttribute(0);
    program->disableAttribute(1);
    unbind();
}

void QuadObjects::unbind()
{
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void QuadObjects::release()
{
    program.reset();
    vertexArray.release();
    vertexBuffer.reset();
}

} // namespace Orvyn

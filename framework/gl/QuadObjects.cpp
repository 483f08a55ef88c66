#include "framework/gl/QuadObjects.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn {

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
    vertexBuffer = std::move(buffer);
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

// Objects each context must have of its own: one per context that asks,
// made in that context, and at release deleted in the current context and
// only forgotten elsewhere.
#include "framework/gl/PerContext.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/boolean.h>
#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <array>

using namespace gl;

namespace Orvyn::testing {
namespace {

using PerContextTest = GlFixture;

TEST_F(PerContextTest, EachContextGetsAVertexArrayOfItsOwnSetUpOnce)
{
    PerContextVertexArray array;
    int setups = 0;
    const auto setup = [&setups] { ++setups; };

    const GLuint here = array.bind(setup);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(here));
    EXPECT_EQ(array.bind(setup), here) << "kept from render to render";
    EXPECT_EQ(setups, 1);

    RenderThread other;
    GLuint there = 0;
    bool usableThere = false;
    other.run([&] {
        there = array.bind(setup);
        // A name from this context's own namespace, bound without error.
        usableThere = glIsVertexArray(there) == GL_TRUE && drainErrors().empty();
        EXPECT_EQ(array.bind(setup), there);
        EXPECT_EQ(array.current(), there);
        glBindVertexArray(0);
    });
    EXPECT_TRUE(usableThere);
    EXPECT_EQ(setups, 2) << "set up once in each context";
    EXPECT_EQ(array.contextCount(), 2u);
    EXPECT_EQ(array.current(), here) << "this context's is unchanged";
    EXPECT_EQ(glIsVertexArray(here), GL_TRUE);
    glBindVertexArray(0);
}

TEST_F(PerContextTest, ReleaseDeletesTheCurrentContextsAndForgetsTheOthers)
{
    PerContextVertexArray array;
    const GLuint here = array.bind();
    glBindVertexArray(0);
    RenderThread other;
    GLuint there = 0;
    other.run([&] {
        there = array.bind();
        glBindVertexArray(0);
    });

    array.release();
    EXPECT_EQ(array.contextCount(), 0u);
    EXPECT_EQ(glIsVertexArray(here), GL_FALSE) << "deleted in its own context";
    bool stillThere = false;
    other.run([&] { stillThere = glIsVertexArray(there) == GL_TRUE; });
    EXPECT_TRUE(stillThere) << "another context's array is never deleted from here";

    // A later use makes a new one.
    EXPECT_NE(array.bind(), 0u);
    EXPECT_EQ(array.contextCount(), 1u);
    glBindVertexArray(0);
}

// The quad's buffer is shared and filled once; each context draws from it
// through its own vertex array. Release takes the program, this context's
// array and the buffer.
TEST_F(PerContextTest, QuadObjectsShareTheBufferAndKeepAnArrayPerContext)
{
    const std::array<float, 4> firstFill = {1, 2, 3, 4};
    const std::array<float, 4> secondFill = {9, 9, 9, 9};
    QuadObjects quad;
    quad.program = std::make_unique<OpenglShader>(
        "#version 330\nin vec3 position;\nvoid main() { gl_Position = vec4(position, 1.0); }\n",
        "#version 330\nout vec4 colourOut;\nvoid main() { colourOut = vec4(1.0); }\n");
    quad.program->use();
    const GLuint program = quad.program->program();
    quad.bindVertices(firstFill);
    const GLuint buffer = quad.vertexBuffer.name();
    const GLuint here = quad.vertexArray.current();
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffer));
    QuadObjects::unbind();
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), 0);

    RenderThread other;
    std::array<float, 4> contents{};
    other.run([&] {
        quad.bindVertices(secondFill);
        EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffer));
        EXPECT_EQ(glIsVertexArray(quad.vertexArray.current()), GL_TRUE);
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof contents, contents.data());
        QuadObjects::unbind();
    });
    EXPECT_EQ(contents, firstFill) << "filled once, by the first use";
    EXPECT_EQ(quad.vertexArray.contextCount(), 2u);

    glUseProgram(0);
    quad.release();
    EXPECT_EQ(glIsProgram(program), GL_FALSE);
    EXPECT_EQ(glIsVertexArray(here), GL_FALSE);
    EXPECT_EQ(glIsBuffer(buffer), GL_FALSE);
    EXPECT_EQ(quad.vertexArray.contextCount(), 0u);
    EXPECT_TRUE(liveObjects().empty()) << liveObjects();
}

} // namespace
} // namespace Orvyn::testing

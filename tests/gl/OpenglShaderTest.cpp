// Shader programs: built on first use, reported on standard output when the
// sources are wrong (and then drawing nothing, raising nothing), attributes at
// the locations asked for, uniforms holding exactly what GL is given.
#include "framework/gl/GlRefusal.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/boolean.h>
#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace gl;

namespace Orvyn::testing {
namespace {

using OpenglShaderTest = GlFixture;

// Reading uv keeps the vertex stage's uv output, and with it the input_uv attribute, in use. A
// linker may drop an attribute that feeds nothing, and its location would then read back as -1 in
// the attribute test.
constexpr const char *kFragment = R"(#version 330
in vec2 uv;
out vec4 colourOut;
void main()
{
    colourOut = vec4(uv, 0.0, 1.0);
}
)";

// One pair of sources that cannot become a program, with the stage at fault shown by the heading
// its report must carry.
struct BrokenSources {
    const char *label;
    const char *vertex;
    const char *fragment;
    const char *heading; // what the report starts with
};

// The order matters: the test of a pass ended by a failed program takes entry 1, whose fragment
// stage does not compile, by its index.
const BrokenSources kBrokenSources[] = {
    {"vertex does not compile",
     "#version 330\nvoid main()\n{\n    gl_Position = notDeclared;\n}\n", kFragment,
     "Shader vert error:\n"},
    {"fragment does not compile", kFullFrameQuadVertexShader,
     "#version 330\nout vec4 colourOut;\nvoid main()\n{\n    colourOut = notDeclared;\n}\n",
     "Shader frag error:\n"},
    // Each stage compiles; the fragment stage calls a function no stage defines.
    {"does not link", kFullFrameQuadVertexShader,
     "#version 330\nvec4 definedNowhere();\nout vec4 colourOut;\n"
     "void main()\n{\n    colourOut = definedNowhere();\n}\n",
     "Program error:\n"},
};

// A failed build prints its log and raises: a pass without its program
// must not pass for one that drew.
std::string useCapturingStdout(OpenglShader &shader)
{
    ::testing::internal::CaptureStdout();
    // EXPECT_THROW catches whatever is thrown and only records a failure, so the capture begun
    // above is always ended by the next line. An exception that escaped here would leave standard
    // output captured for the tests that follow.
    EXPECT_THROW(shader.use(), GlRefusal);
    return ::testing::internal::GetCapturedStdout();
}

TEST_F(OpenglShaderTest, WrongSourcesAreReportedOnEveryUseAndLeaveNoProgram)
{
    for (const BrokenSources &broken : kBrokenSources) {
        SCOPED_TRACE(broken.label);
        // Wrong sources raise nothing here, because the constructor only takes them; the build
        // waits for use().
        OpenglShader shader(broken.vertex, broken.fragment);
        const std::string first = useCapturingStdout(shader);
        EXPECT_EQ(shader.program(), 0u);
        EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);
        // The heading is asserted, not just expected, since the substr below throws when the
        // printed text is shorter than the heading.
        ASSERT_TRUE(first.starts_with(broken.heading)) << first;
        ASSERT_TRUE(first.ends_with("\n")) << first;
        // What is left still ends in the newline checked above, so a size of 1 would mean an empty
        // log; hence the comparison with 1 and not with 0.
        const std::string log = first.substr(std::string(broken.heading).size());
        EXPECT_GT(log.size(), 1u) << "the driver's log follows the heading";

        const std::string second = useCapturingStdout(shader);
        EXPECT_EQ(second, first) << "a failed build is tried and reported again";
        EXPECT_EQ(shader.program(), 0u);
        EXPECT_TRUE(drainErrors().empty());
    }
    // Checked after the loop, when each shader of the table has been destroyed, so whatever is
    // counted here has outlived its owner.
    EXPECT_TRUE(liveObjects().programs.empty()) << "failed programs are deleted";
    EXPECT_TRUE(liveObjects().shaders.empty()) << "shader objects are deleted";
}

TEST_F(OpenglShaderTest, ALongLogIsCutToTheLogBuffer)
{
    // Each of the forty lines uses a name of its own that is not declared, such as "float value0 =
    // undeclared0;", so that the compiler has a separate error to report for each.
    std::string fragment = "#version 330\nout vec4 colourOut;\nvoid main()\n{\n";
    for (int i = 0; i < 40; ++i)
        fragment += "    float value" + std::to_string(i) + " = undeclared" + std::to_string(i) +
                    ";\n";
    fragment += "    colourOut = vec4(1.0);\n}\n";
    OpenglShader shader(kFullFrameQuadVertexShader, fragment);

    const std::string printed = useCapturingStdout(shader);
    const std::string heading = "Shader frag error:\n";
    ASSERT_TRUE(printed.starts_with(heading)) << printed;
    // Takes off the heading in front and the one newline at the end, leaving the log alone. The
    // heading has 19 characters, so a print of 531 leaves 531 - 19 - 1 = 511.
    const std::string log = printed.substr(heading.size(), printed.size() - heading.size() - 1);
    // 511 characters and a terminating null fill 512 bytes. The lower bound beside it fails a log
    // that was cut far too early, which the upper bound alone would let through.
    EXPECT_LE(log.size(), 511u);
    EXPECT_GE(log.size(), 400u) << "forty errors fill the buffer";
}

// A program that cannot be built ends the pass with an error (516) before
// it draws; the layer keeps what was drawn before it.
TEST_F(OpenglShaderTest, AFailedProgramEndsThePassAndLeavesTheLayerAsItWas)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(3, 2);
    target.bind();
    ColourPass green;
    // Fills the layer before the failure, so that there is something to lose: a layer cleared or
    // drawn over by the failed program would not read back as opaque green.
    green.draw({0.0f, 1.0f, 0.0f, 1.0f});

    QuadObjects broken;
    broken.program = std::make_unique<OpenglShader>(kFullFrameQuadVertexShader, kBrokenSources[1].fragment);
    ::testing::internal::CaptureStdout();
    // Caught by hand and not with EXPECT_THROW, because the refusal's code has to be looked at as
    // well. The output captured around it is thrown away, as other tests check the report.
    try {
        broken.program->use();
        ADD_FAILURE() << "a program that did not build was used";
    } catch (const GlRefusal &refusal) {
        EXPECT_EQ(refusal.code(), PF_Err_BAD_CALLBACK_PARAM);
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(drainErrors().empty());

    target.composite(1.0f);
    // Four bytes a pixel, alpha first: 3 x 2 pixels give 24 bytes, and i = 20 is the alpha of
    // pixel 5.
    const std::vector<std::uint8_t> pixels = readPixels(3, 2);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_EQ(pixels[i + 0], 255) << "alpha, pixel " << i / 4;
        EXPECT_EQ(pixels[i + 1], 0) << "red, pixel " << i / 4;
        EXPECT_EQ(pixels[i + 2], 255) << "green, pixel " << i / 4;
        EXPECT_EQ(pixels[i + 3], 0) << "blue, pixel " << i / 4;
    }
}

// A missing image (texture name 0, as a layer parameter set to none gives)
// reads as transparent black. Unit 0 of a core context would read opaque
// black, which the channel swap of host-ordered images turns into opaque
// blue.
TEST_F(OpenglShaderTest, AMissingTextureReadsAsTransparentBlack)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(2, 2);
    target.bind();
    TexturePass pass;
    pass.draw(0);
    EXPECT_TRUE(drainErrors().empty());

    target.composite(1.0f);
    const std::vector<std::uint8_t> pixels = readPixels(2, 2);
    // Alpha is compared along with the colours. Opaque black would differ in the first byte of
    // each pixel, 255 against 0, even though its colours are all 0.
    EXPECT_EQ(pixels, std::vector<std::uint8_t>(pixels.size(), 0));
}

TEST_F(OpenglShaderTest, AnAttributeKeepsTheFirstLocationGivenForIt)
{
    OpenglShader shader(kFullFrameQuadVertexShader, kFragment);
    // Locations are given before use(), which builds the program: GL applies a location bound to a
    // name when the program is linked, not afterwards. The second request for "position" asks for
    // 0, and the 2 read back below shows that it did not replace the first.
    shader.addAttribute("position", 2);
    shader.addAttribute("position", 0);
    shader.addAttribute("input_uv", 1);
    shader.use();
    ASSERT_NE(shader.program(), 0u);
    EXPECT_EQ(glGetAttribLocation(shader.program(), "position"), 2);
    EXPECT_EQ(glGetAttribLocation(shader.program(), "input_uv"), 1);
}

// Every uniform below is read by the shader, so none is removed.
constexpr const char *kUniformFragment = R"(#version 330
uniform float f;
uniform int i;
uniform vec2 fromVector2d;
uniform vec2 fromFloats2;
uniform vec2 fromVector2f;
uniform vec3 fromFloats3;
uniform vec3 fromVector3d;
uniform vec4 fromColour;
uniform vec4 fromFloats4;
uniform float floats[3];
uniform vec3 vec3s[2];
uniform vec4 vec4s[2];
uniform mat4 fromMatrix4d;
uniform mat4 fromMatrices4d[2];
uniform mat4 fromFloats16;
uniform mat3 transforms[2];
out vec4 colourOut;
void main()
{
    vec4 sum = vec4(f + float(i)) + vec4(fromVector2d + fromFloats2 + fromVector2f, 0.0, 0.0)
        + vec4(fromFloats3 + fromVector3d, 0.0) + fromColour + fromFloats4
        + vec4(floats[0] + floats[1] + floats[2]) + vec4(vec3s[0] + vec3s[1], 0.0)
        + vec4s[0] + vec4s[1] + fromMatrix4d[0] + fromMatrices4d[0][1] + fromMatrices4d[1][2]
        + fromFloats16[3] + vec4(transforms[0][0] + transforms[1][2], 0.0);
    colourOut = sum;
}
)";

// A 2-D transform as the 3 x 3 matrix it stands for, row by row, written
// out column by column: the array GL holds for a mat3.
std::vector<float> columnMajor3(const Affine2D &t)
{
    // The six numbers are the two upper rows; the last row is always 0, 0, 1. For {0.5, -0.25, 10,
    // 0.75, 2, -3.5} the result is 0.5, 0.75, 0, then -0.25, 2, 0, then 10, -3.5, 1.
    const double rows[3][3] = {{t.e[0], t.e[1], t.e[2]}, {t.e[3], t.e[4], t.e[5]}, {0, 0, 1}};
    std::vector<float> columns;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            columns.push_back(static_cast<float>(rows[r][c]));
    return columns;
}

// Rows given as set() takes them, written out column by column.
std::vector<float> columnMajor4(const std::array<double, 16> &rowByRow)
{
    std::vector<float> columns;
    // The column is the outer loop, so column 1 collects elements 1, 5, 9 and 13 of the input.
    // Swapping the loops would give the rows back unchanged.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            columns.push_back(static_cast<float>(rowByRow[4 * r + c]));
    return columns;
}

// Lets one array serve both as the matrix handed to a setter and, through columnMajor4, as the
// values expected back.
Matrix4d fromRows(const std::array<double, 16> &m)
{
    Matrix4d matrix;
    matrix.set(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12],
               m[13], m[14], m[15]);
    return matrix;
}

std::vector<float> uniformFloats(GLuint program, const char *name, std::size_t count)
{
    const GLint location = glGetUniformLocation(program, name);
    EXPECT_NE(location, -1) << name;
    // glGetUniformfv writes as many floats as the uniform's type has, whatever count says, so
    // there is room for a mat4, the largest read here. Should the name not be found, nothing is
    // written and the -999 shows up in the comparison.
    std::vector<float> values(16, -999.0f);
    glGetUniformfv(program, location, values.data());
    values.resize(count);
    return values;
}

// set uploads a whole uniform, while element may name just one entry of an array; the size of
// expected decides how many floats are compared.
struct UniformCase {
    const char *element; // the uniform (or array element) read back
    std::function<void(OpenglShader &)> set;
    std::vector<float> expected;
};

TEST_F(OpenglShaderTest, SettersUploadTheValuesInTheOrderGlReadsThem)
{
    // The matrix is not symmetric, so a transposed upload cannot pass. 0.1 has no exact binary
    // form, so the conversion from double to float is put to the test too.
    const std::array<double, 16> rows = {0.1,  2.0,  3.0,  4.0,  5.0,  6.5,  7.0,  8.0,
                                         9.0,  10.0, 11.0, 12.0, 13.0, 14.0, 15.0, 16.25};
    // Negated so that the two matrices of an array differ in each element, and reading entry 1
    // cannot succeed with the values of entry 0.
    std::array<double, 16> rows2 = rows;
    for (double &v : rows2)
        v = -v;
    const Affine2D first = [] {
        Affine2D t;
        t.e = {0.5, -0.25, 10.0, 0.75, 2.0, -3.5};
        return t;
    }();
    const Affine2D second = [] {
        Affine2D t;
        t.e = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5};
        return t;
    }();
    const float floats[3] = {0.5f, -1.5f, 2.5f};
    const float vec3s[6] = {1, 2, 3, 4, 5, 6};
    const float vec4s[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    float sixteen[16];
    for (int k = 0; k < 16; ++k)
        sixteen[k] = static_cast<float>(k) * 0.5f;

    // Array cases read the last entry, or both for transforms, which shows that the count and the
    // stride were right: vec3s[1] must be 4, 5, 6. Plain float arrays are expected back in the
    // order given, while Matrix4d and Affine2D values are expected column by column. Several
    // lambdas refer to the arrays above, so the table must not outlive them.
    const std::vector<UniformCase> cases = {
        {"f", [](OpenglShader &s) { s.setUniform1f("f", 0.375f); }, {0.375f}},
        {"fromVector2d",
         [](OpenglShader &s) { s.setUniform2f("fromVector2d", Vector2d(1.5, -2.0)); },
         {1.5f, -2.0f}},
        {"fromFloats2", [](OpenglShader &s) { s.setUniform2f("fromFloats2", 3.0f, 4.0f); }, {3, 4}},
        {"fromVector2f",
         [](OpenglShader &s) { s.setUniform2f("fromVector2f", Vector2f(5.0f, 6.0f)); },
         {5, 6}},
        {"fromFloats3", [](OpenglShader &s) { s.setUniform3f("fromFloats3", 1, 2, 3); }, {1, 2, 3}},
        {"fromVector3d",
         [](OpenglShader &s) { s.setUniform3f("fromVector3d", Vector3d(0.1, 0.2, 0.3)); },
         {0.1f, 0.2f, 0.3f}},
        {"fromColour",
         [](OpenglShader &s) { s.setUniform4f("fromColour", Color4(0.1, 0.2, 0.3, 0.4)); },
         {0.1f, 0.2f, 0.3f, 0.4f}},
        {"fromFloats4", [](OpenglShader &s) { s.setUniform4f("fromFloats4", 4, 3, 2, 1); },
         {4, 3, 2, 1}},
        {"floats[2]", [&](OpenglShader &s) { s.setUniform1fv("floats", floats, 3); }, {2.5f}},
        {"vec3s[1]", [&](OpenglShader &s) { s.setUniform3fv("vec3s", vec3s, 2); }, {4, 5, 6}},
        {"vec4s[1]", [&](OpenglShader &s) { s.setUniform4fv("vec4s", vec4s, 2); }, {5, 6, 7, 8}},
        {"fromMatrix4d",
         [&](OpenglShader &s) { s.setUniformMatrix4fv("fromMatrix4d", fromRows(rows)); },
         columnMajor4(rows)},
        {"fromMatrices4d[1]",
         [&](OpenglShader &s) {
             const Matrix4d both[2] = {fromRows(rows), fromRows(rows2)};
             s.setUniformMatrix4fv("fromMatrices4d", both, 2);
         },
         columnMajor4(rows2)},
        {"fromFloats16",
         [&](OpenglShader &s) { s.setUniformMatrix4fv("fromFloats16", sixteen, 1); },
         std::vector<float>(std::begin(sixteen), std::end(sixteen))},
        {"transforms[0]",
         [&](OpenglShader &s) {
             const Affine2D both[2] = {first, second};
             s.setUniformMatrix3fv("transforms", both, 2);
         },
         columnMajor3(first)},
        {"transforms[1]",
         [&](OpenglShader &s) {
             const Affine2D both[2] = {first, second};
             s.setUniformMatrix3fv("transforms", both, 2);
         },
         columnMajor3(second)},
    };

    OpenglShader shader(kFullFrameQuadVertexShader, kUniformFragment);
    shader.use();
    ASSERT_NE(shader.program(), 0u);
    for (const UniformCase &c : cases) {
        SCOPED_TRACE(c.element);
        c.set(shader);
        // The comparison is exact: a float uniform gives back the float it was set to, so no
        // tolerance is needed.
        EXPECT_EQ(uniformFloats(shader.program(), c.element, c.expected.size()), c.expected);
    }

    // Kept out of the table because its value is read back as an integer, with glGetUniformiv.
    shader.setUniform1i("i", -7);
    GLint readInt = 0;
    glGetUniformiv(shader.program(), glGetUniformLocation(shader.program(), "i"), &readInt);
    EXPECT_EQ(readInt, -7);
    EXPECT_TRUE(drainErrors().empty());
}

// The compiler drops uniforms the shader never reads; setting one is a
// quiet no-op, and a texture set under a missing name is still bound.
TEST_F(OpenglShaderTest, NamesTheProgramLacksAreSkippedQuietly)
{
    OpenglShader shader(kFullFrameQuadVertexShader, R"(#version 330
uniform float unused;
uniform sampler2D unusedImage;
in vec2 uv;
out vec4 colourOut;
void main()
{
    colourOut = vec4(uv, 0.0, 1.0);
}
)");
    shader.use();
    ASSERT_NE(shader.program(), 0u);
    // Asserted because the calls below would prove nothing about removed names if the compiler had
    // kept this one.
    ASSERT_EQ(glGetUniformLocation(shader.program(), "unused"), -1) << "the premise: removed";

    shader.setUniform1f("unused", 1.0f);
    // A name absent from the source altogether, beside "unused", which is declared and then
    // removed; GL answers -1 for both.
    shader.setUniform4f("neverDeclared", Color4());
    const Affine2D identity;
    shader.setUniformMatrix3fv("neverDeclared", identity);
    shader.setUniformMatrix4fv("unused", Matrix4d());
    EXPECT_TRUE(drainErrors().empty());

    const GLuint texture = makeTexture(1, 1, {1, 2, 3, 4});
    // Unit 3 differs from the default unit 0, so the checks below can tell that the call itself
    // selected the unit and bound the texture there.
    shader.setTexture("unusedImage", texture, 3);
    EXPECT_EQ(static_cast<GLenum>(integer(GL_ACTIVE_TEXTURE)), GL_TEXTURE3);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
    EXPECT_TRUE(drainErrors().empty());
    // glBindTexture acts on the active unit, so unit 3 is emptied before unit 0 is made active
    // again.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDeleteTextures(1, &texture);
}

// Programs are shared: one built on another thread's context serves this
// one as it is, without a second build.
TEST_F(OpenglShaderTest, AProgramBuiltInOneContextServesAnother)
{
    OpenglShader shader(kFullFrameQuadVertexShader, kFragment);
    RenderThread other;
    GLuint built = 0;
    other.run([&] {
        shader.use();
        built = shader.program();
    });
    // Asserted out here since a fatal assertion inside the lambda would only leave the lambda and
    // let the test run on.
    ASSERT_NE(built, 0u);

    ::testing::internal::CaptureStdout();
    shader.use();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // The same name as on the other thread, together with the empty output, shows that use() took
    // up the existing program.
    EXPECT_EQ(shader.program(), built);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(built));
    EXPECT_TRUE(drainErrors().empty());
    glUseProgram(0);
}

TEST_F(OpenglShaderTest, TheProgramGoesWithTheShader)
{
    GLuint program = 0;
    {
        OpenglShader shader(kFullFrameQuadVertexShader, kFragment);
        shader.use();
        program = shader.program();
        ASSERT_NE(program, 0u);
        // GL only marks a program for deletion while it is current, and glIsProgram would go on
        // answering GL_TRUE. It is therefore put out of use before the shader leaves this scope.
        glUseProgram(0);
    }
    EXPECT_EQ(glIsProgram(program), GL_FALSE);
    EXPECT_TRUE(liveObjects().empty()) << liveObjects();
}

} // namespace
} // namespace Orvyn::testing

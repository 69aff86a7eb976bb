/*
 * Checks the GPU renderer against a live OpenGL context, mostly by reading GL state back after
 * each step. Render targets are pushed and popped as a stack: the outermost push saves the
 * caller's bindings, and the matching last pop restores them and releases objects marked as
 * orphaned in between. The tests on the fixture share that pattern, while the failure tests build
 * their own context and renderer to see setup refused with a readable reason. The rest covers the
 * version check, which needs no context, and the loading of the multisample entry points, tried
 * with a fake loader and a real one.
 */
#include "gui/foundation/gpu/KilnGLMultisample.h"
#include "gui/foundation/gpu/KilnGLFunctions.h"
#include "gui/foundation/gpu/KilnGPURenderer.h"
#include "support/GLTestRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace
{
using swivel_test::GLTestContext;

// GoogleTest builds a new fixture for each test, so the target stack and the list of releasables
// start afresh every time.
class RendererOnContext : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies need not check the
    // context again.
    void SetUp() override { ASSERT_TRUE (gl.ready()) << gl.problem(); }

    // A query that GL rejects writes nothing, so the result is then 0 and not an indeterminate
    // value.
    static GLint integer (GLenum query)
    {
        GLint value = 0;
        kilnGL().glGetIntegerv (query, &value);
        return value;
    }

    static std::array<GLint, 4> viewport()
    {
        std::array<GLint, 4> box {};
        kilnGL().glGetIntegerv (GL_VIEWPORT, box.data());
        return box;
    }

    // getImpl() is null for a renderer that could not be set up, so this may be used only on a
    // working one.
    KilnGPURenderer::Impl& impl() { return *renderer->getImpl(); }

    swivel_test::GLTestRenderer gl { 4, 4 };
    // Refers to the pointer inside gl, which keeps the ownership. It must stay declared after gl,
    // because members are initialised in the order of their declaration.
    std::unique_ptr<KilnGPURenderer>& renderer = gl.renderer;
};
} // namespace

TEST_F (RendererOnContext, NullTargetChangesNothingAndPopsLikeAnyOther)
{
    // The first pair is the layer's origin, which reaches the quad renderer as its viewport
    // offset; the second is its size. The GL viewport itself starts at 0, 0 whatever the origin.
    const auto outer = KilnRenderTarget::makeLayer ({ 3, 4 }, { 20, 10 });
    const auto inner = KilnRenderTarget::makeLayer ({ 0, 0 }, { 8, 6 });

    renderer->pushRenderTarget (outer.get());
    const auto outerFramebuffer = integer (GL_FRAMEBUFFER_BINDING);
    EXPECT_EQ (GLuint (outerFramebuffer), outer->framebufferId);
    EXPECT_EQ (viewport(), (std::array<GLint, 4> { 0, 0, 20, 10 }));
    EXPECT_EQ (impl().quadRender->viewportOffset, (KilnPointF { 3, 4 }));

    renderer->pushRenderTarget (nullptr);
    EXPECT_EQ (integer (GL_FRAMEBUFFER_BINDING), outerFramebuffer);
    EXPECT_EQ (viewport(), (std::array<GLint, 4> { 0, 0, 20, 10 }));
    // The null target takes a stack entry of its own although it binds nothing; without one, its
    // pop would remove the outer target instead.
    EXPECT_EQ (impl().targetStack.size(), 2u);

    renderer->pushRenderTarget (inner.get());
    EXPECT_EQ (GLuint (integer (GL_FRAMEBUFFER_BINDING)), inner->framebufferId);
    EXPECT_EQ (viewport(), (std::array<GLint, 4> { 0, 0, 8, 6 }));

    renderer->popRenderTarget(); // back to the null entry: nothing is rebound
    EXPECT_EQ (GLuint (integer (GL_FRAMEBUFFER_BINDING)), inner->framebufferId);
    renderer->popRenderTarget(); // back to the outer target
    EXPECT_EQ (integer (GL_FRAMEBUFFER_BINDING), outerFramebuffer);
    EXPECT_EQ (viewport(), (std::array<GLint, 4> { 0, 0, 20, 10 }));
    // The quad renderer keeps its own copy of offset and size, so a pop has to bring that back
    // along with the GL state.
    EXPECT_EQ (impl().quadRender->viewportOffset, (KilnPointF { 3, 4 }));
    EXPECT_EQ (impl().quadRender->viewportSize, (std::array<unsigned, 2> { 20, 10 }));

    renderer->popRenderTarget();
    EXPECT_TRUE (impl().targetStack.empty());
    // Making a layer does not register it with the renderer, so the test has to release its
    // targets itself while the context is still current.
    outer->release();
    inner->release();
}

TEST_F (RendererOnContext, LastPopRestoresTheBindingsOfTheFirstPush)
{
    // Generated names are not 0, so the checks can tell restored bindings from bindings merely
    // reset to 0.
    GLuint texture = 0, vertexArray = 0, framebuffer = 0;
    kilnGL().glGenTextures (1, &texture);
    kilnGL().glGenVertexArrays (1, &vertexArray);
    kilnGL().glGenFramebuffers (1, &framebuffer);
    kilnGL().glBindTexture (GL_TEXTURE_2D, texture);
    kilnGL().glBindVertexArray (vertexArray);
    kilnGL().glBindFramebuffer (GL_FRAMEBUFFER, framebuffer);

    const auto target = KilnRenderTarget::makeLayer ({}, { 4, 4 });
    KilnTexture drawn (2, 2);
    renderer->pushRenderTarget (target.get());
    impl().quadRender->drawTexture (drawn); // binds its own texture and vertex array
    renderer->popRenderTarget();

    EXPECT_EQ (GLuint (integer (GL_TEXTURE_BINDING_2D)), texture);
    EXPECT_EQ (GLuint (integer (GL_VERTEX_ARRAY_BINDING)), vertexArray);
    EXPECT_EQ (GLuint (integer (GL_FRAMEBUFFER_BINDING)), framebuffer);
    EXPECT_FALSE (impl().bindings.isHeld());

    drawn.release();
    target->release();
    kilnGL().glBindFramebuffer (GL_FRAMEBUFFER, 0);
    kilnGL().glDeleteFramebuffers (1, &framebuffer);
    kilnGL().glBindVertexArray (0);
    kilnGL().glDeleteVertexArrays (1, &vertexArray);
    kilnGL().glDeleteTextures (1, &texture);
}

TEST_F (RendererOnContext, OrphansAreReleasedOnlyAtTheLastPop)
{
    const auto isTexture = GLTestContext::function<PFNGLISTEXTUREPROC> ("glIsTexture");
    const auto isFramebuffer = GLTestContext::function<PFNGLISFRAMEBUFFERPROC> ("glIsFramebuffer");

    auto kept = std::make_shared<KilnTexture> (2, 2);
    auto dropped = std::make_shared<KilnTexture> (2, 2);
    auto droppedLayer = KilnRenderTarget::makeLayer ({}, { 4, 4 });
    // The names are copied while the objects still hold them, because GL is asked about them again
    // after the release.
    const auto droppedName = dropped->textureId;
    const auto droppedLayerTexture = droppedLayer->colourTexture->textureId;
    const auto droppedFramebuffer = droppedLayer->framebufferId;
    impl().addReleasable (kept);
    impl().addReleasable (dropped);
    impl().addReleasable (droppedLayer);

    const auto frame = KilnRenderTarget::makeLayer ({}, { 4, 4 });
    renderer->pushRenderTarget (frame.get());
    // A context is current on one thread at a time, so this thread can only mark the objects;
    // deleting them is left to the thread that pops. The join before the pops makes sure the marks
    // are seen.
    std::thread messageThread ([&] {
        dropped->markOrphaned();
        droppedLayer->markOrphaned();
    });
    messageThread.join();

    renderer->pushRenderTarget (nullptr);
    renderer->popRenderTarget();
    EXPECT_TRUE (isTexture (droppedName)) << "an inner pop releases nothing";
    EXPECT_EQ (impl().releasables.size(), 3u);

    renderer->popRenderTarget();
    EXPECT_FALSE (isTexture (droppedName));
    // Only the layer was registered, yet its colour texture and its framebuffer both have to go
    // with it.
    EXPECT_FALSE (isTexture (droppedLayerTexture));
    EXPECT_FALSE (isFramebuffer (droppedFramebuffer));
    EXPECT_TRUE (isTexture (kept->textureId));
    ASSERT_EQ (impl().releasables.size(), 1u);
    EXPECT_EQ (impl().releasables.front(), kept);
    frame->release();
}

TEST_F (RendererOnContext, ClosingTheContextReleasesEveryObjectAndTheProgram)
{
    const auto isTexture = GLTestContext::function<PFNGLISTEXTUREPROC> ("glIsTexture");
    const auto isProgram = GLTestContext::function<PFNGLISPROGRAMPROC> ("glIsProgram");
    const auto isVertexArray = GLTestContext::function<PFNGLISVERTEXARRAYPROC> ("glIsVertexArray");

    auto texture = std::make_shared<KilnTexture> (2, 2);
    const auto textureName = texture->textureId;
    impl().addReleasable (texture);
    const auto program = impl().quadRender->shader->program;
    const auto vertexArray = impl().quadRender->vertexArray;
    // Makes sure the name was a live program, so that the false after the release means it was
    // deleted.
    ASSERT_TRUE (isProgram (program));

    renderer->releaseGPUResources();
    EXPECT_FALSE (isTexture (textureName));
    // GL keeps a deleted program's name valid while the program is in use, so this also shows that
    // it is no longer the current one.
    EXPECT_FALSE (isProgram (program));
    EXPECT_FALSE (isVertexArray (vertexArray));
    EXPECT_TRUE (impl().releasables.empty());
    // The names go back to 0, which GL ignores when asked to delete it, so no stale name is left
    // behind.
    EXPECT_EQ (impl().quadRender->vertexArray, 0u);
    EXPECT_EQ (impl().quadRender->vertexBuffer, 0u);
    EXPECT_EQ (impl().quadRender->indexBuffer, 0u);
}

//==============================================================================
TEST (GPURendererFailure, ABrokenShaderIsReportedAndNothingIsDrawn)
{
    GLTestContext context;
    ASSERT_TRUE (context.isCurrent()) << context.problem();
    const auto builtIn = KilnQuadShaderSources::builtIn();

    struct Case
    {
        const char* name;
        KilnQuadShaderSources sources;
        const char* expected;
    };
    // Each case breaks one step and keeps the built-in source for the other stage: an undeclared
    // name, a missing semicolon, and a fragment shader without main, which compiles alone and
    // fails only when linked.
    const Case cases[] = {
        { "vertex stage", { "#version 150 core\nvoid main() { gl_Position = undeclared; }\n", builtIn.fragment }, "the vertex stage did not compile" },
        { "fragment stage", { builtIn.vertex, "#version 150 core\nout vec4 c;\nvoid main() { c = vec4 (1) }\n" }, "the fragment stage did not compile" },
        { "link", { builtIn.vertex, "#version 150 core\nout vec4 c;\nvoid notMain() { c = vec4 (1.0); }\n" }, "the program did not link" },
    };

    for (const auto& c : cases)
    {
        KilnGPURenderer renderer (&GLTestContext::loader, c.sources);
        EXPECT_FALSE (renderer.isUsable()) << c.name;
        EXPECT_EQ (renderer.getImpl(), nullptr) << c.name;
        EXPECT_NE (renderer.getProblem().find ("The GPU renderer cannot draw"), std::string::npos) << c.name;
        EXPECT_NE (renderer.getProblem().find (c.expected), std::string::npos) << c.name << ": " << renderer.getProblem();
        renderer.pushRenderTarget (nullptr); // refused without harm
        renderer.popRenderTarget();
        renderer.releaseGPUResources();
    }
}

TEST (GPURendererFailure, NoCurrentContextIsReportedInASentence)
{
    {
        // With the entry points loaded once, the second renderer fails for want of a context and
        // not for missing functions. The resources are released inside the block, before the
        // context goes.
        GLTestContext context; // lets the entry points load
        ASSERT_TRUE (context.isCurrent()) << context.problem();
        KilnGPURenderer loaded (&GLTestContext::loader);
        loaded.releaseGPUResources();
    }
    KilnGPURenderer renderer (&GLTestContext::loader);
    EXPECT_FALSE (renderer.isUsable());
    EXPECT_EQ (renderer.getProblem(), "The GPU renderer cannot draw: no OpenGL context is current.");
}

TEST (GPURendererFailure, VersionsBelowThreePointTwoAreRefused)
{
    // The keys are pointers, so the cases run in no fixed order, which is harmless as they are
    // independent. "10.0" catches a comparison by characters, where 1 would sort below 3, and the
    // ES string is refused although its number is 3.2.
    const std::map<const char*, bool> cases = {
        { "4.5 (Core Profile) Mesa 22.3.6", true },
        { "3.2.0 NVIDIA", true },
        { "3.3", true },
        { "10.0", true },
        { "3.1 Mesa 22.3.6", false },
        { "2.1 Mesa", false },
        { "OpenGL ES 3.2 Mesa", false },
        { "", false },
    };
    for (const auto& [text, sufficient] : cases)
        EXPECT_EQ (kilnGLVersionIsSufficient (text), sufficient) << text;
    // glGetString returns null on an error, so a null version has to count as insufficient.
    EXPECT_FALSE (kilnGLVersionIsSufficient (nullptr));
}

//==============================================================================
namespace
{
int lookups = 0;
// Stands in for a loader that knows one function. The address it returns is not null but is no
// function either, so the entry point filled with it must not be called.
void* onlyBlit (const char* name)
{
    ++lookups;
    static int marker = 0;
    return std::strcmp (name, "glBlitFramebuffer") == 0 ? &marker : nullptr;
}
} // namespace

TEST (GLMultisampleEntryPoints, MissingSlotsStayNullAndFilledSlotsAreNotLookedUpAgain)
{
    KilnGLMultisampleEntryPoints entryPoints;
    lookups = 0;
    // One missing function makes the result false, but the one that was found stays in its slot.
    EXPECT_FALSE (loadGLMultisampleEntryPoints (entryPoints, &onlyBlit));
    EXPECT_TRUE (entryPoints.hasBlitFramebuffer());
    EXPECT_FALSE (entryPoints.hasTexImage2DMultisample());
    EXPECT_EQ (lookups, 2);

    EXPECT_FALSE (loadGLMultisampleEntryPoints (entryPoints, &onlyBlit));
    // Two lookups from the first call plus one for the slot still empty.
    EXPECT_EQ (lookups, 3) << "only the empty slot is looked up again";
    EXPECT_FALSE (loadGLMultisampleEntryPoints (entryPoints, nullptr));
}

TEST (GLMultisampleEntryPoints, ResolveOnARealContext)
{
    GLTestContext context;
    ASSERT_TRUE (context.isCurrent()) << context.problem();
    KilnGLMultisampleEntryPoints entryPoints;
    // Both functions belong to core OpenGL by version 3.2, the lowest the renderer accepts.
    EXPECT_TRUE (loadGLMultisampleEntryPoints (entryPoints, &GLTestContext::loader));
}

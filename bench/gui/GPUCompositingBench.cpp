// One composited frame of the whole editor window (709 x 402 units) at scale
// 2, in milliseconds per frame: a root layer forced to composite through its
// own framebuffer, holding 36 components in a grid. Cases: nothing changed
// (the root layer's cached texture is drawn again), one child dirty (one
// repaint and upload, the root layer rebuilt) and everything dirty (every
// component repainted and uploaded). A frame at 60 Hz is 16.7 ms.
//
//   taskset -c 2 bench_gpu_compositing

#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/gpu/KilnGLFunctions.h"
#include "support/GLTestRenderer.h"
#include "support/VisibleNode.h"
#include "support/SolidPainter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using swivel_test::GLTestContext;

constexpr int windowWidth = 709;
constexpr int windowHeight = 402;
constexpr float scale = 2.0f;
constexpr int columns = 6;
constexpr int rows = 6;

std::shared_ptr<KilnScaffold> makeScaffold (SkColor colour)
{
    auto scaffold = std::make_shared<KilnScaffold> (nullptr, nullptr);
    scaffold->setPainter (std::make_shared<swivel_test::SolidPainter> (colour));
    return scaffold;
}

/** The window's tree, a renderer and a frame on a fresh context. */
struct Window
{
    Window()
    {
        if (! gl.ready())
            return;
        gl.impl().renderScale = scale;
        finish = GLTestContext::function<void (*)()> ("glFinish");

        root = makeScaffold (0xFF303030);
        root->forceLayer = true;
        std::vector<KilnDrawNode> children;
        const int cellWidth = windowWidth / columns, cellHeight = windowHeight / rows;
        for (int i = 0; i < columns * rows; ++i)
        {
            leaves.push_back (makeScaffold (0xFF000000u | uint32_t (i * 0x050709)));
            children.push_back (swivel_test::visibleNode (
                leaves.back(),
                { (i % columns) * cellWidth + 4, (i / columns) * cellHeight + 4, cellWidth - 8, cellHeight - 8 }));
        }
        tree = swivel_test::visibleNode (root, { 0, 0, windowWidth, windowHeight }, 1.0f, std::move (children));
        render();
    }

    void render()
    {
        gl.renderPass (std::vector<KilnDrawNode> { tree });
        finish();
    }

    swivel_test::GLTestRenderer gl { int (windowWidth * scale), int (windowHeight* scale) };
    void (*finish)() = nullptr;
    std::shared_ptr<KilnScaffold> root;
    std::vector<std::shared_ptr<KilnScaffold>> leaves;
    KilnDrawNode tree;
};

template <typename BeforeFrame>
void renderFrames (benchmark::State& state, BeforeFrame beforeFrame)
{
    Window window;
    if (! window.gl.ready())
    {
        state.SkipWithError (window.gl.problem().c_str());
        return;
    }
    for (auto _ : state)
    {
        beforeFrame (window);
        window.render();
    }
}

void NothingChanged (benchmark::State& state)
{
    renderFrames (state, [] (Window&) {});
}

void OneChildDirty (benchmark::State& state)
{
    size_t next = 0;
    renderFrames (state, [&] (Window& w) { w.leaves[next++ % w.leaves.size()]->markDirty(); });
}

void EverythingDirty (benchmark::State& state)
{
    renderFrames (state, [] (Window& w) {
        w.root->markDirty();
        for (auto& leaf : w.leaves)
            leaf->markDirty();
    });
}
} // namespace

BENCHMARK (NothingChanged)->Unit (benchmark::kMillisecond);
BENCHMARK (OneChildDirty)->Unit (benchmark::kMillisecond);
BENCHMARK (EverythingDirty)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();

/*
 * Looks up the two multisample entry points by name, touching only slots that are still null, so
 * that repeated calls keep what earlier ones found.
 */
#include "gui/foundation/gpu/KilnGLMultisample.h"

#include <GL/glcorearb.h>

#include <type_traits>

static_assert (std::is_same_v<KilnGLMultisampleEntryPoints::TexImage2DMultisample, PFNGLTEXIMAGE2DMULTISAMPLEPROC> && std::is_same_v<KilnGLMultisampleEntryPoints::BlitFramebuffer, PFNGLBLITFRAMEBUFFERPROC>);

namespace
{
template <typename Entry>
void fillWhenEmpty (Entry& slot, KilnGLProcLoader loader, const char* name)
{
    if (slot == nullptr && loader != nullptr)
        slot = reinterpret_cast<Entry> (loader (name));
}
} // namespace

bool loadGLMultisampleEntryPoints (KilnGLMultisampleEntryPoints& entryPoints, KilnGLProcLoader loader)
{
    fillWhenEmpty (entryPoints.glTexImage2DMultisample, loader, "glTexImage2DMultisample");
    fillWhenEmpty (entryPoints.glBlitFramebuffer, loader, "glBlitFramebuffer");
    // Both lookups have run by now, so one missing entry does not leave the other unresolved. With
    // a null loader the result just reports what was already filled.
    return entryPoints.hasTexImage2DMultisample() && entryPoints.hasBlitFramebuffer();
}

/*
 * Fills one process-wide table of GL entry points by double-checked locking. A load builds a local
 * candidate under the mutex, copies it into the table once every lookup has succeeded, and then
 * raises tableComplete, after which later loads return early without locking.
 */
#include "gui/foundation/gpu/KilnGLFunctions.h"

#include <atomic>
#include <type_traits>
#include <mutex>

static_assert (std::is_same_v<KilnGLName, GLuint> && std::is_same_v<KilnGLEnum, GLenum> && std::is_same_v<KilnGLInt, GLint>);

namespace
{
KilnGLFunctions table;
std::atomic<bool> tableComplete { false };
std::mutex loading;

template <typename Entry>
bool resolve (KilnGLProcLoader loader, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry> (loader (name));
    return entry != nullptr;
}
} // namespace

bool loadKilnGLFunctions (KilnGLProcLoader loader, std::string* missing)
{
    if (tableComplete.load (std::memory_order_acquire))
        return true;

    const std::lock_guard<std::mutex> lock (loading);
    // Another thread may have completed the table while this one waited. The mutex already orders
    // its writes, so a relaxed load is enough.
    if (tableComplete.load (std::memory_order_relaxed))
        return true;

    if (loader == nullptr)
    {
        if (missing != nullptr)
            *missing = "a loader of OpenGL entry points";
        return false;
    }

    // Lookups go into a local copy, so a failure halfway leaves the shared table untouched and a
    // later call can try again.
    KilnGLFunctions candidate;
#define KILN_GL_RESOLVE_ENTRY(type, name)          \
    if (! resolve (loader, #name, candidate.name)) \
    {                                              \
        if (missing != nullptr)                    \
            *missing = #name;                      \
        return false;                              \
    }
    KILN_GL_FUNCTIONS (KILN_GL_RESOLVE_ENTRY)
#undef KILN_GL_RESOLVE_ENTRY

    table = candidate;
    // Stored after the copy: a thread that reads true with acquire also sees every entry filled.
    tableComplete.store (true, std::memory_order_release);
    return true;
}

bool kilnGLFunctionsLoaded() noexcept
{
    return tableComplete.load (std::memory_order_acquire);
}

const KilnGLFunctions& kilnGL() noexcept
{
    return table;
}

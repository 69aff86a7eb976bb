#pragma once

#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"

#include <memory>

/** Holds the process's KilnLookAndFeel and makes it JUCE's default look and
    feel while it lives.

    Shared through getSharedLookAndFeel(): the editor and every component
    scaffold hold it, and the last of them to let go destroys it. Scaffolds
    can be dropped on the render thread, so the shared pointer destroys the
    wrapper on the message thread: at once when the last reference goes
    there, otherwise through a message posted there (LYRHomeThread). JUCE's
    default look and feel is reset only when it is still this one (a wrapper
    built in the meantime has installed its own).

    Threads: construction and destruction on the message thread.
*/
class KilnLookAndFeelWrapper
{
public:
    KilnLookAndFeelWrapper();
    ~KilnLookAndFeelWrapper();

    KilnLookAndFeelWrapper (const KilnLookAndFeelWrapper&) = delete;
    KilnLookAndFeelWrapper& operator= (const KilnLookAndFeelWrapper&) = delete;

    KilnLookAndFeel& getLookAndFeel() noexcept { return lookAndFeel; }
    const KilnLookAndFeel& getLookAndFeel() const noexcept { return lookAndFeel; }

private:
    KilnLookAndFeel lookAndFeel;
};

/** Message thread: the process-wide look-and-feel wrapper, built when nobody
    holds one (weak cache under a spin lock). Never null. */
std::shared_ptr<KilnLookAndFeelWrapper> getSharedLookAndFeel();

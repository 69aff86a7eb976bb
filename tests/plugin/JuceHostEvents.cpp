// JUCE's X11 layer is declared here only, so that its macros (None, Bool)
// reach no test source.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "JuceHostEvents.h"

#include "support/XDisplayThroughReset.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <poll.h>
#include <thread>

namespace juce
{
// JUCE's hook for pumping the message queue and its window for messages
// (both defined by its Linux event loop and X11 layer).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
extern ::Window juce_messageWindowHandle;
} // namespace juce

namespace swivel_test
{
namespace
{
using Clock = std::chrono::steady_clock;

Bool countConfigureNotify (::Display*, XEvent* event, XPointer count)
{
    if (event->type == ConfigureNotify)
        ++*reinterpret_cast<int*> (count);
    return False; // leaves every event where it is
}

/** Size changes read from the host's connection that JUCE has not handled.
    Looking reads what the connection has received: JUCE's event loop then
    needs waking to handle it (wakeEventLoop). */
int unhandledSizeChanges (::Display* display)
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    int count = 0;
    XEvent unused;
    XCheckIfEvent (display, &unused, &countConfigureNotify, reinterpret_cast<XPointer> (&count));
    return count;
}

/** Events already read from the connection wake JUCE's event loop only with
    the next one that comes in: an event of no meaning to JUCE (a client
    message to its message window, which it passes over) is that one. */
void wakeEventLoop (::Display* display)
{
    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = juce::juce_messageWindowHandle;
    wake.xclient.message_type = XA_STRING;
    wake.xclient.format = 32;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x11 = juce::X11Symbols::getInstance();
    x11->xSendEvent (display, juce::juce_messageWindowHandle, False, NoEventMask, &wake);
    x11->xFlush (display);
}

/** Has JUCE handle the size changes read from its connection: each round
    wakes its event loop, waits for the connection to have something to read
    and dispatches once. False at `giveUp`. */
bool handleReadSizeChanges (::Display* display, Clock::time_point giveUp)
{
    while (unhandledSizeChanges (display) > 0)
    {
        if (Clock::now() > giveUp)
            return false;
        wakeEventLoop (display);
        pollfd connection { juce::X11Symbols::getInstance()->xConnectionNumber (display), POLLIN, 0 };
        poll (&connection, 1, 100);
        juce::dispatchNextMessageOnSystemQueue (true);
    }
    return true;
}

/** Dispatches until `done` holds; false at `giveUp`. */
template <typename Condition>
bool dispatchUntil (Condition done, Clock::time_point giveUp)
{
    while (! done())
    {
        if (Clock::now() > giveUp)
            return false;
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

/** A connection of our own that receives a copy of every size change of
    the windows below `top`, as the host's connection does. */
class SizeChangeWitness
{
public:
    SizeChangeWitness (::Display* witnessDisplay, ::Window top) : display (witnessDisplay) { watchBelow (top); }

    /** Whether a size change came in since the last call (after a round trip). */
    bool sawSizeChange()
    {
        XSync (display, False);
        bool seen = false;
        XEvent event;
        while (XPending (display) > 0)
        {
            XNextEvent (display, &event);
            seen = seen || event.type == ConfigureNotify;
        }
        return seen;
    }

private:
    void watchBelow (::Window window)
    {
        XSelectInput (display, window, StructureNotifyMask);
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return;
        for (unsigned int i = 0; i < count; ++i)
            watchBelow (children[i]);
        if (children != nullptr)
            XFree (children);
    }

    ::Display* display;
};

/** Lets the errors of the witness's connection pass (a window of the tree
    that goes away while it is watched is no fault); every other
    connection's go to the handler it replaced. */
class WitnessErrors
{
public:
    explicit WitnessErrors (::Display* witnessDisplay)
    {
        watched = witnessDisplay;
        previous = XSetErrorHandler (&handle);
    }

    ~WitnessErrors()
    {
        XSetErrorHandler (previous);
        watched = nullptr;
    }

    WitnessErrors (const WitnessErrors&) = delete;
    WitnessErrors& operator= (const WitnessErrors&) = delete;

private:
    static int handle (::Display* display, XErrorEvent* event)
    {
        if (display == watched)
            return 0;
        return previous != nullptr ? previous (display, event) : 0;
    }

    static inline ::Display* watched = nullptr;
    static inline XErrorHandler previous = nullptr;
};
} // namespace

bool settleJuceHostEvents (unsigned long topWindow)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return false;
    auto* witnessDisplay = openDisplayThroughReset ([] { return XOpenDisplay (nullptr); });
    if (witnessDisplay == nullptr)
        return false;
    bool settled = false;
    {
        WitnessErrors errors (witnessDisplay);
        SizeChangeWitness witness (witnessDisplay, ::Window (topWindow));
        const auto giveUp = Clock::now() + std::chrono::seconds (20);
        while (! settled && Clock::now() < giveUp)
        {
            witness.sawSizeChange(); // from here on, each size change is seen
            {
                juce::XWindowSystemUtilities::ScopedXLock lock;
                juce::X11Symbols::getInstance()->xSync (display, False);
            }
            // the size changes read so far handled, their messages posted
            if (! handleReadSizeChanges (display, giveUp))
                break;
            // and delivered
            auto delivered = std::make_shared<std::atomic<bool>> (false);
            juce::MessageManager::callAsync ([delivered] { delivered->store (true); });
            if (! dispatchUntil ([&] { return delivered->load(); }, giveUp))
                break;
            settled = ! witness.sawSizeChange();
        }
        XSync (witnessDisplay, False);
    }
    XCloseDisplay (witnessDisplay);
    return settled;
}
} // namespace swivel_test

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

/** Internals of the signal/slot library (see KilnSignals.h): the ring of
    reference-counted links that a signal calls, the connection objects that
    cut one link, and the result collector.

    Everything here runs on the one thread that connects and emits; nothing
    takes a lock and the link counts are plain integers.
*/
namespace KilnSignals::Lib
{
//==============================================================================
/** Collects the results of the callables of one emission. Only the void form
    exists: it discards nothing because there is nothing, and never stops an
    emission early. */
template <typename Result>
struct CollectorDefault;

template <>
struct CollectorDefault<void>
{
    /** Called after each callable; returning false would end the emission. */
    bool collect() const noexcept { return true; }
};

//==============================================================================
/** The part of a signal that calls one callable with the emission's arguments
    and hands the result to the collector. Empty. */
template <typename Collector, typename Signature>
struct CollectorInvocation;

template <typename Collector, typename... Args>
struct CollectorInvocation<Collector, void (Args...)>
{
protected:
    /** Calls the callable with the arguments (as lvalues, since every callable
        of the emission sees the same arguments); false ends the emission. */
    template <typename Function>
    static bool invoke (Collector& collector, const Function& function, Args&... args)
    {
        function (args...);
        return collector.collect();
    }
};

//==============================================================================
/** One node of a signal's ring.

    The sentinel node has no function and starts with a count of 2 (one for
    existing, one for the ring); every other node starts with 1 (the ring's).
    A node is freed when its count drops to 0.

    A node taken out of the ring keeps its `next` pointer and a reference on
    that successor, so an emission that still stands on the node can always
    walk on from it, however many of the following nodes are cut meanwhile.
    Its callable is destroyed when the node is freed, so a slot that cuts its
    own link while it runs is not destroyed under its own feet.
*/
template <typename Signature>
struct Link
{
    Link* next = nullptr;
    Link* previous = nullptr;
    std::function<Signature> function;
    int32_t count = 1;
    bool inRing = true;
    bool holdsSuccessor = false;

    /** Adds one reference. */
    void retain() noexcept { ++count; }

    /** Drops one reference of the given node and frees every node whose count
        reaches 0 along the chain of successors it held (iteratively, so a long
        chain of cut links cannot exhaust the stack). */
    static void release (Link* link) noexcept
    {
        while (link != nullptr && --link->count == 0)
        {
            Link* successor = link->holdsSuccessor ? link->next : nullptr;
            delete link;
            link = successor;
        }
    }

    /** A new sentinel, linked to itself. */
    static Link* makeSentinel()
    {
        auto* sentinel = new Link();
        sentinel->next = sentinel;
        sentinel->previous = sentinel;
        sentinel->count = 2;
        return sentinel;
    }

    /** Inserts a new node holding the function before the sentinel, that is at
        the end of the ring. */
    static Link* insertAtEnd (Link* sentinel, std::function<Signature> function)
    {
        auto* link = new Link();
        link->function = std::move (function);
        link->next = sentinel;
        link->previous = sentinel->previous;
        sentinel->previous->next = link;
        sentinel->previous = link;
        return link;
    }

    /** Takes a node out of the ring: joins its neighbours, keeps a reference on
        its successor for emissions standing on it, and drops the ring's
        reference (which frees it unless an emission holds it). */
    static void unlink (Link* link) noexcept
    {
        link->inRing = false;
        link->next->previous = link->previous;
        link->previous->next = link->next;
        link->next->retain();
        link->holdsSuccessor = true;
        release (link);
    }

    /** Whether an emission calls this node. */
    bool isCallable() const noexcept { return inRing && static_cast<bool> (function); }
};

/** Holds one reference on a link for as long as it lives (released also when
    a slot throws). */
template <typename Signature>
class LinkHold
{
public:
    explicit LinkHold (Link<Signature>* link) noexcept : held (link) { held->retain(); }
    ~LinkHold() { Link<Signature>::release (held); }

    LinkHold (const LinkHold&) = delete;
    LinkHold& operator= (const LinkHold&) = delete;

    Link<Signature>* get() const noexcept { return held; }
    Link<Signature>* operator->() const noexcept { return held; }

    /** Moves the hold to another link: takes the new reference before
        dropping the old one, which may free the old link. */
    void moveTo (Link<Signature>* link) noexcept
    {
        link->retain();
        auto* old = held;
        held = link;
        Link<Signature>::release (old);
    }

private:
    Link<Signature>* held;
};

//==============================================================================
/** The ring part of a signal: the pointer to the ring's sentinel, null until
    the first connection. */
template <typename Signature, typename Collector>
class ProtoSignal;

template <typename Collector, typename... Args>
class ProtoSignal<void (Args...), Collector> : private CollectorInvocation<Collector, void (Args...)>
{
public:
    using LinkType = Link<void (Args...)>;

    ProtoSignal() = default;
    ProtoSignal (const ProtoSignal&) = delete;
    ProtoSignal& operator= (const ProtoSignal&) = delete;

    /** Takes down the ring: unlinks every remaining link, then drops the
        sentinel's two references. */
    ~ProtoSignal()
    {
        if (ring == nullptr)
            return;

        while (ring->next != ring)
            LinkType::unlink (ring->next);

        LinkType::release (ring);
        LinkType::release (ring);
        ring = nullptr;
    }

    /** Calls every connected callable in connection order. Links appended
        during the emission are called by it too; links cut during it are not.
        A callable that throws ends the emission and the exception propagates. */
    void operator() (Args... args) const
    {
        LinkType* sentinel = ring;
        if (sentinel == nullptr)
            return;

        Collector collector;
        LinkHold<void (Args...)> keepSentinel (sentinel);
        LinkHold<void (Args...)> current (sentinel->next);

        while (current.get() != sentinel)
        {
            if (current->isCallable()
                && ! this->invoke (collector, current->function, args...))
                return;

            current.moveTo (current->next);
        }
    }

protected:
    /** Appends a link for the function, creating the ring on first use. */
    LinkType* appendLink (std::function<void (Args...)> function)
    {
        if (ring == nullptr)
            ring = LinkType::makeSentinel();

        return LinkType::insertAtEnd (ring, std::move (function));
    }

    LinkType* ring = nullptr;
};

//==============================================================================
/** What the signal and the tracked object know of a connection. */
class ConnectionBase
{
public:
    virtual ~ConnectionBase() = default;

    /** Cuts the connection's link; a second call does nothing. */
    virtual void disconnect() = 0;

    /** Whether the link is still in its signal's ring. */
    virtual bool isConnected() const = 0;
};

/** One connection: where its signal keeps the ring, and its link.
    Destroying it disconnects it. */
template <typename Signature>
class Connection final : public ConnectionBase
{
public:
    using LinkType = Link<Signature>;

    Connection (LinkType** signalRing, LinkType* connectedLink) noexcept
        : ringField (signalRing), link (connectedLink)
    {
    }

    ~Connection() override { disconnect(); }

    Connection (const Connection&) = delete;
    Connection& operator= (const Connection&) = delete;

    /** Walks the ring to confirm the link is still there, then unlinks it. */
    void disconnect() override
    {
        if (ringField == nullptr)
            return;

        if (LinkType* sentinel = *ringField; sentinel != nullptr)
            for (LinkType* candidate = sentinel->next; candidate != sentinel; candidate = candidate->next)
                if (candidate == link)
                {
                    LinkType::unlink (candidate);
                    break;
                }

        ringField = nullptr;
        link = nullptr;
    }

    bool isConnected() const override { return ringField != nullptr; }

private:
    LinkType** ringField;
    LinkType* link;
};
} // namespace KilnSignals::Lib

#pragma once

#include "core/signals/KilnSignalsLib.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

/** The framework's signal/slot library.

    A Signal is a list of callables called in connection order when the signal
    is emitted. An object derived from Trackable has every connection made to it
    cut when it dies, and a signal cuts all its connections when it dies, so
    neither side can call into a dead object.

    @code
    struct Toolbar : KilnSignals::Trackable
    {
        void undoStateChanged (bool canUndo, bool canRedo);
    };

    KilnSignals::Signal<void (bool, bool)> undoStateChanged;
    Toolbar toolbar;
    undoStateChanged.connect (&toolbar, &Toolbar::undoStateChanged);
    undoStateChanged (true, false);      // calls toolbar.undoStateChanged (true, false)
    @endcode

    Single-threaded: connecting, emitting, disconnecting and destroying either
    side happen on one thread (the message thread in this program). Nothing
    takes a lock.

    A slot may disconnect its own link, destroy its own Trackable or connect
    further slots while it is being called; slots connected during an emission
    are called by that same emission, slots cut during it are not.
*/
namespace KilnSignals
{
//==============================================================================
/** Placeholder for the N-th argument of a signal (1-based) when a member
    function is bound to a signal; usable with std::bind. */
template <int N>
struct ArgPlaceholder
{
};

//==============================================================================
/** A handle to one connection, returned by Signal::connect. It does not own
    the connection (the signal does): it only lets the caller cut it early.
    A default-constructed handle refers to nothing. */
class Connection
{
public:
    Connection() = default;
    explicit Connection (std::weak_ptr<Lib::ConnectionBase> connection) noexcept;

    /** Cuts the connection; does nothing when it is already cut or its signal
        is gone. */
    void disconnect();

    /** Whether the connection is still live (neither cut nor its signal gone). */
    bool isConnected() const;

private:
    std::weak_ptr<Lib::ConnectionBase> connection;
};

//==============================================================================
/** Base of every object whose methods are connected to signals: its
    connections are cut when it is destroyed.

    Classes with identity: copying and moving are deleted.
*/
class Trackable
{
public:
    Trackable() = default;
    virtual ~Trackable();

    Trackable (const Trackable&) = delete;
    Trackable& operator= (const Trackable&) = delete;

    /** Records a connection made to this object (called by Signal::connect). */
    void track (std::weak_ptr<Lib::ConnectionBase> connection);

private:
    std::vector<std::weak_ptr<Lib::ConnectionBase>> connections;
};

//==============================================================================
/** A signal of the given signature. Only void signatures are supported.

    @see Trackable, Connection
*/
template <typename Signature, typename Collector = Lib::CollectorDefault<void>>
class Signal;

template <typename Collector, typename... Args>
class Signal<void (Args...), Collector> : public Lib::ProtoSignal<void (Args...), Collector>
{
public:
    using Function = std::function<void (Args...)>;

    Signal() = default;

    /** Cuts every connection (newest first), then takes down the ring. */
    virtual ~Signal()
    {
        while (! connections.empty())
            connections.pop_back();
    }

    Signal (const Signal&) = delete;
    Signal& operator= (const Signal&) = delete;

    /** Connects a member function of a Trackable object; the connection is cut
        when the object dies. Connecting the same method twice calls it twice.
        A null object connects nothing. */
    template <typename Target, typename Method>
    requires std::derived_from<Target, Trackable> && std::is_member_function_pointer_v<Method>
        Connection connect (Target* object, Method method)
    {
        if (object == nullptr || method == nullptr)
            return {};

        return connectTracked (object, bindMember (object, method, std::index_sequence_for<Args...> {}));
    }

    /** Connects a callable whose life is tied to a Trackable object: the
        connection is cut when that object dies. A null object connects nothing. */
    template <typename Callable>
    requires std::invocable<Callable&, Args&...> &&(! std::is_member_function_pointer_v<std::remove_cvref_t<Callable>>)
        Connection connect (Trackable* tracker, Callable&& callable)
    {
        if (tracker == nullptr)
            return {};

        return connectTracked (tracker, Function (std::forward<Callable> (callable)));
    }

    /** Connects a callable that stays connected until the returned handle cuts
        it or the signal dies. */
    template <typename Callable>
    requires std::invocable<Callable&, Args&...>
        Connection connect (Callable&& callable)
    {
        return Connection (makeConnection (Function (std::forward<Callable> (callable))));
    }

private:
    template <typename Target, typename Method, std::size_t... Index>
    static Function bindMember (Target* object, Method method, std::index_sequence<Index...>)
    {
        return std::bind (method, object, ArgPlaceholder<static_cast<int> (Index) + 1> {}...);
    }

    std::weak_ptr<Lib::ConnectionBase> makeConnection (Function function)
    {
        auto* link = this->appendLink (std::move (function));
        auto connection = std::make_shared<Lib::Connection<void (Args...)>> (&this->ring, link);
        connections.push_back (connection);
        return connection;
    }

    Connection connectTracked (Trackable* tracker, Function function)
    {
        auto connection = makeConnection (std::move (function));
        tracker->track (connection);
        return Connection (std::move (connection));
    }

    std::vector<std::shared_ptr<Lib::ConnectionBase>> connections;
};
} // namespace KilnSignals

template <int N>
struct std::is_placeholder<KilnSignals::ArgPlaceholder<N>> : std::integral_constant<int, N>
{
};

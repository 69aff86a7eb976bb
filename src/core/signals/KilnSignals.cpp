#include "core/signals/KilnSignals.h"

namespace KilnSignals
{
Connection::Connection (std::weak_ptr<Lib::ConnectionBase> connectionToHandle) noexcept
    : connection (std::move (connectionToHandle))
{
}

void Connection::disconnect()
{
    if (auto live = connection.lock())
        live->disconnect();
}

bool Connection::isConnected() const
{
    auto live = connection.lock();
    return live != nullptr && live->isConnected();
}

//==============================================================================
Trackable::~Trackable()
{
    // Moved out first, so that nothing a disconnection sets off can change the
    // list while it is walked.
    const auto made = std::move (connections);

    for (const auto& weak : made)
        if (auto live = weak.lock())
            live->disconnect();
}

void Trackable::track (std::weak_ptr<Lib::ConnectionBase> connection)
{
    connections.push_back (std::move (connection));
}
} // namespace KilnSignals

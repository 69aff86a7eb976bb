#pragma once

#include "core/concurrency/LYRTripleBuffer.h"

#include <utility>

/** Hands a value from one writer thread (the message thread) to one reader
    thread (the render thread) without locks: a triple buffer with a staging
    copy that the writer edits.

    The writer edits the staging value through a write handle; releasing the
    handle publishes a copy of it. The reader calls read() whenever it paints:
    when something was published since its last read it takes the newest value,
    otherwise it keeps the value it has. The hand-off itself is
    LYRTripleBuffer's, whose header explains why the reader never goes back to
    an older value.

    @code
    LYRDataMover<Painter::Data> mailbox;
    {
        auto data = mailbox.write();        // message thread
        data->language = 3;
    }                                       // published here
    const auto& shown = mailbox.read();     // render thread, at each paint
    @endcode

    Threads: write(), publish() and the handles on the writer thread only;
    read() on the reader thread only. Neither side waits; publishing costs one
    copy of T, reading allocates nothing.
*/
template <typename T>
class LYRDataMover
{
public:
    /** The writer's access to the staging value; publishes it when it ends. */
    class WriteHandle
    {
    public:
        explicit WriteHandle (LYRDataMover& owner) noexcept : mover (&owner) {}

        WriteHandle (WriteHandle&& other) noexcept : mover (std::exchange (other.mover, nullptr)) {}
        WriteHandle (const WriteHandle&) = delete;
        WriteHandle& operator= (const WriteHandle&) = delete;
        WriteHandle& operator= (WriteHandle&&) = delete;

        /** Publishes the staging value (unless this handle was moved from). */
        ~WriteHandle()
        {
            if (mover != nullptr)
                mover->publish();
        }

        T& operator*() const noexcept { return mover->staging; }
        T* operator->() const noexcept { return &mover->staging; }

    private:
        LYRDataMover* mover;
    };

    /** Publishes a default-constructed T, so that the first read has a value. */
    LYRDataMover() { publish(); }

    LYRDataMover (const LYRDataMover&) = delete;
    LYRDataMover& operator= (const LYRDataMover&) = delete;

    /** Writer thread: a handle to the staging value; it publishes when it is
        destroyed, also when nothing was changed through it. */
    [[nodiscard]] WriteHandle write() noexcept { return WriteHandle (*this); }

    /** Writer thread: the staging value as last edited, published or not. */
    const T& staged() const noexcept { return staging; }

    /** Writer thread: publishes a copy of the staging value. */
    void publish() { buffers.write (staging); }

    /** Reader thread: the newest published value. The reference stays valid
        and unchanged until the reader's next read(). */
    const T& read()
    {
        buffers.read();
        return buffers.current();
    }

    /** Reader thread: read(), with `arrived` set when a value was published
        since the reader's last read. */
    const T& read (bool& arrived)
    {
        arrived = buffers.read();
        return buffers.current();
    }

private:
    LYRTripleBuffer<T> buffers;
    T staging {};
};

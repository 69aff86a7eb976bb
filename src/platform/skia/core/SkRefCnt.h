#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

/** Base of the shared, immutable objects of the drawing layer (effects,
    shaders, surfaces, typefaces). The count starts at 1 for the creator;
    the object deletes itself when the last reference goes. Counting is
    atomic, so references may be taken and dropped on any thread.
*/
class SkRefCnt
{
public:
    SkRefCnt() = default;
    SkRefCnt (const SkRefCnt&) = delete;
    SkRefCnt& operator= (const SkRefCnt&) = delete;
    virtual ~SkRefCnt() = default;

    /** True when the caller holds the only reference. */
    bool unique() const { return refCount.load (std::memory_order_acquire) == 1; }

    /** Adds a reference. */
    void ref() const { refCount.fetch_add (1, std::memory_order_relaxed); }

    /** Drops a reference; the last one deletes the object. */
    void unref() const
    {
        if (refCount.fetch_sub (1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    mutable std::atomic<int> refCount { 1 };
};

/** Owning smart pointer to an SkRefCnt object.

    Constructing from a raw pointer adopts the reference the caller holds
    (no count is added); sk_ref_sp adds one. Copies add a reference, moves
    transfer it.
*/
template <typename T>
class sk_sp
{
public:
    using element_type = T;

    constexpr sk_sp() = default;
    constexpr sk_sp (std::nullptr_t) {}

    /** Adopts the reference held by the caller. */
    explicit sk_sp (T* adopted) : object (adopted) {}

    sk_sp (const sk_sp& other) : object (other.object) { addRef(); }
    sk_sp (sk_sp&& other) noexcept : object (other.release()) {}

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    sk_sp (const sk_sp<U>& other) : object (other.get())
    {
        addRef();
    }

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    sk_sp (sk_sp<U>&& other) noexcept : object (other.release())
    {
    }

    ~sk_sp() { reset(); }

    sk_sp& operator= (std::nullptr_t)
    {
        reset();
        return *this;
    }

    sk_sp& operator= (const sk_sp& other)
    {
        if (this != &other)
            reset (sk_sp (other).release());
        return *this;
    }

    sk_sp& operator= (sk_sp&& other) noexcept
    {
        reset (other.release());
        return *this;
    }

    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }

    /** Drops the current reference and adopts the given one. */
    void reset (T* adopted = nullptr)
    {
        T* old = std::exchange (object, adopted);
        if (old != nullptr)
            old->unref();
    }

    /** Gives up ownership without dropping the reference. */
    [[nodiscard]] T* release() { return std::exchange (object, nullptr); }

    friend bool operator== (const sk_sp& a, const sk_sp& b) { return a.object == b.object; }
    friend bool operator== (const sk_sp& a, std::nullptr_t) { return a.object == nullptr; }

private:
    void addRef() const
    {
        if (object != nullptr)
            object->ref();
    }

    T* object = nullptr;
};

/** Constructs a T and returns the only reference to it. */
template <typename T, typename... Args>
sk_sp<T> sk_make_sp (Args&&... args)
{
    return sk_sp<T> (new T (std::forward<Args> (args)...));
}

/** A new reference to an object the caller does not own (null stays null). */
template <typename T>
sk_sp<T> sk_ref_sp (T* object)
{
    if (object != nullptr)
        object->ref();
    return sk_sp<T> (object);
}

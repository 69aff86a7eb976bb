#pragma once

#include <atomic>

/** Whether one of the editor's popup menus is showing (the context menu, a
    control's or the preset view's menu). While it is, the editor lets no
    mouse event reach itself or its children.

    Threads: message thread; the flag may be read from any thread. */
class KilnPopupMenuHandler
{
public:
    virtual ~KilnPopupMenuHandler() = default;

    void setMenuShowing (bool showing) noexcept { menuShowing.store (showing); }
    bool isMenuShowing() const noexcept { return menuShowing.load(); }

private:
    std::atomic<bool> menuShowing { false };
};

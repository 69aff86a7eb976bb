#pragma once

// The pages the editor asks the browser launcher to open, noted in place of
// opening them while the object lives.

#include "platform/browser/BrowserLauncher.h"

#include <string>
#include <vector>

namespace swivel_test
{
/** The pages the browser was asked to open. */
struct OpenedPages
{
    OpenedPages()
    {
        previous = replaceBrowserLaunch ([this] (const std::string& address) {
            pages.push_back (address);
            return true;
        });
    }
    ~OpenedPages() { replaceBrowserLaunch (previous); }

    OpenedPages (const OpenedPages&) = delete;
    OpenedPages& operator= (const OpenedPages&) = delete;

    BrowserLaunch previous;
    std::vector<std::string> pages;
};
} // namespace swivel_test

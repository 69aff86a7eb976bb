#pragma once

#include <functional>
#include <string>
#include <string_view>

/** Opens a web page in the user's default browser.

    The address goes through webAddressForBrowser(): anything but an absolute
    `https:` address is refused. The page is opened by running `xdg-open` from
    the search path with the address as its only argument, without a shell;
    the launcher is started in a process of its own that is reaped at once, so
    no zombie is left in the host, and it inherits no open file other than
    standard input, output and error. Waits only until `xdg-open` has started.

    @return true when `xdg-open` was started with the address; false when the
            address was refused, `xdg-open` was not found or could not start.
*/
bool launchInDefaultBrowser (std::string_view address);

/** What launchInDefaultBrowser() does with an accepted address: by default it
    starts `xdg-open`. Replacing it (in tests, so that no browser opens) returns
    the one it replaces; an empty function restores the default. Call on the
    thread that opens pages. */
using BrowserLaunch = std::function<bool (const std::string& encodedAddress)>;
BrowserLaunch replaceBrowserLaunch (BrowserLaunch launch);

/** Runs `program` (found on the search path when it holds no '/') with the
    single argument `argument`, without a shell, detached and reaped as
    launchInDefaultBrowser() describes. */
bool startDetachedProgram (const std::string& program, const std::string& argument);

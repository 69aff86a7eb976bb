#pragma once

#include <string>

/** Prints one line on standard error, once per subject and process.

    The subject names the file and the kind of problem (for example the
    file's path followed by ":read"), so a file that stays broken is reported
    once however often it is read. Users see no message: these lines are for
    whoever reads the host's log. Thread-safe. Returns true when it printed. */
bool warnOnceOnStandardError (const std::string& subject, const std::string& line);

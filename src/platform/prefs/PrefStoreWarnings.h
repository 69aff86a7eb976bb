#pragma once

#include <string>

/** Prints a preference-store problem on standard error, once per subject and
    process: "subject" names the file and the kind of problem (for example the
    file's path followed by ":read"), so a file that stays corrupt is reported
    once however often it is read. Thread-safe. Returns true when it printed. */
bool prefStoreWarnOnce (const std::string& subject, const std::string& message);

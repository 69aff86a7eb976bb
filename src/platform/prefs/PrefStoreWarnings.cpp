/*
 * Puts a common prefix on the store's messages before the once-only printing.
 */
#include "platform/prefs/PrefStoreWarnings.h"

#include "platform/files/FileWarnings.h"

bool prefStoreWarnOnce (const std::string& subject, const std::string& message)
{
    return warnOnceOnStandardError (subject, "Preferences: " + message);
}

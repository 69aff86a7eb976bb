#pragma once

#include <string>

/** The processor's language text: the user's language as a BCP 47 style tag
    ("pt-BR", "ko", "zh-TW"), read from the locale environment variables.

    The first non-empty of LC_ALL, LC_MESSAGES and LANG is taken; its codeset
    (".UTF-8") and modifier ("@euro") are cut off and "_" becomes "-". "C",
    "POSIX" or no variable at all give "en". The process's locale is never
    touched, so a host's other threads are not disturbed.

    @code
    kilnLanguageTextFromLocale (nullptr, "", "pt_BR.UTF-8");   // "pt-BR"
    @endcode

    Threads: any. */
std::string kilnLanguageTextFromLocale (const char* lcAll, const char* lcMessages, const char* lang);

/** The language text of this process's environment. */
std::string kilnLanguageTextFromEnvironment();

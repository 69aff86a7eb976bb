#pragma once

/** The user preferences: the generic preference classes, the eleven
    preferences and the registry that holds them. */
#include "model/KilnLanguage.h"
#include "model/KilnUserPref.h"
#include "model/KilnUserPrefItems.h"
#include "model/KilnUserPrefRegistry.h"

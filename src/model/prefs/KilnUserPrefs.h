#pragma once

/** The user preferences: the generic preference classes, the eleven
    preferences and the registry that holds them. */
#include "product/KilnLanguage.h"
#include "model/prefs/KilnUserPref.h"
#include "model/prefs/KilnUserPrefItems.h"
#include "model/prefs/KilnUserPrefRegistry.h"

#pragma once

// What every tier translation unit includes before opening its namespace.

#include "vector/LYRSortIndex.h"
#include "vector/LYRTiers.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

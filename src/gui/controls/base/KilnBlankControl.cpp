/*
 * Gives the blank control its destructor, which adds no work.
 */
#include "gui/controls/base/KilnBlankControl.h"

KilnBlankControl::~KilnBlankControl() = default;

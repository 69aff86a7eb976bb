/*
 * Emits LYRArray's member code for the six element types that the header's extern template lines
 * leave to be compiled once.
 */
#include "vector/LYRArray.h"

template class LYRArray<float>;
template class LYRArray<double>;
template class LYRArray<unsigned int>;
template class LYRArray<int>;
template class LYRArray<char>;
template class LYRArray<short>;

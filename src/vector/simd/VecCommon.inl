// Operators shared by every vector wrapper: lane-by-lane IEEE arithmetic,
// scalars broadcast. Included inside a tier namespace, after the wrapper
// types have been declared; each wrapper V provides add, sub, mul, div, set1.
// No include guard: every tier translation unit includes it once, inside its
// own namespace.

template <class V, class = typename V::IsVector> inline V operator+ (V a, V b) { return V::add (a, b); }
template <class V, class = typename V::IsVector> inline V operator- (V a, V b) { return V::sub (a, b); }
template <class V, class = typename V::IsVector> inline V operator* (V a, V b) { return V::mul (a, b); }
template <class V, class = typename V::IsVector> inline V operator/ (V a, V b) { return V::div (a, b); }

template <class V, class = typename V::IsVector> inline V operator+ (V a, typename V::T s) { return V::add (a, V::set1 (s)); }
template <class V, class = typename V::IsVector> inline V operator+ (typename V::T s, V a) { return V::add (V::set1 (s), a); }
template <class V, class = typename V::IsVector> inline V operator- (V a, typename V::T s) { return V::sub (a, V::set1 (s)); }
template <class V, class = typename V::IsVector> inline V operator- (typename V::T s, V a) { return V::sub (V::set1 (s), a); }
template <class V, class = typename V::IsVector> inline V operator* (V a, typename V::T s) { return V::mul (a, V::set1 (s)); }
template <class V, class = typename V::IsVector> inline V operator* (typename V::T s, V a) { return V::mul (V::set1 (s), a); }
template <class V, class = typename V::IsVector> inline V operator/ (V a, typename V::T s) { return V::div (a, V::set1 (s)); }
template <class V, class = typename V::IsVector> inline V operator/ (typename V::T s, V a) { return V::div (V::set1 (s), a); }

// Complex kernels. Part of TierDefinitions.inl.
//
// Steps: zvAdd, zvMul (split forms) and zvMulAdd2 one vector; zvMul and
// zvMulAdd over LYRComplex two vectors; zvMulAdd over split arrays one vector
// of floats or two of doubles.

void LYR_TIER_CLASS::vComplexToReal (const float* z, float* re, float* im, unsigned n) const { K::kDeinterleave (z, re, im, n); }
void LYR_TIER_CLASS::vComplexToReal (const double* z, double* re, double* im, unsigned n) const { K::kDeinterleave (z, re, im, n); }
void LYR_TIER_CLASS::vComplexToReal (const LYRComplex<float>* z, float* re, float* im, unsigned n) const { K::kDeinterleave (reinterpret_cast<const float*> (z), re, im, n); }
void LYR_TIER_CLASS::vComplexToReal (const LYRComplex<double>* z, double* re, double* im, unsigned n) const { K::kDeinterleave (reinterpret_cast<const double*> (z), re, im, n); }

void LYR_TIER_CLASS::zvAdd (const float* Are, const float* Aim, const float* Bre, const float* Bim, float* Cre, float* Cim, unsigned n) const { K::kComplexAdd<Vec<float>, 1> (Are, Aim, Bre, Bim, Cre, Cim, n); }
void LYR_TIER_CLASS::zvAdd (const double* Are, const double* Aim, const double* Bre, const double* Bim, double* Cre, double* Cim, unsigned n) const { K::kComplexAdd<Vec<double>, 1> (Are, Aim, Bre, Bim, Cre, Cim, n); }

void LYR_TIER_CLASS::zvMul (const LYRComplex<float>* A, const LYRComplex<float>* B, LYRComplex<float>* C, unsigned n) const { K::kComplexMulInterleaved<Narrow<float>, 2, fused> (A, B, C, n); }
void LYR_TIER_CLASS::zvMul (const LYRComplex<double>* A, const LYRComplex<double>* B, LYRComplex<double>* C, unsigned n) const { K::kComplexMulInterleaved<Narrow<double>, 2, fused> (A, B, C, n); }

void LYR_TIER_CLASS::zvMul (const LYRSplitComplex<float>* A, const LYRSplitComplex<float>* B, const LYRSplitComplex<float>* C, unsigned n) const
{
    K::kComplexMulSplit<Narrow<float>, 1, fused> (A->re, A->im, B->re, B->im, C->re, C->im, n);
}

void LYR_TIER_CLASS::zvMul (const LYRSplitComplex<double>* A, const LYRSplitComplex<double>* B, const LYRSplitComplex<double>* C, unsigned n) const
{
    K::kComplexMulSplit<Narrow<double>, 1, fused> (A->re, A->im, B->re, B->im, C->re, C->im, n);
}

void LYR_TIER_CLASS::zvMul (LYRSplitComplex<float>* A, const LYRSplitComplex<float>* B, unsigned n) const
{
    K::kComplexMulSplit<Vec<float>, 1, fused> (A->re, A->im, B->re, B->im, A->re, A->im, n);
}

void LYR_TIER_CLASS::zvMul (LYRSplitComplex<double>* A, const LYRSplitComplex<double>* B, unsigned n) const
{
    K::kComplexMulSplit<Vec<double>, 1, fused> (A->re, A->im, B->re, B->im, A->re, A->im, n);
}

void LYR_TIER_CLASS::zvMulAdd (const LYRComplex<float>* A, const LYRComplex<float>* B, LYRComplex<float>* C, unsigned n) const { K::kComplexMulAddInterleaved<Narrow<float>, 2, fused> (A, B, C, n); }
void LYR_TIER_CLASS::zvMulAdd (const LYRComplex<double>* A, const LYRComplex<double>* B, LYRComplex<double>* C, unsigned n) const { K::kComplexMulAddInterleaved<Narrow<double>, 2, fused> (A, B, C, n); }
void LYR_TIER_CLASS::zvMulAdd (const float* Are, const float* Aim, const float* Bre, const float* Bim, float* Cre, float* Cim, unsigned n) const { K::kComplexMulAddSplit<Vec<float>, 1, fused> (Are, Aim, Bre, Bim, Cre, Cim, n); }
void LYR_TIER_CLASS::zvMulAdd (const double* Are, const double* Aim, const double* Bre, const double* Bim, double* Cre, double* Cim, unsigned n) const { K::kComplexMulAddSplit<Vec<double>, 2, fused> (Are, Aim, Bre, Bim, Cre, Cim, n); }

void LYR_TIER_CLASS::zvMulAdd2 (const float* A1re, const float* A1im, const float* A2re, const float* A2im, const float* Bre, const float* Bim, float* C1re, float* C1im, float* C2re, float* C2im, unsigned n) const
{
    K::kComplexMulAdd2Split<Vec<float>, 1, fused> (A1re, A1im, A2re, A2im, Bre, Bim, C1re, C1im, C2re, C2im, n);
}

void LYR_TIER_CLASS::zvMulAdd2 (const double* A1re, const double* A1im, const double* A2re, const double* A2im, const double* Bre, const double* Bim, double* C1re, double* C1im, double* C2re, double* C2im, unsigned n) const
{
    K::kComplexMulAdd2Split<Vec<double>, 1, fused> (A1re, A1im, A2re, A2im, Bre, Bim, C1re, C1im, C2re, C2im, n);
}

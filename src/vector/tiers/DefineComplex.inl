// Complex kernels (temporary per-element forms).

void LYR_TIER_CLASS::vComplexToReal (const float* z, float* re, float* im, unsigned n) const { K::kDeinterleavePlain (z, re, im, n); }
void LYR_TIER_CLASS::vComplexToReal (const double* z, double* re, double* im, unsigned n) const { K::kDeinterleavePlain (z, re, im, n); }
void LYR_TIER_CLASS::vComplexToReal (const LYRComplex<float>* z, float* re, float* im, unsigned n) const { K::kDeinterleavePlain (&z->re, re, im, n); }
void LYR_TIER_CLASS::vComplexToReal (const LYRComplex<double>* z, double* re, double* im, unsigned n) const { K::kDeinterleavePlain (&z->re, re, im, n); }
void LYR_TIER_CLASS::zvAdd (const float* Are, const float* Aim, const float* Bre, const float* Bim, float* Cre, float* Cim, unsigned n) const { K::kComplexAddPlain (Are, Aim, Bre, Bim, Cre, Cim, n); }
void LYR_TIER_CLASS::zvAdd (const double* Are, const double* Aim, const double* Bre, const double* Bim, double* Cre, double* Cim, unsigned n) const { K::kComplexAddPlain (Are, Aim, Bre, Bim, Cre, Cim, n); }
void LYR_TIER_CLASS::zvMul (const LYRComplex<float>* A, const LYRComplex<float>* B, LYRComplex<float>* C, unsigned n) const { K::kComplexMulPlain (&A->re, &A->im, 2, &B->re, &B->im, 2, &C->re, &C->im, 2, n); }
void LYR_TIER_CLASS::zvMul (const LYRComplex<double>* A, const LYRComplex<double>* B, LYRComplex<double>* C, unsigned n) const { K::kComplexMulPlain (&A->re, &A->im, 2, &B->re, &B->im, 2, &C->re, &C->im, 2, n); }
void LYR_TIER_CLASS::zvMul (const LYRSplitComplex<float>* A, const LYRSplitComplex<float>* B, const LYRSplitComplex<float>* C, unsigned n) const { K::kComplexMulPlain<float> (A->re, A->im, 1, B->re, B->im, 1, C->re, C->im, 1, n); }
void LYR_TIER_CLASS::zvMul (const LYRSplitComplex<double>* A, const LYRSplitComplex<double>* B, const LYRSplitComplex<double>* C, unsigned n) const { K::kComplexMulPlain<double> (A->re, A->im, 1, B->re, B->im, 1, C->re, C->im, 1, n); }
void LYR_TIER_CLASS::zvMul (LYRSplitComplex<float>* A, const LYRSplitComplex<float>* B, unsigned n) const { K::kComplexMulPlain<float> (A->re, A->im, 1, B->re, B->im, 1, A->re, A->im, 1, n); }
void LYR_TIER_CLASS::zvMul (LYRSplitComplex<double>* A, const LYRSplitComplex<double>* B, unsigned n) const { K::kComplexMulPlain<double> (A->re, A->im, 1, B->re, B->im, 1, A->re, A->im, 1, n); }
void LYR_TIER_CLASS::zvMulAdd (const LYRComplex<float>* A, const LYRComplex<float>* B, LYRComplex<float>* C, unsigned n) const { K::kComplexMulAddPlain (&A->re, &A->im, 2, &B->re, &B->im, 2, &C->re, &C->im, 2, n); }
void LYR_TIER_CLASS::zvMulAdd (const LYRComplex<double>* A, const LYRComplex<double>* B, LYRComplex<double>* C, unsigned n) const { K::kComplexMulAddPlain (&A->re, &A->im, 2, &B->re, &B->im, 2, &C->re, &C->im, 2, n); }
void LYR_TIER_CLASS::zvMulAdd (const float* Are, const float* Aim, const float* Bre, const float* Bim, float* Cre, float* Cim, unsigned n) const { K::kComplexMulAddPlain (Are, Aim, 1, Bre, Bim, 1, Cre, Cim, 1, n); }
void LYR_TIER_CLASS::zvMulAdd (const double* Are, const double* Aim, const double* Bre, const double* Bim, double* Cre, double* Cim, unsigned n) const { K::kComplexMulAddPlain (Are, Aim, 1, Bre, Bim, 1, Cre, Cim, 1, n); }
void LYR_TIER_CLASS::zvMulAdd2 (const float* A1re, const float* A1im, const float* A2re, const float* A2im, const float* Bre, const float* Bim, float* C1re, float* C1im, float* C2re, float* C2im, unsigned n) const
{
    K::kComplexMulAddPlain (A1re, A1im, 1, Bre, Bim, 1, C1re, C1im, 1, n);
    K::kComplexMulAddPlain (A2re, A2im, 1, Bre, Bim, 1, C2re, C2im, 1, n);
}
void LYR_TIER_CLASS::zvMulAdd2 (const double* A1re, const double* A1im, const double* A2re, const double* A2im, const double* Bre, const double* Bim, double* C1re, double* C1im, double* C2re, double* C2im, unsigned n) const
{
    K::kComplexMulAddPlain (A1re, A1im, 1, Bre, Bim, 1, C1re, C1im, 1, n);
    K::kComplexMulAddPlain (A2re, A2im, 1, Bre, Bim, 1, C2re, C2im, 1, n);
}

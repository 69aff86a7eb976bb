#!/usr/bin/env bash
# Checks the compiled kernel tiers for instructions and symbols they must not
# contain, so that a tier never runs code its processors lack:
#   sse41     no VEX or EVEX encoding, nothing of SSE4.2 or later
#   avx       no AVX2-only instruction, no FMA, no EVEX, no zmm or mask register
#   avxfma    no AVX2-only instruction, no EVEX, no zmm or mask register
#   avx2fma   no EVEX, no zmm or mask register
#   avx512f   nothing beyond AVX-512F (no DQ, BW, VL, CD, ER, PF, VBMI, ...)
# In every tier: no BMI, F16C, LZCNT or POPCNT; and every template or inline
# function a tier object defines (a weak definition) lies in that tier's own
# namespace, so the linker can never swap one tier's copy for another's.
#
#   tools/check-tier-objects.sh <objdump> <nm> <stamp> <kind>:<namespace>:<object> ...
set -euo pipefail
objdump=$1
nm=$2
stamp=$3
shift 3

failed=0
report() { echo "$1" >&2; failed=1; }

for entry in "$@"; do
  IFS=: read -r kind namespace object <<< "$entry"
  name=$(basename "$object")

  violations=$("$objdump" -d --insn-width=15 "$object" | awk -v kind="$kind" '
    BEGIN { FS = "\t" }
    /^[0-9a-f]+ <.*>:$/ { function_name = $0; next }
    NF < 3 { next }
    {
      bytes = $2; text = $3
      sub(/^ +/, "", bytes)
      while (bytes ~ /^(2e|3e|26|36|64|65|67|f0) /) bytes = substr(bytes, 4)
      evex = bytes ~ /^62 /
      vex = bytes ~ /^c[45] /
      while (text ~ /^(rep[a-z]* |lock |data16 |cs |ds |notrack |bnd |addr32 )/) sub(/^[a-z0-9]+ /, "", text)
      m = text; sub(/ .*/, "", m)
      ops = substr(text, length(m) + 1)
      ymm = ops ~ /%ymm/; xmm = ops ~ /%xmm/; zmm = ops ~ /%zmm/; mask = ops ~ /%k[0-7]/ || m ~ /^k/

      why = ""
      if (m ~ /^(lzcnt|tzcnt|popcnt|andn|bextr|blsi|blsmsk|blsr|bzhi|pdep|pext|rorx|sarx|shlx|shrx|mulx|adcx|adox|movbe)$/ || m ~ /^vcvt(ph2ps|ps2ph)$/)
        why = "BMI, F16C, LZCNT or POPCNT"

      avx2 = m ~ /^(vpbroadcast|vbroadcasti128|vinserti128|vextracti128|vperm2i128|vpermd|vpermq|vpermps|vpermpd|vpblendd|vpsllv|vpsrlv|vpsrav|vpmaskmov)/ \
          || (m == "vmovntdqa" && ymm) \
          || m ~ /gather/ \
          || (m ~ /^vbroadcasts[sd]$/ && ops ~ /^ *%xmm/) \
          || (m ~ /^vp/ && ymm && m !~ /^(vptest|vpermilps|vpermilpd|vperm2f128)$/)
      fma = m ~ /^vf(n?m(add|sub)|maddsub|msubadd)/
      wide512 = evex || zmm || mask

      if (kind == "sse41") {
        if (m ~ /^v/ || vex || evex || ymm || zmm) why = "VEX or EVEX encoded"
        else if (m ~ /^(crc32|pcmpestri|pcmpestrm|pcmpistri|pcmpistrm|aes|pclmul|sha)/) why = "beyond SSE4.1"
      } else if (kind == "avx") {
        if (wide512) why = "AVX-512"
        else if (avx2) why = "AVX2-only"
        else if (fma) why = "fused multiply-add"
      } else if (kind == "avxfma") {
        if (wide512) why = "AVX-512"
        else if (avx2) why = "AVX2-only"
      } else if (kind == "avx2fma") {
        if (wide512) why = "AVX-512"
      } else if (kind == "avx512f") {
        scalar = m ~ /s[sd]$/ || m ~ /s[sd]2/ || m ~ /^v(cvt|cvtt)s[sd]2/ || m ~ /^vcvtu?si2s[sd][lq]?$/ || m ~ /^vp?(extr|insr)/ || m ~ /^v(insert|extract)ps$/ || m ~ /^vmov[dq]$/ || m ~ /^vu?comis/
        # A narrowing conversion into ymm reads 512 bits: AVX-512F even when
        # its source is memory, which the disassembly shows without a size.
        narrowing512 = m ~ /^vcvtt?pd2(u?dq|ps)$/ && ops ~ /%ymm[0-9]+$/
        if (evex && !zmm && (ymm || xmm) && !scalar && !narrowing512) why = "AVX-512VL (EVEX on xmm or ymm)"
        else if (zmm && m ~ /^v(and|andn|or|xor)p[sd]$/) why = "AVX-512DQ"
        else if (m ~ /^v(cvtt?p[sd]2u?qq|cvtu?qq2p[sd]|fpclass|range|reduce|extract[fi](32x8|64x2)|insert[fi](32x8|64x2)|broadcast[fi](32x2|32x8|64x2)|pmullq|pmovm2[dqbw]|pmov[dqbw]2m)/) why = "AVX-512DQ or BW"
        else if (m ~ /^k/ && m !~ /^(k(andn?|x?n?or|xor|not|ortest|mov|shift[lr])w|kunpckbw)$/) why = "AVX-512DQ or BW mask operation"
        else if (zmm && m ~ /^vp((add|sub)(s|us)?[bw]|(min|max)[su][bw]|cmp(eq|gt)?u?[bw]|mul(l|h|hu|hrs)w|madd(wd|ubsw)|s(ll|rl|ra)v?w|unpck[lh](bw|wd)|ack[su]s(wb|dw)|abs[bw]|avg[bw]|shuf(b|hw|lw)|alignr|s[lr]ldq|broadcast[bw]|blendm[bw]|sadbw|mov[sz]xbw|movu?s?wb|testn?m[bw])$/) why = "AVX-512BW"
        else if (m ~ /^vmovdqu(8|16)$/ || m ~ /^vperm(i2|t2)?[bw]$/ || m ~ /^vdbpsadbw$/) why = "AVX-512BW or VBMI"
        else if (m ~ /^v(pconflict|plzcnt|exp2|rcp28|rsqrt28|gatherpf|scatterpf|pmultishiftqb|pdpbusd|pdpwssd|popcnt|pshld|pshrd|p2intersect|cvtne2ps2bf16|dpbf16ps|gf2p8|pcompress[bw]|pexpand[bw]|pshufbitqmb|4fmadd|p4dpwssd)/) why = "beyond AVX-512F"
        else if (m ~ /^v[a-z0-9]*ph$/ || m ~ /ph2/ || m ~ /2ph/) why = "AVX-512 FP16"
      }
      if (why != "") print why ": " text "   in " function_name
    }')
  if [ -n "$violations" ]; then
    count=$(printf '%s\n' "$violations" | wc -l)
    report "$name ($kind): $count instructions outside the tier"
    printf '%s\n' "$violations" | head -n 10 >&2
  fi

  # Template and inline functions (weak definitions) of this tier object
  # outside the tier's own namespace.
  mangled="${#namespace}${namespace}"
  foreign=$("$nm" --defined-only "$object" | awk -v ns="$mangled" '$2 ~ /^[Ww]$/ && index($3, ns) == 0 { print $3 }')
  if [ -n "$foreign" ]; then
    report "$name: defines shared template or inline code outside its namespace $namespace"
    printf '%s\n' "$foreign" | head -n 10 >&2
  fi
done

# The same weak definition in two tier objects.
shared=$(for entry in "$@"; do
           object=${entry##*:}
           "$nm" --defined-only "$object" | awk '$2 ~ /^[Ww]$/ { print $3 }' | sort -u
         done | sort | uniq -d)
if [ -n "$shared" ]; then
  report "template or inline code defined in more than one tier object:"
  printf '%s\n' "$shared" | head -n 10 >&2
fi

if [ "$failed" -ne 0 ]; then
  exit 1
fi
touch "$stamp"

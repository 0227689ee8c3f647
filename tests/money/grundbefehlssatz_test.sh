#!/usr/bin/env bash
# Fails when a program holds an instruction above the x86-64 baseline (SSE2),
# which a processor without it would stop on with an illegal instruction:
# SSE3 (fisttp and the rest), SSSE3, SSE4, POPCNT, LZCNT, BMI, MOVBE, AVX and
# later (the v-prefixed encodings). Usage: OBJDUMP PROGRAM...
set -euo pipefail
objdump="$1"
shift

status=0
for programm in "$@"; do
    funde="$("$objdump" -d --no-show-raw-insn -C "$programm" | awk -F '\t' '
        /^[0-9a-f]+ <.*>:$/ { funktion = $0; next }
        NF >= 2 && $1 ~ /^ *[0-9a-f]+:$/ {
            n = split($2, w, " ")
            m = w[1]
            # Prefixes written before the mnemonic.
            for (i = 2; i <= n && m ~ /^(rep|repz|repnz|repe|repne|lock|notrack|bnd|data16|addr32|[c-gs]s|rex(\.[WRXB]+)?)$/; ++i)
                m = w[i]
            if (m ~ /^(fisttp[sl]?l?|addsubp[sd]|h(add|sub)p[sd]|lddqu|movddup|movs[hl]dup|monitorx?|mwaitx?)$/ ||
                m ~ /^(pshufb|palignr|pabs[bwd]|ph(add|sub)(w|d|sw)|pmaddubsw|pmulhrsw|psign[bwd])$/ ||
                m ~ /^(blendv?p[sd]|pblendvb|pblendw|dpp[sd]|extractps|insertps|movntdqa|mpsadbw|packusdw|pcmpeqq|pextr[bdq]|pinsr[bdq])$/ ||
                m ~ /^(pmax(sb|sd|ud|uw)|pmin(sb|sd|ud|uw)|pmov[sz]x[bwd][wdq]|pmuldq|pmulld|ptest|round[ps][sd]|phminposuw)$/ ||
                m ~ /^(pcmp[ei]str[im]|pcmpgtq|crc32[bwlq]?|popcnt[wlq]?|lzcnt[wlq]?|movbe[wlq]?)$/ ||
                m ~ /^(andn|bextr|blsi|blsmsk|blsr|bzhi|pdep|pext|rorx|sarx|shlx|shrx|mulx|adcx|adox)[lq]?$/ ||
                (m ~ /^v/ && m !~ /^ver[rw]$/))
                print funktion " " $2
        }')"
    if [[ -n "$funde" ]]; then
        echo "$programm: Befehle über der x86-64-Grundstufe:"
        head -n 20 <<<"$funde"
        status=1
    fi
done
exit "$status"

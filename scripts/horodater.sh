#!/usr/bin/env bash
# Horodate chaque ligne lue (secondes depuis le début), puis dit la durée totale et
# le plus long silence, et ce qui l'a rompu :
#   ./test.sh 2>&1 | scripts/horodater.sh
set -uo pipefail

debut=${EPOCHREALTIME/./}
precedent=$debut
pire=0
apres="la fin"
fr() { printf '%d,%d' $(($1 / 1000000)) $(($1 % 1000000 / 100000)); } # microsecondes → « 9,8 »
while IFS= read -r ligne || [ -n "$ligne" ]; do
    maintenant=${EPOCHREALTIME/./}
    if ((maintenant - precedent > pire)); then
        pire=$((maintenant - precedent))
        apres="« $ligne »"
    fi
    precedent=$maintenant
    printf '%7s %s\n' "$(fr $((maintenant - debut)))" "$ligne"
done
maintenant=${EPOCHREALTIME/./}
if ((maintenant - precedent > pire)); then
    pire=$((maintenant - precedent))
    apres="la fin"
fi
echo "En tout $(fr $((maintenant - debut))) s ; plus long silence : $(fr "$pire") s, jusqu'à $apres"

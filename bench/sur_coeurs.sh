#!/usr/bin/env bash
# Lance une mesure sur des cœurs qui existent : les N derniers de ceux que ce
# processus a le droit d'utiliser (souvent les moins sollicités par le système).
#   bench/sur_coeurs.sh N COMMANDE [ARGUMENTS…]
# Le cœur 9 d'une machine qui n'en a que huit ferait échouer taskset ; ici, la
# liste vient de /proc/self/status (Cpus_allowed_list, « 0-3,8-11 » par exemple).
set -euo pipefail

if (($# < 2)) || ! [[ $1 =~ ^[1-9][0-9]*$ ]]; then
    echo "Usage : $0 N COMMANDE [ARGUMENTS…]" >&2
    exit 2
fi
nombre=$1
shift

coeurs=()
IFS=, read -ra plages < <(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
for plage in "${plages[@]}"; do
    for ((c = ${plage%-*}; c <= ${plage#*-}; c++)); do coeurs+=("$c"); done
done
((${#coeurs[@]} >= nombre)) || {
    echo "Il n'y a que ${#coeurs[@]} cœur(s) ici (${plages[*]}), pas $nombre." >&2
    exit 2
}
choisis=$(IFS=,; echo "${coeurs[*]: -nombre}")
echo "Sur le(s) cœur(s) $choisis : $*" >&2
exec taskset -c "$choisis" "$@"

#!/usr/bin/env bash
# Lance une mesure sur des cœurs qui existent : les N derniers de ceux que ce
# processus a le droit d'utiliser (souvent les moins sollicités par le système).
#   bench/sur_coeurs.sh N COMMANDE [ARGUMENTS…]
# Le cœur 9 d'une machine qui n'en a que huit ferait échouer taskset : voir
# derniers_coeurs, dans scripts/commun.sh.
set -euo pipefail
source "$(dirname "$0")/../scripts/commun.sh"

if (($# < 2)) || ! [[ $1 =~ ^[1-9][0-9]*$ ]]; then
    echo "Usage : $0 N COMMANDE [ARGUMENTS…]" >&2
    exit 2
fi
nombre=$1
shift

choisis=$(derniers_coeurs "$nombre") || exit 2
echo "Sur le(s) cœur(s) $choisis : $*" >&2
exec taskset -c "$choisis" "$@"

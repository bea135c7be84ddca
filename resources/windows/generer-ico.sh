#!/usr/bin/env bash
# Le Quelorin : assemble l'icône Windows à partir des PNG de resources/icones/.
#
#   resources/windows/generer-ico.sh           écrit resources/windows/quelorin.ico
#   resources/windows/generer-ico.sh FICHIER   écrit FICHIER
#
# Neuf tailles, de 16 à 256 px ; la 256 reste en PNG (--raw), comme le veut Windows
# au-delà de 255 px. Outil : icotool (paquet icoutils).
set -euo pipefail

ICI="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ICONES="$ICI/../icones"
SORTIE="${1:-$ICI/quelorin.ico}"

command -v icotool >/dev/null || { echo "generer-ico.sh : icotool manque (paquet icoutils)" >&2; exit 1; }

images=()
for n in 16 22 24 32 48 64 96 128; do
    [ -f "$ICONES/quelorin-$n.png" ] || { echo "generer-ico.sh : $ICONES/quelorin-$n.png manque" >&2; exit 1; }
    images+=("$ICONES/quelorin-$n.png")
done
[ -f "$ICONES/quelorin-256.png" ] || { echo "generer-ico.sh : $ICONES/quelorin-256.png manque" >&2; exit 1; }

icotool --create --output="$SORTIE.tmp" "${images[@]}" --raw="$ICONES/quelorin-256.png"
mv "$SORTIE.tmp" "$SORTIE"

#!/usr/bin/env bash
# Le Quelorin : vérifie que les PNG de resources/images/ et resources/icones/
# correspondent exactement à leurs sources SVG.
#
# Rend tout dans un dossier temporaire avec generer.sh, puis compare chaque
# image avec /usr/bin/compare -metric AE (nombre de pixels différents).
# Sort en erreur (code 1) en nommant chaque fichier qui diffère, qui manque ou
# qui n'a pas de source. VERIFIER_FUZZ (en %, 0 par défaut) tolère de petits
# écarts d'arrondi si besoin.
set -euo pipefail

ART="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
RES="$(cd "$ART/.." && pwd)"
FUZZ="${VERIFIER_FUZZ:-0}"
COMPARE=/usr/bin/compare

[ -x "$COMPARE" ] || { echo "verifier.sh : $COMPARE manque (paquet imagemagick)" >&2; exit 1; }

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

"$ART/generer.sh" "$TMP"

echecs=0
total=0
for neuf in "$TMP"/images/*.png "$TMP"/icones/*.png; do
    rel="${neuf#"$TMP"/}"
    total=$((total + 1))
    ancien="$RES/$rel"
    if [ ! -f "$ancien" ]; then
        echo "MANQUE   $rel (pas encore généré : lancer resources/art/generer.sh)"
        echecs=$((echecs + 1))
        continue
    fi
    # compare écrit la mesure sur stderr ; code 0 = identique, 1 = différent, 2 = erreur
    set +e
    ae="$("$COMPARE" -metric AE -fuzz "$FUZZ%" "$ancien" "$neuf" null: 2>&1)"
    rc=$?
    set -e
    if [ "$rc" -ne 0 ] || [ "${ae%% *}" != 0 ]; then
        echo "DIFFÈRE  $rel ($ae)"
        echecs=$((echecs + 1))
    fi
done

# Un PNG livré sans source serait une image qu'on ne sait plus refaire.
for ancien in "$RES"/images/*.png "$RES"/icones/*.png; do
    [ -e "$ancien" ] || continue
    rel="${ancien#"$RES"/}"
    if [ ! -f "$TMP/$rel" ]; then
        echo "ORPHELIN $rel (aucune source SVG ne le produit)"
        echecs=$((echecs + 1))
    fi
done

if [ "$echecs" -ne 0 ]; then
    echo "verifier.sh : $echecs image(s) sur $total ne correspondent pas à leurs sources" >&2
    exit 1
fi
echo "verifier.sh : $total images conformes à leurs sources"

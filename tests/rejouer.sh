#!/usr/bin/env bash
# La ligne qu'affiche une tranche de tst_endurance pour la rejouer se lance telle
# quelle depuis la racine des sources, dans un environnement nu (ni plateforme Qt,
# ni affichage, ni variable du test), et rejoue la même suite d'actions.
# Usage : rejouer.sh SOURCES CHEMIN/tst_endurance
set -euo pipefail

sources=$1
programme=$2
# Un dossier à nous (pas scripts/xvfb.sh, qui ralentit AddressSanitizer pour ses piles).
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echec() {
    echo "ÉCHEC (rejouer.sh) : $*" >&2
    exit 1
}

# La dernière tranche, courte, sur une graine tirée, lancée d'ailleurs que de la racine.
(cd "$dossier" && XDG_RUNTIME_DIR="$dossier" QUELORIN_ACTIONS=1500 QT_QPA_PLATFORM="offscreen:configfile=$sources/tests/ecran.json" \
    "$programme" "partiesAuHasard:tranche 8") >"$dossier/premiere" 2>&1 \
    || { cat "$dossier/premiere" >&2; echec "la tranche a échoué"; }
ligne=$(sed -n 's/.*pour la rejouer, de la racine des sources : //p' "$dossier/premiere")
[ -n "$ligne" ] || { cat "$dossier/premiere" >&2; echec "la tranche ne dit pas comment la rejouer"; }

(cd "$sources" && env -i PATH=/usr/bin:/bin HOME="$dossier" XDG_RUNTIME_DIR="$dossier" bash -c "$ligne") \
    >"$dossier/seconde" 2>&1 || { cat "$dossier/seconde" >&2; echec "« $ligne » échoue depuis $sources"; }

# Ce qu'a joué la tranche, sans sa durée.
bilan() { grep -o 'Tranche 8, [0-9 ]* actions.*' "$1" | sed 's/ en [0-9 ]* ms//'; }
premier=$(bilan "$dossier/premiere")
[ -n "$premier" ] || echec "pas de bilan de la tranche"
[ "$(bilan "$dossier/seconde")" = "$premier" ] \
    || echec "« $ligne » ne rejoue pas la tranche : « $premier », puis « $(bilan "$dossier/seconde") »"
echo "Rejouée telle qu'affichée : $ligne"
echo "$premier"

#!/usr/bin/env bash
# run.sh et test.sh sans root ni sudo utilisable, tous les paquets manquants : chacun
# nomme les paquets, donne la ligne apt-get à confier à un administrateur, sort en
# erreur et ne tente rien d'autre (ni apt-get, ni sudo qui demanderait un mot de
# passe, ni construction). Les commandes du système sont remplacées par des témoins.
# Usage : sans_droits.sh SOURCES
set -euo pipefail

sources=$1
source "$sources/scripts/xvfb.sh" # dossier temporaire, echec
# shellcheck source=scripts/commun.sh
source "$sources/scripts/commun.sh"

faux="$dossier/bin"
journal="$dossier/journal"
mkdir -p "$faux"
for outil in bash dirname grep; do
    ln -s "$(command -v "$outil")" "$faux/$outil"
done
temoin() { # nom [script] : une commande qui note son appel, puis fait « script »
    printf '#!%s\necho "%s $*" >>"%s"\n%s\n' "$BASH" "$1" "$journal" "${2:-exit 0}" >"$faux/$1"
    chmod +x "$faux/$1"
}
temoin dpkg-query "exit 1" # aucun paquet installé
temoin id 'echo 1000'      # un utilisateur ordinaire
for outil in apt-get cmake ninja; do temoin "$outil"; done

essayer() { # script avec_sudo
    rm -f "$faux/sudo" "$journal"
    # sudo présent, mais il faudrait taper un mot de passe.
    # shellcheck disable=SC2016
    [ "$2" = non ] || temoin sudo '[ "$1" = -n ] && { echo "sudo: a password is required" >&2; exit 1; }; exit 0'
    local code=0
    env -i PATH="$faux" HOME="$dossier" "$BASH" "$sources/$1" >"$dossier/sortie" 2>&1 || code=$?
    local sortie
    sortie=$(cat "$dossier/sortie")
    [ "$code" -ne 0 ] || echec "$1 (sudo : $2) sort sans erreur : $sortie"
    local ligne
    ligne=$(grep -E '^    apt-get install --no-install-recommends ' "$dossier/sortie") \
        || echec "$1 (sudo : $2) ne donne pas la ligne apt-get : $sortie"
    grep -qxF "Paquets Debian manquants : ${ligne#    apt-get install --no-install-recommends }" "$dossier/sortie" \
        || echec "$1 (sudo : $2) ne nomme pas les paquets de sa ligne apt-get : $sortie"
    local paquet
    for paquet in "${PAQUETS_JEU[@]}" ${3:-}; do
        [[ " $ligne " == *" $paquet "* ]] || echec "$1 (sudo : $2) : $paquet absent de « $ligne »"
    done
    if [ "$2" = oui ]; then
        grep -qF "sudo -v" "$dossier/sortie" || echec "$1 : rien sur sudo -v alors que sudo existe : $sortie"
    fi
    # Seule la question muette à sudo est permise.
    local appels
    appels=$(grep -vxE 'dpkg-query .*|id -u|sudo -n true' "$journal" 2>/dev/null || true)
    [ -z "$appels" ] || echec "$1 (sudo : $2) a tenté : $appels"
}

for script in run.sh test.sh; do
    for avec_sudo in non oui; do
        essayer "$script" "$avec_sudo" "$([ "$script" = test.sh ] && echo "xvfb valgrind")"
    done
done
echo "Sans droits : run.sh et test.sh disent quoi installer et s'arrêtent."

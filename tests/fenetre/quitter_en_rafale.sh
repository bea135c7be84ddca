#!/usr/bin/env bash
# Quitter l'emporte sur ce qui arrive dans la même rafale, dans une vraie
# fenêtre, sans puis sous un gestionnaire de fenêtres (openbox) : Ctrl+Q, puis
# d'un seul tenant par XTEST (rafale.py) un clic droit sur le plateau ou la
# touche Menu. Le plateau fermé, le menu ne s'ouvre plus, et le jeu se termine
# avec le code 0 : un menu montré après la fermeture du plateau, sur rien,
# retenait le programme dans sa boucle d'événements, sans fenêtre.
# Sous la construction instrumentée aussi.
# Usage : quitter_en_rafale.sh CHEMIN/quelorin [SUITE…] (touches de rafale.py ;
# bouton3 et Menu par défaut)
set -euo pipefail

jeu=$1
shift
suites=("$@")
((${#suites[@]})) || suites=(bouton3 Menu)
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/commun.sh"

echec() {
    echo "ÉCHEC : $*" >&2
    import -window root "${TMPDIR:-/tmp}/quelorin-echec.png" 2>/dev/null \
        && echo "Capture : ${TMPDIR:-/tmp}/quelorin-echec.png" >&2
    [ -f "$dossier/jeu.log" ] && sed 's/^/  jeu : /' "$dossier/jeu.log" | tail -n 20 >&2
    exit 1
}

rafale() { /usr/bin/python3 "$ici/rafale.py" "$@"; }
vivant() { kill -0 "$jeu_pid" 2>/dev/null; }
fini() { ! vivant; }
fenetres_du_jeu() { { xdotool search --onlyvisible --pid "$jeu_pid" 2>/dev/null || true; } | wc -l; }

# quitter_puis QUOI… : le jeu lancé, le pointeur sur le fond du plateau et le
# clavier à lui, Ctrl+Q et QUOI d'une seule rafale ; le jeu doit se terminer.
# Celui qui reste ne se termine jamais : le délai ne sert qu'à une machine chargée.
quitter_puis() {
    lancer_jeu "$jeu"
    xdotool mousemove "$((X + 300))" "$((Y + 400))"
    if wm_present; then
        xdotool windowactivate --sync "$fenetre"
    else
        xdotool windowfocus --sync "$fenetre"
    fi
    rafale ctrl+q "$@"
    local code=0
    attendre_que 30 fini || echec "$ou, Ctrl+Q puis $* : le jeu tourne encore, $(fenetres_du_jeu) fenêtre(s) visible(s)"
    wait "$jeu_pid" || code=$?
    [ "$code" -eq 0 ] || echec "$ou, Ctrl+Q puis $* : code de sortie $code"
    ! grep -q -E "Sanitizer|runtime error" "$dossier/jeu.log" || echec "$ou, Ctrl+Q puis $* : rapport d'un sanitiseur"
}

demarrer_xvfb
for ou in "sans gestionnaire de fenêtres" "sous openbox"; do
    [ "$ou" = "sans gestionnaire de fenêtres" ] || demarrer_gestionnaire_fenetres
    for suite in "${suites[@]}"; do
        quitter_puis "$suite"
        echo "$ou, Ctrl+Q puis $suite : terminé, code 0."
    done
done
echo "Quitter en rafale : Ctrl+Q l'emporte sur le clic droit et la touche Menu, avec et sans gestionnaire de fenêtres."

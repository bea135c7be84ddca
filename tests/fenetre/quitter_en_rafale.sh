#!/usr/bin/env bash
# Quitter l'emporte sur ce qui arrive dans la même rafale, dans une vraie
# fenêtre, sans puis sous un gestionnaire de fenêtres (openbox) : Ctrl+Q et,
# d'un seul tenant par XTEST (rafale.py), un clic droit sur le plateau ou la
# touche Menu, après lui ou avant. Le jeu se termine avec le code 0 : un menu
# montré après la fermeture du plateau, sur rien, retenait le programme dans
# sa boucle d'événements, sans fenêtre ; le menu ouvert ne laissait pas passer
# Ctrl+Q. Sous la construction instrumentée aussi.
# Usage : quitter_en_rafale.sh CHEMIN/quelorin [« TOUCHE… »…] (chaque rafale,
# mots de rafale.py, doit terminer le jeu ; les quatre ci-dessous par défaut)
set -euo pipefail

jeu=$1
shift
suites=("$@")
((${#suites[@]})) || suites=("ctrl+q bouton3" "ctrl+q Menu" "bouton3 ctrl+q" "Menu ctrl+q")
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/commun.sh"

echec() { echec_du_jeu "$@"; }


# rafale_qui_quitte TOUCHE… : le jeu lancé, le pointeur sur le fond du plateau et
# le clavier à lui, les touches d'une seule rafale ; le jeu doit se terminer.
# Celui qui reste ne se termine jamais : le délai ne sert qu'à une machine chargée.
rafale_qui_quitte() {
    lancer_jeu "$jeu"
    xdotool mousemove "$((X + 300))" "$((Y + 400))"
    if wm_present; then
        xdotool windowactivate --sync "$fenetre"
    else
        xdotool windowfocus --sync "$fenetre"
    fi
    rafale "$@"
    local code=0
    attendre_que 30 fini || echec "$ou, $* : le jeu tourne encore, $(fenetres_du_jeu) fenêtre(s) visible(s)"
    wait "$jeu_pid" || code=$?
    [ "$code" -eq 0 ] || echec "$ou, $* : code de sortie $code"
    ! grep -q -E "Sanitizer|runtime error" "$dossier/jeu.log" || echec "$ou, $* : rapport d'un sanitiseur"
}

demarrer_xvfb
for ou in "sans gestionnaire de fenêtres" "sous openbox"; do
    [ "$ou" = "sans gestionnaire de fenêtres" ] || demarrer_gestionnaire_fenetres
    for suite in "${suites[@]}"; do
        # shellcheck disable=SC2086
        rafale_qui_quitte $suite
        echo "$ou, $suite : terminé, code 0."
    done
done
echo "Quitter en rafale : Ctrl+Q l'emporte sur le menu, avant lui ou après, avec et sans gestionnaire de fenêtres."

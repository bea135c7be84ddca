#!/usr/bin/env bash
# Une seule boîte à la fois, et rien ne change le plateau sous elle, dans une
# vraie fenêtre : des rafales de touches envoyées d'un seul tenant par XTEST
# (rafale.py), que le serveur livre toutes au plateau avant que le jeu n'ait
# répondu à la première. Sous la construction instrumentée aussi.
# Usage : une_boite.sh CHEMIN/quelorin [ÉTAPE…] (toutes par défaut)
set -euo pipefail

jeu=$1
shift
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/commun.sh"

echec() { echec_du_jeu "$@"; }


demarrer_xvfb

# Le jeu lancé, le pointeur sur le plateau, en haut à droite, loin des boîtes qui
# s'ouvrent au milieu.
demarrer() {
    [ -z "${jeu_pid:-}" ] || { kill "$jeu_pid" 2>/dev/null || true; wait "$jeu_pid" 2>/dev/null || true; }
    lancer_jeu "$jeu"
    plateau=$fenetre
    gauche=$X
    haut=$Y
    reprendre_clavier
    # shellcheck disable=SC2046
    vide=$(pixel_ecran $(alveole 0 0))
}
# Sans gestionnaire de fenêtres, personne ne rend le clavier au plateau (après
# une boîte, ou à son lancement) : on le lui donne, comme le ferait un bureau.
reprendre_clavier() {
    xdotool mousemove "$((gauche + 300))" "$((haut + 20))" windowfocus --sync "$plateau"
}
boites() { { xdotool search --onlyvisible --name '^quelorin$' 2>/dev/null || true; } | wc -l; }
une_boite_au_moins() { [ "$(boites)" -ge 1 ]; }
plus_d_une_boite() { [ "$(boites)" -gt 1 ]; }
aucune_boite() { [ "$(boites)" -eq 0 ]; }
aide_ouverte() { xdotool search --onlyvisible --name '^Aide$' >/dev/null 2>&1; }
# La boîte demandée s'ouvre, et elle seule, une seconde durant.
une_seule_boite() { # QUOI
    attendre_que 20 une_boite_au_moins || echec "$1 : aucune boîte"
    ! attendre_que 1 plus_d_une_boite || echec "$1 : $(boites) boîtes ouvertes"
    vivant || echec "$1 : le jeu s'est arrêté"
}
fermer_la_boite() {
    xdotool key Escape
    attendre_que 5 aucune_boite || echec "la boîte ne se ferme pas"
    reprendre_clavier
}
# Centre de la boule k (1 = grise … 6 = orange) et de l'alvéole (ligne, colonne), à l'écran.
boule() { echo "$((gauche + 40 + 48 * ($1 - 1) + 15)) $((haut + 679))"; }
alveole() { echo "$((gauche + 15 + 35 * $2 + 15)) $((haut + 10 + 35 * $1 + 15))"; }
# shellcheck disable=SC2046
couleur_boule() { pixel_ecran $(boule "$1"); }
# montre LIGNE COLONNE k [LIGNE COLONNE k…] : l'alvéole montre la boule k (0 : vide).
montre() {
    local attendue
    while (($# >= 3)); do
        if [ "$3" -eq 0 ]; then attendue=$vide; else attendue=$(couleur_boule "$3"); fi
        # shellcheck disable=SC2046
        [ "$(pixel_ecran $(alveole "$1" "$2"))" = "$attendue" ] || return 1
        shift 3
    done
}
change() { ! montre "$@"; }
fond="12,88,12"
# La ligne marquée r a ses pions ou son tiret (le point est dans les deux).
marquee() { [ "$(pixel_ecran "$((gauche + 207))" "$((haut + 29 + 35 * $1))")" != "$fond" ]; }
# Rien, ou quelque chose, en (ligne, colonne) : le fond du plateau, ou non.
# shellcheck disable=SC2046
sur_le_fond() { [ "$(pixel_ecran $(alveole "$1" "$2"))" = "$fond" ]; }
hors_du_fond() { ! sur_le_fond "$@"; }

# Trois Entrée d'un coup sur une ligne incomplète : une boîte, pas trois.
trois_entrees() {
    demarrer
    xdotool key 1 2
    attendre_que 5 montre 0 0 1 0 1 2 || echec "1 2 n'a rien posé"
    rafale Return Return Return
    une_seule_boite "trois Entrée"
    fermer_la_boite
}

# Entrée, Ctrl+N, 1 2 3 d'un coup : la boîte s'ouvre sur la ligne incomplète,
# que ni Ctrl+N ni 1 2 3 n'ont touchée ; la boîte fermée, le jeu reprend.
entree_puis_nouvelle_partie() {
    demarrer
    xdotool key 1 2
    attendre_que 5 montre 0 0 1 0 1 2 || echec "1 2 n'a rien posé"
    rafale Return ctrl+n 1 2 3
    une_seule_boite "Entrée, Ctrl+N, 1 2 3"
    ! attendre_que 1 change 0 0 1 0 1 2 0 2 0 || echec "Entrée, Ctrl+N, 1 2 3 : le plateau a changé sous la boîte"
    fermer_la_boite
    xdotool key 3
    attendre_que 5 montre 0 2 3 || echec "après la boîte, 3 ne pose rien"
}

# Entrée puis F1 d'un coup : la boîte, et pas d'aide par-dessus ni dessous.
entree_puis_aide() {
    demarrer
    xdotool key 1
    attendre_que 5 montre 0 0 1 || echec "1 n'a rien posé"
    rafale Return F1
    une_seule_boite "Entrée, F1"
    ! aide_ouverte || echec "Entrée, F1 : l'aide s'est ouverte avec la boîte"
    fermer_la_boite
    ! aide_ouverte || echec "Entrée, F1 : l'aide s'est ouverte après la boîte"
}

# La dernière ligne d'un plateau de 6 lignes, Entrée, Ctrl+N et 1 2 3 d'un coup :
# « Dommage » s'ouvre sur la partie perdue, combinaison révélée, pions de la
# dernière ligne à l'écran, et la partie suivante n'a pas commencé.
defaite_puis_nouvelle_partie() {
    demarrer
    xdotool key F1
    attendre_que 5 aide_ouverte || echec "F1 n'ouvre pas l'aide"
    xdotool key Tab ctrl+a 6 Return
    attendre_que 5 sur_le_fond 6 0 || echec "pas de plateau de 6 lignes"
    reprendre_clavier
    local r
    for r in 0 1 2 3 4; do
        xdotool key 1 1 1 1 1 Return
        attendre_que 5 marquee "$r" || echec "la ligne $((r + 1)) n'a pas de réponse"
        # 1 1 1 1 1 peut gagner (une fois sur 7 776) : on recommence alors.
        if une_boite_au_moins; then
            defaite_puis_nouvelle_partie
            return
        fi
    done
    rafale 1 1 1 1 1 Return ctrl+n 1 2 3
    une_seule_boite "défaite, Ctrl+N, 1 2 3"
    attendre_que 5 marquee 5 || echec "la dernière ligne n'a pas de réponse sous la boîte"
    attendre_que 5 hors_du_fond 6 0 || echec "la combinaison cachée n'est pas révélée sous la boîte"
    ! attendre_que 1 change 0 1 1 0 2 1 || echec "défaite, Ctrl+N, 1 2 3 : une nouvelle partie a commencé sous la boîte"
    fermer_la_boite
}

# 8 000 Entrée d'un coup : le jeu tient, jamais plus d'une boîte ; Ctrl+Q le
# termine (code 0). Le serveur met quelques secondes à livrer la rafale : une
# boîte ouverte entre-temps prend le clavier et l'une des Entrée suivantes la
# ferme ; à la fin, une boîte est ouverte ou non. Sans gestionnaire de fenêtres,
# le clavier reste alors à la racine : on le rend au jeu avant Ctrl+Q.
huit_mille_entrees() {
    demarrer
    xdotool key 1 2
    attendre_que 5 montre 0 0 1 0 1 2 || echec "1 2 n'a rien posé"
    rafale 'Return*8000'
    ! attendre_que 3 plus_d_une_boite || echec "8 000 Entrée : $(boites) boîtes ouvertes"
    vivant || echec "8 000 Entrée : le jeu s'est arrêté"
    reprendre_clavier
    xdotool key ctrl+q
    local code=0
    attendre_que 60 fini || echec "8 000 Entrée puis Ctrl+Q : le jeu tourne encore"
    wait "$jeu_pid" || code=$?
    [ "$code" -eq 0 ] || echec "8 000 Entrée puis Ctrl+Q : code de sortie $code"
    ! grep -q -E "Sanitizer|runtime error" "$dossier/jeu.log" || echec "8 000 Entrée : rapport d'un sanitiseur"
    jeu_pid=""
}

etapes=("$@")
((${#etapes[@]})) || etapes=(trois_entrees entree_puis_nouvelle_partie entree_puis_aide defaite_puis_nouvelle_partie huit_mille_entrees)
for etape in "${etapes[@]}"; do
    "$etape"
    echo "$etape : tenu."
done
echo "Une boîte à la fois : rafales d'Entrée, Ctrl+N, F1 et 8 000 Entrée tenues."

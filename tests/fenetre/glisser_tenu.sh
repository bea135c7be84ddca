#!/usr/bin/env bash
# Une boule tenue au-dessus d'une alvéole, dans une vraie fenêtre sous Xvfb,
# pendant que le clavier s'agite :
# - la touche Menu et Maj+F10 d'une rafale : pas de menu sur la boule tenue, et
#   le dépôt se fait ;
# - 3 000 S un à un puis 5 000 d'une rafale, les processeurs occupés : le jeu
#   tient, ne refait pas un glisser (une fenêtre neuve pour le serveur X) par
#   S mais au plus un par intervalle de TGardes::CadenceDuGlisser, la boule
#   tenue finit avec l'image de la palette, et le dépôt se fait avec elle ;
# - Ctrl+Q : le jeu se termine, code 0, le bouton encore enfoncé.
# Sous la construction instrumentée aussi.
# Usage : glisser_tenu.sh CHEMIN/quelorin [ÉTAPE…] (toutes par défaut)
set -euo pipefail

jeu=$1
shift
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/commun.sh"

echec() { echec_du_jeu "$@"; }

maintenant_ms() { echo $(($(date +%s%N) / 1000000)); }
# Centre de la boule k (1 = grise … 6 = orange) et de l'alvéole (ligne, colonne), à l'écran.
boule() { echo "$((gauche + 40 + 48 * ($1 - 1) + 15)) $((haut + 679))"; }
alveole() { echo "$((gauche + 15 + 35 * $2 + 15)) $((haut + 10 + 35 * $1 + 15))"; }
# meme_image X1 Y1 X2 Y2 : à l'écran, les carrés de 10 × 10 pixels centrés en ces
# deux points sont identiques (le cœur d'une boule, hors anneau et liseré).
meme_image() {
    import -window root -depth 8 "$dossier/ecran.png"
    convert "$dossier/ecran.png" -crop "10x10+$(($1 - 5))+$(($2 - 5))" +repage "$dossier/a.ppm"
    convert "$dossier/ecran.png" -crop "10x10+$(($3 - 5))+$(($4 - 5))" +repage "$dossier/b.ppm"
    compare -metric AE "$dossier/a.ppm" "$dossier/b.ppm" null: 2>/dev/null
}
# tenir k LIGNE COLONNE : la boule k saisie en son centre, portée au centre de
# l'alvéole, le bouton tenu ; sous le pointeur, l'image du glisser.
tenir() {
    local depart arrivee i
    read -ra depart < <(boule "$1")
    read -ra arrivee < <(alveole "$2" "$3")
    xdotool mousemove "${depart[@]}" mousedown 1
    sleep 0.2
    for i in $(seq 10); do
        xdotool mousemove "$((depart[0] + (arrivee[0] - depart[0]) * i / 10))" \
            "$((depart[1] + (arrivee[1] - depart[1]) * i / 10))"
        sleep 0.02
    done
    sleep 0.3
}
# deposee k LIGNE COLONNE : l'alvéole montre la boule k telle que la palette la montre.
# shellcheck disable=SC2046
deposee() { meme_image $(alveole "$2" "$3") $(boule "$1"); }
# La tempête de S apaisée : la boule rouge tenue sur l'alvéole 1 a l'image de la
# palette, qui n'a pas changé en deux secondes.
# shellcheck disable=SC2046
apaisee() {
    local palette
    meme_image $(alveole 0 0) $(boule 2) || return 1
    palette=$(md5sum <"$dossier/b.ppm")
    sleep 2
    meme_image $(alveole 0 0) $(boule 2) && [ "$(md5sum <"$dossier/b.ppm")" = "$palette" ]
}
# Des boucles sans fin sur quelques processeurs, le temps d'une tempête.
charger() {
    charges=()
    for _ in $(seq "$1"); do
        (while :; do :; done) &
        charges+=($!)
        pids+=($!)
    done
}
decharger() { signaler TERM "${charges[@]}"; }

# Le jeu lancé, le clavier au plateau.
demarrer() {
    [ -z "${jeu_pid:-}" ] || { kill "$jeu_pid" 2>/dev/null || true; wait "$jeu_pid" 2>/dev/null || true; }
    lancer_jeu "$jeu"
    gauche=$X
    haut=$Y
    xdotool mousemove "$((gauche + 300))" "$((haut + 20))" windowfocus --sync "$fenetre"
}

# La touche Menu, puis Maj+F10, la boule verte tenue sur l'alvéole 2 : ni l'une ni
# l'autre n'ouvre le menu, et la boule lâchée se pose.
touche_menu() {
    demarrer
    tenir 3 0 1
    rafale Menu shift+F10
    sleep 1
    xdotool mouseup 1
    attendre_que 5 deposee 3 0 1 || echec "la touche Menu pendant le glisser : la boule verte ne s'est pas posée"
    sleep 0.5
    [ "$(fenetres_du_jeu)" -eq 1 ] || echec "la touche Menu pendant le glisser : $(fenetres_du_jeu) fenêtres, un menu s'est ouvert"
}

# La tempête de S, la boule rouge tenue sur l'alvéole 1, la machine occupée. Chaque
# glisser refait montre son image dans une fenêtre neuve, de la taille de la boule :
# elles sont comptées jusqu'à ce que la tempête soit apaisée.
tempete_de_s() {
    demarrer
    tenir 2 0 0
    /usr/bin/python3 "$ici/fenetres_creees.py" "$dossier/fenetres" 30x30 &
    local compteur=$! debut duree glissers
    pids+=("$compteur")
    attendre_que 10 test -f "$dossier/fenetres.pret" || echec "le compte des fenêtres n'a pas commencé"
    charger "$(($(nproc) < 4 ? $(nproc) : 4))"
    debut=$(maintenant_ms)
    xdotool key --delay 1 --repeat 3000 s
    rafale 's*5000'
    attendre_que 120 apaisee || {
        vivant || echec "la tempête de S a arrêté le jeu"
        echec "après la tempête, la boule tenue n'a pas l'image de la palette"
    }
    duree=$(($(maintenant_ms) - debut))
    decharger
    kill -TERM "$compteur"
    wait "$compteur" || true
    glissers=$(cat "$dossier/fenetres")
    echo "Tempête de 8 000 S pendant un glisser : $glissers glisser refaits en $duree ms."
    [ "$glissers" -le "$((duree / 100 + 2))" ] || echec "tempête de S : $glissers glisser refaits en $duree ms, plus d'un par 100 ms"
    xdotool mouseup 1
    attendre_que 5 deposee 2 0 0 || echec "après la tempête de S, la boule rouge ne s'est pas posée avec l'image de la palette"
    vivant || echec "la tempête de S a arrêté le jeu"
    ! grep -q -E "xcb|X11|QDragManager|Sanitizer|runtime error" "$dossier/jeu.log" \
        || echec "tempête de S : $(grep -m1 -E "xcb|X11|QDragManager|Sanitizer|runtime error" "$dossier/jeu.log")"
}

# Ctrl+Q, la boule orange tenue : le jeu se termine, le bouton encore enfoncé.
quitter_pendant() {
    demarrer
    tenir 6 0 2
    xdotool key ctrl+q
    local code=0
    attendre_que 30 fini || echec "Ctrl+Q pendant un glisser : le jeu tourne encore"
    wait "$jeu_pid" || code=$?
    xdotool mouseup 1
    [ "$code" -eq 0 ] || echec "Ctrl+Q pendant un glisser : code de sortie $code"
    ! grep -q -E "Sanitizer|runtime error" "$dossier/jeu.log" || echec "Ctrl+Q pendant un glisser : rapport d'un sanitiseur"
    jeu_pid=""
}

demarrer_xvfb
etapes=("$@")
((${#etapes[@]})) || etapes=(touche_menu tempete_de_s quitter_pendant)
for etape in "${etapes[@]}"; do
    "$etape"
    echo "$etape : tenu."
done
echo "Glisser tenu : ni la touche Menu, ni une tempête de S, ni Ctrl+Q ne le prennent en défaut."

#!/usr/bin/env bash
# Le jeu dans une vraie fenêtre sous Xvfb, malmené comme par un joueur maladroit
# ou hostile : collage d'une sélection vide dans l'aide, champ du nombre de
# lignes, double-clic du bouton droit, rafale de glisser refusés, Quitter pris
# dans une rafale, tempête d'actions au hasard ; et le lancement sans affichage.
# Usage : saisies_hostiles.sh CHEMIN/quelorin
set -euo pipefail

jeu=$1
source "$(dirname "$0")/commun.sh"

echec() {
    echo "ÉCHEC : $*" >&2
    [ -f "$dossier/jeu.log" ] && sed 's/^/  jeu : /' "$dossier/jeu.log" | tail -n 20 >&2
    exit 1
}

# Sans affichage : une ligne en français, code 1.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$jeu" >"$dossier/sortie.txt" 2>"$dossier/erreurs.txt"
code=$?
set -e
[ "$code" -eq 1 ] || echec "sans affichage, code $code au lieu de 1"
[ "$(wc -l <"$dossier/erreurs.txt")" -eq 1 ] || echec "sans affichage, $(wc -l <"$dossier/erreurs.txt") lignes d'erreur : $(cat "$dossier/erreurs.txt")"
grep -q "^Le Quelorin a besoin d'un écran graphique : ." "$dossier/erreurs.txt" \
    || echec "sans affichage : $(cat "$dossier/erreurs.txt")"

demarrer_xvfb

# Sans gestionnaire de fenêtres, le clavier ne revient pas seul au plateau après
# une boîte : un clic sur le fond le lui rend (2 s au plus pour que le serveur le note).
reprendre_clavier() {
    xdotool mousemove "$((gauche + 320))" "$((haut + 300))" click 1
    attendre_que 2 clavier_au_plateau || true
}
clavier_au_plateau() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$plateau" ]; }
# Le jeu lancé, sa fenêtre sous le pointeur (le clavier suit le pointeur sans
# gestionnaire de fenêtres) ; jeu_pid et plateau le désignent.
demarrer() {
    lancer_jeu "$jeu"
    plateau=$fenetre
    gauche=$X
    haut=$Y
    reprendre_clavier
}
# attendre_fin SECONDES MESSAGE : le jeu doit s'être terminé, avec le code 0.
attendre_fin() {
    local code=0
    attendre_que "$1" fini || echec "$2 : le jeu tourne encore"
    wait "$jeu_pid" || code=$?
    [ "$code" -eq 0 ] || echec "$2 : code de sortie $code"
}
# Aucune fenêtre visible dont le titre suit le motif.
sans_fenetre() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# F1, puis la fenêtre d'aide dans aide.
ouvrir_aide() {
    xdotool key F1
    attendre_fenetre '^Aide$' "$jeu_pid" || echec "la fenêtre « Aide » n'est pas venue"
    aide=$fenetre
}
# Nombre de boîtes visibles : l'aide, celles du jeu.
boites() { { xdotool search --onlyvisible --name '^(Aide|quelorin)$' 2>/dev/null || true; } | wc -l; }
moins_de_boites() { [ "$(boites)" -lt "$1" ]; }
# Centre de la boule k (1 = grise … 6 = orange) et de l'alvéole (ligne, colonne), à l'écran.
boule() { echo "$((gauche + 40 + 48 * ($1 - 1) + 15)) $((haut + 679))"; }
alveole() { echo "$((gauche + 15 + 35 * $2 + 15)) $((haut + 10 + 35 * $1 + 15))"; }
# shellcheck disable=SC2046
couleur_boule() { pixel_ecran $(boule "$1"); }
# montre LIGNE COLONNE COULEUR [LIGNE COLONNE COULEUR…] : le centre de chaque
# alvéole a sa couleur.
montre() {
    while (($# >= 3)); do
        # shellcheck disable=SC2046
        [ "$(pixel_ecran $(alveole "$1" "$2"))" = "$3" ] || return 1
        shift 3
    done
}
remplie() { ! montre "$1" "$2" "$vide"; }
# double_clic BOUTON k : double-clic sur la boule k.
# shellcheck disable=SC2046
double_clic() { double_clic_main "$1" $(boule "$2"); }
memoire() { awk '/^VmRSS/ { print $2 }' "/proc/$jeu_pid/status"; }
fond="12,88,12"

demarrer
# shellcheck disable=SC2046
vide=$(pixel_ecran $(alveole 0 0))

# Un double-clic du bouton droit ne pose rien ; celui du bouton gauche, si. Le droit
# sur la rouge, puis le gauche sur la verte : la verte posée, le droit a été traité,
# et c'est elle qui occupe la première alvéole, la deuxième restant vide.
double_clic 3 2
double_clic 1 3
attendre_que 5 remplie 0 0 || echec "le double-clic gauche n'a rien posé"
if ! montre 0 0 "$(couleur_boule 3)" || ! montre 0 1 "$vide"; then
    echec "le double-clic droit a posé une boule"
fi

# Aide : double-clic sur la ligne vide sous l'adresse (une sélection vide), puis
# clic du milieu dans le texte, qui la colle. Échap n'est lu qu'après le collage :
# la boîte fermée (ou le jeu tombé avec elle), le collage a eu lieu.
ouvrir_aide
eval "$(xdotool getwindowgeometry --shell --prefix AIDE_ "$aide")"
xdotool mousemove "$((AIDE_X + 29 + 60))" "$((AIDE_Y + 64 + 4 + 3 * 13 + 6))" click --repeat 2 --delay 60 1
xdotool mousemove "$((AIDE_X + 29 + 120))" "$((AIDE_Y + 64 + 120))" click 2
xdotool key Escape
fermee=non
attendre_que 5 sans_fenetre '^Aide$' && fermee=oui
vivant || echec "le collage d'une sélection vide dans l'aide a arrêté le jeu"
[ "$fermee" = oui ] || echec "la fenêtre « Aide » est restée ouverte"

# Champ du nombre de lignes : « 1 » reste « 1 », refusé, et Entrée y valide ;
# puis « 8 » et Entrée font un plateau de 8 lignes. Le plateau se refait en deux
# temps (alvéoles ôtées, puis reconstruites) : on attend l'état voulu, puis on juge.
choisir_lignes() {
    reprendre_clavier
    ouvrir_aide
    xdotool key Tab ctrl+a
    xdotool type "$1"
    xdotool key Return
    attendre_que 5 sans_fenetre '^Aide$' || echec "la fenêtre « Aide » est restée ouverte"
}
choisir_lignes 1
attendre_que 5 montre 15 0 "$vide" 0 0 "$vide" || true
montre 15 0 "$vide" || echec "« 1 » puis Entrée n'a pas gardé les 16 lignes"
montre 0 0 "$vide" || echec "« 1 » puis Entrée n'a pas commencé de nouvelle partie"
choisir_lignes 8
attendre_que 5 montre 7 0 "$vide" 8 0 "$fond" || true
montre 7 0 "$vide" || echec "« 8 » puis Entrée : pas de 8e ligne"
montre 8 0 "$fond" || echec "« 8 » puis Entrée : une 9e ligne reste"

# Bouton gauche tenu sur une boule, bouton droit enfoncé 200 puis 2 000 fois : chaque
# appui demande un glisser que le jeu refuse. La mémoire ne bouge pas, Qt ne dit rien.
# glisser_refuses N k COLONNE : N appuis, puis un double-clic sur la boule k ; elle posée dans
# l'alvéole (0, COLONNE), le jeu a traité toute la rafale.
glisser_refuses() {
    # shellcheck disable=SC2046
    xdotool mousemove $(boule 3) mousedown 1
    # Le geste d'une main : le bouton tenu un instant avant les appuis.
    sleep 0.2
    xdotool click --repeat "$1" --delay 1 3
    xdotool mouseup 1
    double_clic 1 "$2"
    # Sous AddressSanitizer, sur une machine chargée, 2 000 refus prennent plus de 10 s.
    attendre_que 30 montre 0 "$3" "$(couleur_boule "$2")"
}
glisser_refuses 200 1 0 || echec "après 200 glisser refusés, le double-clic n'a rien posé"
avant=$(memoire)
if ! glisser_refuses 2000 2 1; then
    vivant || echec "la rafale de glisser a arrêté le jeu"
    echec "après 2 000 glisser refusés, le double-clic n'a rien posé"
fi
apres=$(memoire)
vivant || echec "la rafale de glisser a arrêté le jeu"
grep -q "QDragManager" "$dossier/jeu.log" && echec "Qt se plaint des glisser : $(grep -m1 QDragManager "$dossier/jeu.log")"
# Sous AddressSanitizer, la mémoire libérée reste en quarantaine : pas de mesure.
if [ -z "${ASAN_OPTIONS:-}" ]; then
    [ "$((apres - avant))" -lt 512 ] || echec "2 000 glisser refusés : +$((apres - avant)) Kio"
    echo "2 000 glisser refusés : ${avant} Kio, puis ${apres} Kio."
fi

# Tempête au hasard : appuis, doubles-clics et glisser partout, touches, aide.
hasard=${QUELORIN_GRAINE:-$RANDOM}
# La ligne qui la rejoue, à lancer telle quelle depuis la racine des sources.
racine=$(cd "$(dirname "$0")/../.." && pwd)
echo "Tempête, graine $hasard ; pour la rejouer : QUELORIN_GRAINE=$hasard" \
    "$(realpath --relative-to="$racine" "$0") $(realpath --relative-to="$racine" "$jeu")"
RANDOM=$hasard
# Ni Ctrl+Q ni Espace (qui, sur le bouton Quitter, finirait la tempête avant l'heure).
touches=(1 2 3 4 5 6 Return Return h ctrl+n F1 Escape Tab Return)
for _ in $(seq 200); do
    x=$((gauche + RANDOM % 336))
    y=$((haut + RANDOM % 716))
    # Le bouton Quitter (288, 592) finirait la tempête avant l'heure.
    [ "$x" -ge "$((gauche + 280))" ] && [ "$y" -ge "$((haut + 584))" ] && [ "$y" -lt "$((haut + 628))" ] && x=$((x - 150))
    # shellcheck disable=SC2046
    case $((RANDOM % 6)) in
        0) xdotool mousemove "$x" "$y" click --repeat 2 --delay 20 $((RANDOM % 3 + 1)) ;;
        1) xdotool mousemove $(boule $((RANDOM % 6 + 1))) mousedown 1 mousemove "$x" "$y" mouseup 1 ;;
        2) xdotool mousemove $(boule $((RANDOM % 6 + 1))) click $((RANDOM % 3 + 1)) ;;
        *) xdotool mousemove "$((gauche + 320))" "$((haut + 300))" key "${touches[RANDOM % ${#touches[@]}]}" ;;
    esac
done
# Ce qui reste ouvert (aide, boîtes) se ferme, une par Échap ; puis Quitter.
for _ in $(seq 10); do
    ouvertes=$(boites)
    [ "$ouvertes" -gt 0 ] || break
    xdotool mousemove "$((gauche + 320))" "$((haut + 300))" key Escape
    attendre_que 2 moins_de_boites "$ouvertes" || true
    reprendre_clavier
done
if ! vivant; then
    code=0
    wait "$jeu_pid" || code=$?
    echec "la tempête a arrêté le jeu (code $code)"
fi
reprendre_clavier
xdotool key ctrl+q
attendre_fin 5 "Quitter après la tempête"
grep -q -E "Sanitizer|runtime error" "$dossier/jeu.log" && echec "rapport d'un sanitiseur après la tempête"

# Ok sur une ligne incomplète, puis Ctrl+Q 12 ms plus tard : que le jeu lise
# Ctrl+Q avant de construire la boîte demandée, ou qu'elle soit déjà ouverte, il
# se termine. Sous la construction instrumentée, sur une machine chargée, cette
# première boîte met jusqu'à 4 s à se construire quand le jeu y arrive avant
# Ctrl+Q, et la sortie une seconde de plus (LeakSanitizer) : le jeu ne perd pas
# Ctrl+Q, il est lent ; 5 s ne suffisaient pas toujours.
demarrer
xdotool key 1 2 Return ctrl+q
attendre_fin 30 "Entrée puis Ctrl+Q"
sans_fenetre '^quelorin$' || echec "une boîte s'est ouverte après Quitter"

# Quitter, puis aussitôt un appui sur une boule : pas de glisser, le jeu se termine.
demarrer
# shellcheck disable=SC2046
xdotool key ctrl+q mousemove $(boule 4) mousedown 1
# Le geste d'une main : le bouton tenu jusqu'à la fin du jeu (1 s au plus), puis lâché.
attendre_que 1 fini || true
xdotool mouseup 1
attendre_fin 5 "Ctrl+Q puis appui sur une boule"

echo "Saisies hostiles : collage, champ des lignes, double-clic droit, glisser, tempête et Quitter tenus."

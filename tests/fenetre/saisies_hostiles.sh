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
# une boîte : un clic sur le fond le lui rend.
reprendre_clavier() {
    xdotool mousemove "$((gauche + 320))" "$((haut + 300))" click 1
    sleep 0.2
}
# Le jeu lancé, sa fenêtre sous le pointeur (le clavier suit le pointeur sans
# gestionnaire de fenêtres) ; jeu_pid le désigne.
demarrer() {
    lancer_jeu "$jeu"
    jeu_pid=${pids[-1]}
    gauche=$X
    haut=$Y
    reprendre_clavier
}
vivant() { kill -0 "$jeu_pid" 2>/dev/null; }
# attendre_fin SECONDES : le jeu doit s'être terminé, avec le code 0.
attendre_fin() {
    local code=0
    for _ in $(seq "$(($1 * 10))"); do vivant || break; sleep 0.1; done
    vivant && echec "$2 : le jeu tourne encore"
    wait "$jeu_pid" || code=$?
    [ "$code" -eq 0 ] || echec "$2 : code de sortie $code"
}
# Fenêtre visible d'un titre donné (exact), ou rien.
fenetre_nommee() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }
attendre_fenetre_nommee() {
    local f=""
    for _ in $(seq 50); do f=$(fenetre_nommee "$1"); [ -n "$f" ] && break; sleep 0.1; done
    [ -n "$f" ] || echec "la fenêtre « $1 » n'est pas venue"
    echo "$f"
}
attendre_disparition() {
    for _ in $(seq 50); do [ -z "$(fenetre_nommee "$1")" ] && return 0; sleep 0.1; done
    echec "la fenêtre « $1 » est restée ouverte"
}
# Centre de la boule k (1 = grise … 6 = orange) et de l'alvéole (ligne, colonne), à l'écran.
boule() { echo "$((gauche + 40 + 48 * ($1 - 1) + 15)) $((haut + 679))"; }
alveole() { echo "$((gauche + 15 + 35 * $2 + 15)) $((haut + 10 + 35 * $1 + 15))"; }
pixel() { # x y (écran) → « r,g,b »
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*srgb(\([0-9,]*\)).*/\1/p'
}
memoire() { awk '/^VmRSS/ { print $2 }' "/proc/$jeu_pid/status"; }
fond="12,88,12"

demarrer
vide=$(pixel $(alveole 0 0))

# Un double-clic du bouton droit ne pose rien ; celui du bouton gauche, si.
# shellcheck disable=SC2046
xdotool mousemove $(boule 2) click --repeat 2 --delay 60 3
sleep 0.4
[ "$(pixel $(alveole 0 0))" = "$vide" ] || echec "le double-clic droit a posé une boule"
# shellcheck disable=SC2046
xdotool mousemove $(boule 2) click --repeat 2 --delay 60 1
sleep 0.4
[ "$(pixel $(alveole 0 0))" != "$vide" ] || echec "le double-clic gauche n'a rien posé"

# Aide : double-clic sur la ligne vide sous l'adresse (une sélection vide), puis
# clic du milieu dans le texte, qui la colle.
xdotool key F1
aide=$(attendre_fenetre_nommee Aide)
eval "$(xdotool getwindowgeometry --shell --prefix AIDE_ "$aide")"
xdotool mousemove "$((AIDE_X + 29 + 60))" "$((AIDE_Y + 64 + 4 + 3 * 13 + 6))" click --repeat 2 --delay 60 1
sleep 0.3
xdotool mousemove "$((AIDE_X + 29 + 120))" "$((AIDE_Y + 64 + 120))" click 2
sleep 0.5
vivant || echec "le collage d'une sélection vide dans l'aide a arrêté le jeu"
xdotool key Escape
attendre_disparition Aide

# Champ du nombre de lignes : « 1 » reste « 1 », refusé, et Entrée y valide ;
# puis « 8 » et Entrée font un plateau de 8 lignes.
choisir_lignes() {
    reprendre_clavier
    xdotool key F1
    attendre_fenetre_nommee Aide >/dev/null
    xdotool key Tab ctrl+a
    xdotool type "$1"
    xdotool key Return
    attendre_disparition Aide
    sleep 0.5
}
choisir_lignes 1
[ "$(pixel $(alveole 15 0))" = "$vide" ] || echec "« 1 » puis Entrée n'a pas gardé les 16 lignes"
[ "$(pixel $(alveole 0 0))" = "$vide" ] || echec "« 1 » puis Entrée n'a pas commencé de nouvelle partie"
choisir_lignes 8
[ "$(pixel $(alveole 7 0))" = "$vide" ] || echec "« 8 » puis Entrée : pas de 8e ligne"
[ "$(pixel $(alveole 8 0))" = "$fond" ] || echec "« 8 » puis Entrée : une 9e ligne reste"

# Bouton gauche tenu sur une boule, bouton droit enfoncé 2 000 fois : chaque
# appui demande un glisser que le jeu refuse. La mémoire ne bouge pas, Qt ne dit rien.
# shellcheck disable=SC2046
xdotool mousemove $(boule 3) mousedown 1
sleep 0.3
xdotool click --repeat 200 --delay 1 3
sleep 0.5
avant=$(memoire)
xdotool click --repeat 2000 --delay 1 3
xdotool mouseup 1
sleep 1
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
echo "Tempête, graine $hasard (QUELORIN_GRAINE=$hasard pour la rejouer)."
RANDOM=$hasard
# Ni Ctrl+Q ni Espace (qui, sur le bouton Quitter, finirait la tempête avant l'heure).
touches=(1 2 3 4 5 6 Return Return h ctrl+n F1 Escape Tab Return)
for _ in $(seq 200); do
    x=$((gauche + RANDOM % 336))
    y=$((haut + RANDOM % 716))
    # Le bouton Quitter (288, 592) finirait la tempête avant l'heure.
    [ "$x" -ge "$((gauche + 280))" ] && [ "$y" -ge "$((haut + 584))" ] && [ "$y" -lt "$((haut + 628))" ] && x=$((x - 150))
    case $((RANDOM % 6)) in
        0) xdotool mousemove "$x" "$y" click --repeat 2 --delay 20 $((RANDOM % 3 + 1)) ;;
        1) xdotool mousemove $(boule $((RANDOM % 6 + 1))) mousedown 1 mousemove "$x" "$y" mouseup 1 ;;
        2) xdotool mousemove $(boule $((RANDOM % 6 + 1))) click $((RANDOM % 3 + 1)) ;;
        *) xdotool mousemove "$((gauche + 320))" "$((haut + 300))" key "${touches[RANDOM % ${#touches[@]}]}" ;;
    esac
done
# Ce qui reste ouvert (aide, boîtes) se ferme ; puis Quitter.
for _ in $(seq 10); do
    boite=$(fenetre_nommee Aide)
    [ -n "$boite" ] || boite=$(fenetre_nommee quelorin)
    [ -n "$boite" ] || break
    xdotool mousemove "$((gauche + 320))" "$((haut + 300))" key Escape
    sleep 0.3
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

# Ok sur une ligne incomplète et Ctrl+Q d'une seule rafale : la boîte demandée
# ne s'ouvre pas, le jeu se termine.
demarrer
xdotool key 1 2 Return ctrl+q
attendre_fin 5 "Entrée puis Ctrl+Q"
[ -z "$(fenetre_nommee quelorin)" ] || echec "une boîte s'est ouverte après Quitter"

# Quitter, puis aussitôt un appui sur une boule : pas de glisser, le jeu se termine.
demarrer
# shellcheck disable=SC2046
xdotool key ctrl+q mousemove $(boule 4) mousedown 1
sleep 0.3
xdotool mouseup 1
attendre_fin 5 "Ctrl+Q puis appui sur une boule"

echo "Saisies hostiles : collage, champ des lignes, double-clic droit, glisser, tempête et Quitter tenus."

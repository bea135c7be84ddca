#!/usr/bin/env bash
# Banc des réactions, lancé à la demande :
#   bench/reactions.sh [DOSSIER [TOURS]]
# Installe ce qui lui manque (les paquets du jeu, puis xvfb, dbus, at-spi2-core,
# python3-pyatspi, libx11-dev, libxext-dev et libxtst-dev), construit dans DOSSIER
# (build-banc par défaut) le jeu, ses témoins et la sonde, puis mesure, sur deux
# cœurs (QUELORIN_COEURS, par défaut les deux derniers de la machine), chaque
# programme sous un Xvfb et un bus de session à lui :
# 1. TOURS parties (8 par défaut) du jeu, du témoin qui glisse et du témoin
#    d'étiquettes, joués tour à tour par la sonde (bench/sonde_reactions) :
#    double-clic → boule, Entrée → pions, H → ligne, à l'allure d'une personne et
#    en rafale, dernier Ok → boîte, A → fenêtre d'analyse et son graphique ;
# 2. TOURS parties du jeu et du témoin d'étiquettes, chaque ligne par H puis
#    Entrée au pas : une mesure de chacun par ligne et par tour ;
# 3. TOURS parties du jeu et du témoin d'étiquettes, chacun écouté par un client
#    AT-SPI (tests/fenetre/ecoute_atspi.py) : dernier Ok → pions et boules
#    révélées, et → boîte.
# Affiche médianes, pires et rapports jeu / témoin ; rend 1 si un objectif n'est
# pas tenu. Sous ctest (QUELORIN_BANC_RAPIDE=1, DOSSIER déjà construit) : rien
# n'est installé ni construit, un tour de peu de lignes, aucun objectif.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/commun.sh
source scripts/xvfb.sh

construction=${1:-build-banc}
tours=${2:-8}
rapide=${QUELORIN_BANC_RAPIDE:-}

if [ -z "$rapide" ]; then
    installer_paquets "${PAQUETS_JEU[@]}" xvfb dbus at-spi2-core python3-pyatspi libx11-dev libxext-dev libxtst-dev
    mkdir -p "$construction"
    cmake -S . -B "$construction" -G Ninja -DQUELORIN_BANC=ON >"$construction.configuration.log" 2>&1 \
        || { cat "$construction.configuration.log"; exit 1; }
    compiler "$construction" "Construction du jeu, des témoins et de la sonde dans $construction/" \
        quelorin temoin_plateau sonde_reactions
    # Deux cœurs pour tout ce qui suit : serveurs X, programmes, sonde.
    coeurs=${QUELORIN_COEURS:-$(derniers_coeurs 2)}
    taskset -pc "$coeurs" $$ >/dev/null
    echo "Sur les cœurs $coeurs, $tours tours."
fi
jeu=$construction/quelorin
temoin=$construction/bench/temoin_plateau
sonde=$construction/bench/sonde_reactions
ecoute=$(pwd)/tests/fenetre/ecoute_atspi.py

# lancer NOM ÉCOUTE commande… : un Xvfb à lui, puis le programme dans un bus de
# session à lui, l'accessibilité allumée et un client qui écoute si ÉCOUTE vaut 1 ;
# « affichages » reçoit NOM=:N.
affichages=()
xvfb_pids=()
lancer() {
    local nom=$1 ecouter=$2
    shift 2
    demarrer_xvfb 1280x1024x24
    xvfb_pids+=("${pids[-1]}")
    affichages+=("$nom=$DISPLAY")
    dbus-run-session -- bash -c '
        set -e
        journal=$1 ecouter=$2 ecoute=$3
        shift 3
        if [ "$ecouter" = 1 ]; then
            dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR HOME
            dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
                string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
            /usr/bin/python3 "$ecoute" >"$journal.atspi" 2>&1 &
            client=$!
            for _ in $(seq 200); do grep -q prêt "$journal.atspi" && break; sleep 0.05; done
            grep -q prêt "$journal.atspi" || { echo "le client AT-SPI ne répond pas" >&2; exit 1; }
        fi
        "$@"
        [ -z "${client:-}" ] || kill "$client" 2>/dev/null || true' \
        lancer "$dossier/$nom" "$ecouter" "$ecoute" "$@" >"$dossier/$nom.log" 2>&1 &
    pids+=($!)
}

# mesurer MODE : la sonde sur les programmes lancés, puis leurs serveurs arrêtés.
statut=0
mesurer() {
    local programmes=() pid
    for pid in "${pids[@]}"; do
        [[ " ${xvfb_pids[*]} " == *" $pid "* ]] || programmes+=("$pid")
    done
    local code=0
    "$sonde" "$1" "$tours" "${affichages[@]}" || code=$?
    ((code <= statut)) || statut=$code
    # La sonde a fermé leurs fenêtres : les programmes finissent, puis leurs serveurs.
    for pid in "${programmes[@]}"; do
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    done
    signaler TERM "${pids[@]}"
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    pids=()
    xvfb_pids=()
    affichages=()
}

echo "=== Jeu, témoin qui glisse, témoin d'étiquettes ; sans lecteur d'écran"
lancer jeu 0 "$jeu"
lancer glisser 0 "$temoin" glisser
lancer etiquettes 0 "$temoin" etiquettes
mesurer pas

if [ -z "$rapide" ]; then
    echo
    echo "=== Jeu et témoin d'étiquettes : chaque ligne par H, puis Entrée, au pas"
    lancer jeu 0 "$jeu"
    lancer etiquettes 0 "$temoin" etiquettes
    mesurer indice
fi

echo
echo "=== Jeu et témoin d'étiquettes, chacun écouté par un client AT-SPI"
lancer jeu 1 "$jeu"
lancer etiquettes 1 "$temoin" etiquettes
mesurer ecoute

if ((statut != 0)); then
    # Ce qu'ont écrit les programmes et les clients, avant que leur dossier ne parte.
    ((statut < 2)) || tail -n 20 "$dossier"/*.log "$dossier"/*.atspi >&2 2>/dev/null || true
    echo "Banc des réactions : statut $statut (1 : objectif manqué, 2 : mesure manquée)." >&2
fi
exit "$statut"

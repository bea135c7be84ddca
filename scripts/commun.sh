# Partagé par run.sh et test.sh : paquets Debian et construction dans build/.
# shellcheck shell=bash

PAQUETS_JEU=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev)
# Traduction française des textes de Qt (menus contextuels, boutons standard).
PAQUETS_JEU+=(qt6-translations-l10n)

# Installe les paquets absents : directement en root, sinon par sudo s'il sert sans
# mot de passe à taper. Sans l'un ni l'autre, rien n'est tenté : le script dit quels
# paquets manquent, la commande à confier à un administrateur, et s'arrête.
installer_paquets() {
    local manquants=() paquet
    for paquet in "$@"; do
        dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed" \
            || manquants+=("$paquet")
    done
    ((${#manquants[@]})) || return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
            sudo=(sudo)
        else
            {
                echo "Paquets Debian manquants : ${manquants[*]}"
                echo "Les installer demande les droits d'administrateur : ni root, ni sudo sans mot de passe ici."
                echo "Faites lancer par un administrateur (en root) :"
                echo "    apt-get install --no-install-recommends ${manquants[*]}"
                if command -v sudo >/dev/null; then
                    echo "Si votre compte peut utiliser sudo : « sudo -v » (mot de passe), puis relancez $0."
                fi
            } >&2
            exit 1
        fi
    fi
    # apt-get dit ce qu'il fait, ligne à ligne : une minute d'installation ne passe
    # pas pour un script arrêté.
    echo "Paquets Debian à installer (${#manquants[@]}) : ${manquants[*]}"
    echo "1/2 Liste des paquets (apt-get update)…"
    "${sudo[@]}" apt-get update
    echo "2/2 Téléchargement et installation (apt-get install)…"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${manquants[@]}"
    echo "Paquets installés."
}

# derniers_coeurs N : les N derniers cœurs de ceux que ce processus a le droit
# d'utiliser (souvent les moins sollicités par le système), séparés par des
# virgules ; faux s'il y en a moins. La liste vient de /proc/self/status
# (Cpus_allowed_list, « 0-3,8-11 » par exemple) : le cœur 9 d'une machine qui
# n'en a que huit ferait échouer taskset.
derniers_coeurs() {
    local nombre=$1 plage c plages=() coeurs=()
    IFS=, read -ra plages < <(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
    for plage in "${plages[@]}"; do
        for ((c = ${plage%-*}; c <= ${plage#*-}; c++)); do coeurs+=("$c"); done
    done
    ((${#coeurs[@]} >= nombre)) || {
        echo "Il n'y a que ${#coeurs[@]} cœur(s) ici (${plages[*]}), pas $nombre." >&2
        return 1
    }
    (IFS=,; echo "${coeurs[*]: -nombre}")
}

# configurer DOSSIER [options cmake…] : configure le dossier de construction, une fois.
configurer() {
    local dossier=$1
    shift
    if [ ! -f "$dossier/build.ninja" ]; then
        echo "Configuration de $dossier/ (cmake)…"
        cmake -S . -B "$dossier" -G Ninja "$@" >"$dossier.configuration.log" 2>&1 \
            || { cat "$dossier.configuration.log"; return 1; }
    fi
}

# compiler DOSSIER LIBELLÉ [cible…] : construit les cibles (toutes par défaut) ;
# TRAVAUX, s'il est donné, borne le nombre de compilations simultanées. Rien ne
# s'affiche s'il n'y a rien à faire ; sinon « LIBELLÉ… », puis où en est la
# construction (voir suivre).
compiler() {
    local dossier=$1 libelle=$2 cibles=()
    shift 2
    (($# == 0)) || cibles=(--target "$@")
    NINJA_STATUS='[%f/%t] ' cmake --build "$dossier" ${TRAVAUX:+-j "$TRAVAUX"} "${cibles[@]}" 2>&1 \
        | suivre "$libelle"
}

# suivre LIBELLÉ : filtre la sortie de ninja ou de ctest, pour qu'on ne reste
# jamais plus d'une dizaine de secondes sans savoir où on en est (chaque lecture
# attend deux secondes au plus avant de regarder l'heure). De ninja, la première
# ligne d'état (« [12/111] Building… ») devient « LIBELLÉ… », les suivantes se
# taisent, sauf toutes les dix secondes : « LIBELLÉ : 12/111 (25 s) » ;
# « ninja: no work to do. » se tait. Les lignes de ctest passent telles quelles
# et, après dix secondes sans rien : « LIBELLÉ en cours : tst_endurance (41 s), … ».
# Le reste (avertissements, erreurs, comptes rendus) passe tel quel.
suivre() {
    local libelle=$1 ligne reste="" etat="" debut=$SECONDS dit=$SECONDS fin=0 n nom depuis
    local -A tests=()
    until ((fin)); do
        # Une ligne, ou ce qui en est venu en deux secondes.
        if IFS= read -r -t 2 ligne; then
            ligne=$reste$ligne reste=""
        elif (($? > 128)); then
            reste+=$ligne ligne=""
        else
            ligne=$reste$ligne reste="" fin=1
        fi
        if [[ $ligne =~ ^\[([0-9]+/[0-9]+)\]\  ]]; then
            [ -n "$etat" ] || { echo "$libelle…"; dit=$SECONDS; }
            etat=${BASH_REMATCH[1]}
        elif [ -n "$ligne" ] && [ "$ligne" != "ninja: no work to do." ]; then
            if [[ $ligne =~ ^\ +Start\ +([0-9]+):\ (.+)$ ]]; then
                tests[${BASH_REMATCH[1]}]="$SECONDS ${BASH_REMATCH[2]}"
            elif [[ $ligne =~ ^\ *[0-9]+/[0-9]+\ Test\ +\#([0-9]+): ]]; then
                unset "tests[${BASH_REMATCH[1]}]"
            fi
            printf '%s\n' "$ligne"
            dit=$SECONDS
        fi
        ((!fin && SECONDS - dit >= 10)) || continue
        if ((${#tests[@]})); then
            local encours=()
            for n in "${!tests[@]}"; do
                read -r depuis nom <<<"${tests[$n]}"
                encours+=("$nom ($((SECONDS - depuis)) s)")
            done
            ligne=$(printf ', %s' "${encours[@]}")
            echo "$libelle en cours : ${ligne#, }"
        elif [ -n "$etat" ]; then
            echo "$libelle : $etat ($((SECONDS - debut)) s)"
        fi
        dit=$SECONDS
    done
}

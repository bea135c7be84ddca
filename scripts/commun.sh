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

# configurer DOSSIER [options cmake…] : configure le dossier de construction, une fois.
configurer() {
    local dossier=$1
    shift
    if [ ! -f "$dossier/build.ninja" ]; then
        cmake -S . -B "$dossier" -G Ninja "$@" >"$dossier.configuration.log" 2>&1 \
            || { cat "$dossier.configuration.log"; return 1; }
    fi
}

# construire DOSSIER [options cmake…] : configure (une fois) et construit tout ;
# TRAVAUX, s'il est donné, borne le nombre de compilations simultanées.
construire() {
    configurer "$@"
    cmake --build "$1" ${TRAVAUX:+-j "$TRAVAUX"} -- --quiet
}

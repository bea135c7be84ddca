# Partagé par run.sh et test.sh : paquets Debian et construction dans build/.
# shellcheck shell=bash

PAQUETS_JEU=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev)
# Traduction française des textes de Qt (menus contextuels, boutons standard).
PAQUETS_JEU+=(qt6-translations-l10n)

# Installe les paquets absents, directement en root, sinon par sudo.
installer_paquets() {
    local manquants=() paquet
    for paquet in "$@"; do
        dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed" \
            || manquants+=("$paquet")
    done
    ((${#manquants[@]})) || return 0
    echo "Installation des paquets : ${manquants[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
}

# construire DOSSIER [options cmake…] : configure (une fois) et construit.
construire() {
    local dossier=$1
    shift
    if [ ! -f "$dossier/build.ninja" ]; then
        cmake -S . -B "$dossier" -G Ninja "$@" >"$dossier.configuration.log" 2>&1 \
            || { cat "$dossier.configuration.log"; return 1; }
    fi
    cmake --build "$dossier" -- --quiet
}

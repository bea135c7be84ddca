#!/usr/bin/env bash
# Le Quelorin : rend les dessins SVG de resources/art/ en PNG.
#
#   resources/art/generer.sh            écrit dans resources/images/ et resources/icones/
#   resources/art/generer.sh DOSSIER    écrit dans DOSSIER/images/ et DOSSIER/icones/
#
# Règles :
#   quelorin.svg        -> icones/quelorin-N.png, N = 32 48 64 96 128 256
#   quelorin-petit.svg  -> icones/quelorin-N.png, N = 16 22 24 (dessin simplifié,
#                          plus net aux petites tailles)
#   tout autre NOM.svg  -> images/NOM.png (taille de la viewBox) et images/NOM@2x.png
#
# Outils : rsvg-convert (librsvg2-bin) ; /usr/bin/convert (imagemagick) n'est
# appelé que si un PNG ne sort pas en RGBA 8 bits.
set -euo pipefail

ART="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
DEST="${1:-$ART/..}"
mkdir -p "$DEST/images" "$DEST/icones"
DEST="$(cd "$DEST" && pwd)"

GRANDES_ICONES=(32 48 64 96 128 256)
PETITES_ICONES=(16 22 24)

command -v rsvg-convert >/dev/null || { echo "generer.sh : rsvg-convert manque (paquet librsvg2-bin)" >&2; exit 1; }

# Type de couleur PNG (octet 26 de l'en-tête IHDR) : 6 = RGBA.
type_couleur() { od -An -tu1 -j25 -N1 "$1" | tr -d ' '; }
profondeur() { od -An -tu1 -j24 -N1 "$1" | tr -d ' '; }

# Force le RGBA 8 bits, même pour les images opaques.
rgba() {
    if [ "$(type_couleur "$1")" != 6 ] || [ "$(profondeur "$1")" != 8 ]; then
        /usr/bin/convert "$1" -depth 8 "PNG32:$1.tmp"
        mv "$1.tmp" "$1"
    fi
}

rendre_zoom() { # source zoom sortie
    rsvg-convert --zoom "$2" --format png --output "$3" "$1"
    rgba "$3"
}

rendre_carre() { # source taille sortie
    rsvg-convert --width "$2" --height "$2" --format png --output "$3" "$1"
    rgba "$3"
}

shopt -s nullglob
sources=("$ART"/*.svg)
[ ${#sources[@]} -gt 0 ] || { echo "generer.sh : aucun SVG dans $ART" >&2; exit 1; }

for svg in "${sources[@]}"; do
    nom="$(basename "$svg" .svg)"
    case "$nom" in
        quelorin)
            for n in "${GRANDES_ICONES[@]}"; do
                rendre_carre "$svg" "$n" "$DEST/icones/quelorin-$n.png"
            done ;;
        quelorin-petit)
            for n in "${PETITES_ICONES[@]}"; do
                rendre_carre "$svg" "$n" "$DEST/icones/quelorin-$n.png"
            done ;;
        *)
            rendre_zoom "$svg" 1 "$DEST/images/$nom.png"
            rendre_zoom "$svg" 2 "$DEST/images/$nom@2x.png" ;;
    esac
done

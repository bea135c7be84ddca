// Règles du Quelorin : couleurs, combinaisons, marque d'une ligne, tirage.
// Aucune dépendance à Qt : ce fichier et regles.cpp se compilent seuls.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

// Indices de couleur ; 0 marque une alvéole vide.
constexpr std::int32_t IndiceVide = 0;
constexpr std::int32_t IndiceGris = 1;
constexpr std::int32_t IndiceRouge = 2;
constexpr std::int32_t IndiceVert = 3;
constexpr std::int32_t IndiceBleu = 4;
constexpr std::int32_t IndiceViolet = 5;
constexpr std::int32_t IndiceOrange = 6;

constexpr std::int32_t NbCouleurs = 6;
constexpr std::int32_t NbAlveoles = 5;

// Cinq indices de couleur, positions 0 à 4 de gauche à droite.
using Combinaison = std::array<std::int32_t, NbAlveoles>;

// Pions noirs (bonne couleur à la bonne place) et blancs (bonne couleur mal placée).
struct Marque {
    std::int32_t NbCouleursEnPlace;
    std::int32_t NbCouleursDeplace;
};

constexpr bool operator==(const Marque& a, const Marque& b)
{
    return a.NbCouleursEnPlace == b.NbCouleursEnPlace && a.NbCouleursDeplace == b.NbCouleursDeplace;
}
constexpr bool operator!=(const Marque& a, const Marque& b) { return !(a == b); }

// Marque une ligne complète (chaque entrée 1..6) contre la combinaison cachée.
// Travaille sur des copies : les deux combinaisons reçues ne changent pas.
Marque ScorerLigne(const Combinaison& joue, const Combinaison& aChercher);

// Tire une combinaison : pour les positions 0 à 4 dans l'ordre, un entier
// uniforme de 0 à 5, plus 1. Les couleurs peuvent se répéter.
Combinaison TirerCombinaison(std::mt19937& generateur);

// Nombre de lignes du plateau.
constexpr std::int32_t NbMiniLignes = 6;
constexpr std::int32_t NbMaxiLignes = 16;

// Lit le nombre de lignes saisi : un entier décimal de NbMiniLignes à NbMaxiLignes,
// entouré ou non d'espaces, avec au plus un « + » devant. Tout autre texte
// (hors bornes, vide, décimal, exposant, autre base, chiffres non latins)
// donne « actuel ».
std::int32_t LireNbLignes(std::string_view texte, std::int32_t actuel);

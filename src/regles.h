// Règles du Quelorin : couleurs, combinaisons, marque d'une ligne, tirage,
// numéro d'une partie.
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

// Le numéro d'une partie : de 1 à 7776, un par combinaison cachée. Le lien
// entre numéro et combinaison fait partie des règles : fixé une fois pour
// toutes, le même dans toute version, il ne doit jamais changer (les paires
// relevées dans tests/numeros.h le gardent). Il brouille les combinaisons :
// deux numéros qui se suivent donnent deux combinaisons sans rapport, et les
// chiffres d'un numéro ne disent pas ses couleurs.
constexpr std::int32_t NumeroMini = 1;
constexpr std::int32_t NumeroMaxi = 7776; // 6^5

// La combinaison cachée de la partie « numero » (NumeroMini à NumeroMaxi).
// Hors bornes : une combinaison vide (cinq IndiceVide).
Combinaison CombinaisonDuNumero(std::int32_t numero);

// Le numéro de la partie qui cache « combinaison » ; 0 pour une combinaison
// qui n'est pas faite de cinq couleurs. L'inverse exact de CombinaisonDuNumero.
std::int32_t NumeroDeLaCombinaison(const Combinaison& combinaison);

// Lit le numéro saisi : un entier décimal de NumeroMini à NumeroMaxi, en
// chiffres latins, entouré ou non d'espaces (ou de tabulations). Tout autre
// texte (vide, espaces seules, hors bornes, signe, décimale, lettres, espace
// au milieu) donne 0.
std::int32_t LireNumeroDePartie(std::string_view texte);

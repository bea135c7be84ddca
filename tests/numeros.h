// Des numéros de partie et leur combinaison cachée, relevés une fois pour
// toutes par un programme témoin écrit à part (il refaisait le brouillage
// d'après sa description, puis a été retiré) : ce sont des données, que ni
// regles.cpp ni aucun test ne recalcule. Le lien entre numéro et combinaison
// fait partie des règles ; si l'une de ces paires change, une partie donnée à
// un ami n'est plus la même.
#pragma once

#include "regles.h"

#include <array>
#include <cstdint>

struct NumeroReleve {
    std::int32_t numero;
    Combinaison cachee;
};

inline constexpr std::array<NumeroReleve, 22> NumerosReleves = {{
    {1, {3, 2, 5, 2, 4}},
    {2, {6, 5, 5, 1, 6}},
    {3, {2, 2, 3, 5, 3}},
    {42, {4, 1, 1, 1, 4}},
    {359, {4, 1, 6, 5, 6}},
    {470, {2, 6, 1, 6, 4}},
    {1000, {4, 1, 3, 2, 2}},
    {1234, {5, 1, 5, 6, 4}},
    {1423, {3, 1, 4, 1, 5}},
    {1522, {1, 1, 1, 1, 1}},
    {2424, {5, 2, 6, 2, 4}},
    {3619, {6, 5, 4, 3, 2}},
    {4035, {1, 2, 1, 2, 1}},
    {4510, {1, 1, 2, 2, 3}},
    {4647, {5, 5, 5, 5, 5}},
    {4821, {6, 3, 2, 4, 4}},
    {5097, {2, 3, 4, 3, 6}},
    {5441, {1, 2, 3, 4, 5}},
    {6543, {1, 6, 5, 6, 2}},
    {7298, {6, 6, 6, 6, 6}},
    {7775, {5, 1, 2, 1, 1}},
    {7776, {1, 4, 6, 1, 1}},
}};

// Le numéro relevé d'une combinaison, ou 0 si elle n'a pas été relevée.
inline std::int32_t NumeroReleveDe(const Combinaison& cachee)
{
    for (const NumeroReleve& releve : NumerosReleves) {
        if (releve.cachee == cachee)
            return releve.numero;
    }
    return 0;
}

// La combinaison relevée d'un numéro, ou une combinaison vide s'il n'a pas été relevé.
inline Combinaison CacheeReleveeDe(std::int32_t numero)
{
    for (const NumeroReleve& releve : NumerosReleves) {
        if (releve.numero == numero)
            return releve.cachee;
    }
    return {};
}

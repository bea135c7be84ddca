// Écritures témoins des règles, indépendantes de regles.cpp, pour les tests.
#pragma once

#include "regles.h"

#include <algorithm>

inline Combinaison C(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e)
{
    return {a, b, c, d, e};
}

// La marque autrement : les noirs par position, puis pour chaque couleur le
// plus petit des deux comptes, moins les noirs.
inline Marque MarqueParMinimum(const Combinaison& joue, const Combinaison& cachee)
{
    std::int32_t noirs = 0;
    for (std::size_t n = 0; n < joue.size(); ++n)
        noirs += joue[n] == cachee[n] ? 1 : 0;
    std::int32_t communs = 0;
    for (std::int32_t couleur = IndiceGris; couleur <= IndiceOrange; ++couleur)
        communs += static_cast<std::int32_t>(std::min(std::count(joue.begin(), joue.end(), couleur),
                                                      std::count(cachee.begin(), cachee.end(), couleur)));
    return {noirs, communs - noirs};
}

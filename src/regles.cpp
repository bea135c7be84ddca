#include "regles.h"

Marque ScorerLigne(const Combinaison& joue, const Combinaison& aChercher)
{
    Combinaison tbJoue = joue;
    Combinaison tbATrouver = aChercher;
    Marque marque{0, 0};

    // Passe exacte : une bonne couleur à la bonne place est retirée des deux côtés.
    for (std::size_t n = 0; n < tbJoue.size(); ++n) {
        if (tbJoue[n] == tbATrouver[n]) {
            ++marque.NbCouleursEnPlace;
            tbJoue[n] = IndiceVide;
            tbATrouver[n] = IndiceVide;
        }
    }

    // Passe des couleurs : chaque boule restante cherche un partenaire non encore pris.
    for (std::size_t n = 0; n < tbJoue.size(); ++n) {
        if (tbJoue[n] == IndiceVide)
            continue;
        for (std::size_t k = 0; k < tbATrouver.size(); ++k) {
            if (tbJoue[n] == tbATrouver[k]) {
                ++marque.NbCouleursDeplace;
                tbJoue[n] = IndiceVide;
                tbATrouver[k] = IndiceVide;
                break;
            }
        }
    }
    return marque;
}

Combinaison TirerCombinaison(std::mt19937& generateur)
{
    std::uniform_int_distribution<std::int32_t> tirage(0, NbCouleurs - 1);
    Combinaison combinaison{};
    for (auto& couleur : combinaison)
        couleur = tirage(generateur) + 1;
    return combinaison;
}

namespace {
constexpr bool EstEspace(char c) { return c == ' ' || c == '\t'; }
constexpr bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

std::string_view SansEspacesAutour(std::string_view texte)
{
    while (!texte.empty() && EstEspace(texte.front()))
        texte.remove_prefix(1);
    while (!texte.empty() && EstEspace(texte.back()))
        texte.remove_suffix(1);
    return texte;
}

// Le brouillage des numéros. Le rang d'un numéro (numéro − 1, de 0 à 7775)
// s'écrit en deux parts, g de 0 à 95 et d de 0 à 80 (96 × 81 = 7776) ; six
// tours ajoutent tour à tour à d, puis à g, un mélange de l'autre part, modulo
// sa taille. Chaque tour se défait en retranchant le même mélange : le tout est
// une bijection des 7 776 rangs, dont le résultat est le rang de la
// combinaison (ses couleurs moins 1, en base 6, la position 0 en tête).
// Ces constantes sont les règles mêmes : les changer changerait chaque partie.
constexpr std::uint32_t TailleG = 96;
constexpr std::uint32_t TailleD = 81;
constexpr std::array<std::uint32_t, 6> ClesDuBrouillage = {
    0x51ED2705u, 0x2C1B3C6Du, 0x297A2D39u, 0x8A3B1F7Eu, 0x6B43A9B5u, 0x0D2A5C63u,
};

// Un mélange de 32 bits, arithmétique non signée (modulo 2^32, la même partout).
constexpr std::uint32_t Melange(std::uint32_t valeur, std::uint32_t cle)
{
    std::uint32_t h = ((valeur + 1u) * 0x9E3779B1u) ^ cle;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Un tour pair touche d, un tour impair g.
constexpr std::uint32_t Brouiller(std::uint32_t rang)
{
    std::uint32_t g = rang / TailleD;
    std::uint32_t d = rang % TailleD;
    for (std::size_t tour = 0; tour < ClesDuBrouillage.size(); ++tour) {
        if (tour % 2 == 0)
            d = (d + Melange(g, ClesDuBrouillage[tour]) % TailleD) % TailleD;
        else
            g = (g + Melange(d, ClesDuBrouillage[tour]) % TailleG) % TailleG;
    }
    return g * TailleD + d;
}

constexpr std::uint32_t Debrouiller(std::uint32_t rang)
{
    std::uint32_t g = rang / TailleD;
    std::uint32_t d = rang % TailleD;
    for (std::size_t tour = ClesDuBrouillage.size(); tour-- > 0;) {
        if (tour % 2 == 0)
            d = (d + TailleD - Melange(g, ClesDuBrouillage[tour]) % TailleD) % TailleD;
        else
            g = (g + TailleG - Melange(d, ClesDuBrouillage[tour]) % TailleG) % TailleG;
    }
    return g * TailleD + d;
}
} // namespace

Combinaison CombinaisonDuNumero(std::int32_t numero)
{
    Combinaison combinaison{};
    if (numero < NumeroMini || numero > NumeroMaxi)
        return combinaison;
    std::uint32_t rang = Brouiller(static_cast<std::uint32_t>(numero - NumeroMini));
    for (auto couleur = combinaison.rbegin(); couleur != combinaison.rend(); ++couleur) {
        *couleur = static_cast<std::int32_t>(rang % NbCouleurs) + 1;
        rang /= NbCouleurs;
    }
    return combinaison;
}

std::int32_t NumeroDeLaCombinaison(const Combinaison& combinaison)
{
    std::uint32_t rang = 0;
    for (const std::int32_t couleur : combinaison) {
        if (couleur < IndiceGris || couleur > IndiceOrange)
            return 0;
        rang = rang * NbCouleurs + static_cast<std::uint32_t>(couleur - 1);
    }
    return static_cast<std::int32_t>(Debrouiller(rang)) + NumeroMini;
}

std::int32_t LireNumeroDePartie(std::string_view texte)
{
    texte = SansEspacesAutour(texte);
    if (texte.empty())
        return 0;
    // Les chiffres seuls ; arrêté dès que la valeur dépasse le maximum, un
    // nombre très long ne peut pas déborder.
    std::int32_t valeur = 0;
    for (const char c : texte) {
        if (!EstChiffre(c))
            return 0;
        valeur = valeur * 10 + (c - '0');
        if (valeur > NumeroMaxi)
            return 0;
    }
    return valeur >= NumeroMini ? valeur : 0;
}

std::int32_t LireNbLignes(std::string_view texte, std::int32_t actuel)
{
    texte = SansEspacesAutour(texte);
    if (!texte.empty() && texte.front() == '+')
        texte.remove_prefix(1);
    if (texte.empty())
        return actuel;

    // Les chiffres seuls ; on s'arrête dès que la valeur dépasse le maximum,
    // si bien qu'un nombre très long ne peut pas déborder.
    std::int32_t valeur = 0;
    for (const char c : texte) {
        if (!EstChiffre(c))
            return actuel;
        valeur = valeur * 10 + (c - '0');
        if (valeur > NbMaxiLignes)
            return actuel;
    }
    return valeur >= NbMiniLignes ? valeur : actuel;
}

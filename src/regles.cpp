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
} // namespace

std::int32_t LireNbLignes(std::string_view texte, std::int32_t actuel)
{
    while (!texte.empty() && EstEspace(texte.front()))
        texte.remove_prefix(1);
    while (!texte.empty() && EstEspace(texte.back()))
        texte.remove_suffix(1);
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

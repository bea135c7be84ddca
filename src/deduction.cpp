#include "deduction.h"

#include <algorithm>
#include <iterator>

namespace {

// Les 7776 combinaisons, par nombre croissant : construites une seule fois.
const std::vector<Combinaison>& ToutesLesCombinaisons()
{
    static const std::vector<Combinaison> toutes = [] {
        std::vector<Combinaison> liste;
        liste.reserve(NbCombinaisons);
        Combinaison c;
        c.fill(IndiceGris);
        for (std::size_t numero = 0; numero < NbCombinaisons; ++numero) {
            liste.push_back(c);
            // Compteur en base 6, la position 4 tournant le plus vite.
            for (std::size_t n = c.size(); n-- > 0;) {
                if (c[n] < IndiceOrange) {
                    ++c[n];
                    break;
                }
                c[n] = IndiceGris;
            }
        }
        return liste;
    }();
    return toutes;
}

// Vrai si chaque boule posée de « partielle » est à la même place dans c.
bool Respecte(const Combinaison& c, const Combinaison& partielle)
{
    for (std::size_t n = 0; n < c.size(); ++n) {
        if (partielle[n] != IndiceVide && partielle[n] != c[n])
            return false;
    }
    return true;
}

} // namespace

bool EstPossible(const Combinaison& candidate, const Historique& historique)
{
    return std::all_of(historique.begin(), historique.end(), [&](const LigneJouee& ligne) {
        return ScorerLigne(ligne.Joue, candidate) == ligne.Reponse;
    });
}

std::vector<Combinaison> CombinaisonsPossibles(const Historique& historique)
{
    const auto& toutes = ToutesLesCombinaisons();
    std::vector<Combinaison> possibles;
    std::copy_if(toutes.begin(), toutes.end(), std::back_inserter(possibles),
                 [&](const Combinaison& c) { return EstPossible(c, historique); });
    return possibles;
}

std::size_t NbCombinaisonsPossibles(const Historique& historique)
{
    const auto& toutes = ToutesLesCombinaisons();
    return static_cast<std::size_t>(std::count_if(toutes.begin(), toutes.end(),
        [&](const Combinaison& c) { return EstPossible(c, historique); }));
}

std::optional<Combinaison> ChoisirIndice(const Historique& historique, const Combinaison& partielle)
{
    // Le test des boules posées, bien moins cher, passe avant les marques.
    for (const Combinaison& c : ToutesLesCombinaisons()) {
        if (Respecte(c, partielle) && EstPossible(c, historique))
            return c;
    }
    return std::nullopt;
}

std::vector<LectureLigne> LireLaPartie(const Historique& historique)
{
    std::vector<LectureLigne> lecture;
    lecture.reserve(historique.size());
    // L'ensemble possible se resserre ligne après ligne : chaque ligne ne
    // reteste que les survivantes des précédentes.
    std::vector<Combinaison> possibles = ToutesLesCombinaisons();
    for (std::size_t i = 0; i < historique.size(); ++i) {
        const LigneJouee& ligne = historique[i];
        possibles.erase(std::remove_if(possibles.begin(), possibles.end(),
                            [&](const Combinaison& c) { return ScorerLigne(ligne.Joue, c) != ligne.Reponse; }),
                        possibles.end());

        int contredite = 0;
        for (std::size_t j = 0; j < i; ++j) {
            if (ScorerLigne(historique[j].Joue, ligne.Joue) != historique[j].Reponse) {
                contredite = static_cast<int>(j) + 1;
                break;
            }
        }
        lecture.push_back({possibles.size(), contredite});
    }
    return lecture;
}

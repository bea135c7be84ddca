// Écritures témoins des règles et de la déduction, indépendantes de regles.cpp
// et de deduction.cpp (dont seuls les types servent), pour les tests : tout se
// refait par force brute sur les 7 776 combinaisons, avec la marque par minimum.
#pragma once

#include "deduction.h"
#include "regles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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

// Des lignes jouées contre une cachée, marquées par minimum.
inline Historique MarqueesParMinimum(const std::vector<Combinaison>& lignes, const Combinaison& cachee)
{
    Historique historique;
    for (const Combinaison& joue : lignes)
        historique.push_back({joue, MarqueParMinimum(joue, cachee)});
    return historique;
}

// Filtre témoin : cinq boucles imbriquées et la marque par minimum ; les
// combinaisons restent dans l'ordre des boucles, 1 1 1 1 1 d'abord.
inline std::vector<Combinaison> PossiblesParForceBrute(const Historique& historique)
{
    std::vector<Combinaison> possibles;
    for (std::int32_t a = IndiceGris; a <= IndiceOrange; ++a)
        for (std::int32_t b = IndiceGris; b <= IndiceOrange; ++b)
            for (std::int32_t c = IndiceGris; c <= IndiceOrange; ++c)
                for (std::int32_t d = IndiceGris; d <= IndiceOrange; ++d)
                    for (std::int32_t e = IndiceGris; e <= IndiceOrange; ++e) {
                        const Combinaison candidate{a, b, c, d, e};
                        bool garde = true;
                        for (const LigneJouee& ligne : historique) {
                            const Marque m = MarqueParMinimum(ligne.Joue, candidate);
                            garde = garde && m.NbCouleursEnPlace == ligne.Reponse.NbCouleursEnPlace
                                    && m.NbCouleursDeplace == ligne.Reponse.NbCouleursDeplace;
                        }
                        if (garde)
                            possibles.push_back(candidate);
                    }
    return possibles;
}

// Une combinaison et le nombre de ses boules de chaque couleur.
struct Comptee {
    Combinaison Boules;
    std::array<std::int32_t, NbCouleurs + 1> Nb;
};

inline std::vector<Comptee> Compter(const std::vector<Combinaison>& combinaisons)
{
    std::vector<Comptee> comptees;
    comptees.reserve(combinaisons.size());
    for (const Combinaison& c : combinaisons) {
        Comptee x{c, {}};
        for (const std::int32_t couleur : c)
            ++x.Nb[static_cast<std::size_t>(couleur)];
        comptees.push_back(x);
    }
    return comptees;
}

// Somme témoin, sur les marques que « joue » peut recevoir, des carrés du
// nombre de possibles qui la donneraient. Marque par minimum, comme
// MarqueParMinimum, les nombres de boules étant comptés d'avance.
inline std::uint64_t SommeParForceBrute(const Comptee& joue, const std::vector<Comptee>& possibles)
{
    std::array<std::array<std::uint64_t, NbAlveoles + 1>, NbAlveoles + 1> effectifs{};
    for (const Comptee& c : possibles) {
        std::size_t noirs = 0;
        for (std::size_t n = 0; n < c.Boules.size(); ++n)
            noirs += joue.Boules[n] == c.Boules[n] ? 1 : 0;
        std::size_t communes = 0;
        for (std::size_t couleur = IndiceGris; couleur <= IndiceOrange; ++couleur)
            communes += static_cast<std::size_t>(std::min(joue.Nb[couleur], c.Nb[couleur]));
        ++effectifs[noirs][communes - noirs];
    }
    std::uint64_t somme = 0;
    for (const auto& ligne : effectifs)
        for (const std::uint64_t n : ligne)
            somme += n * n;
    return somme;
}

struct CoupTemoin {
    Combinaison Joue;
    std::uint64_t Somme;
};

// Indice témoin : chacune des 7776 combinaisons qui gardent les boules posées
// est évaluée, sans rien regrouper. La plus petite somme ; à égalité, une
// possible d'abord, puis la première dans l'ordre.
inline std::optional<CoupTemoin> MeilleurParForceBrute(const Historique& historique, const Combinaison& partielle)
{
    const std::vector<Combinaison> possibles = PossiblesParForceBrute(historique);
    if (possibles.empty())
        return std::nullopt;
    const std::vector<Comptee> comptees = Compter(possibles);
    std::optional<CoupTemoin> meilleur;
    bool meilleurPossible = false;
    for (const Comptee& joue : Compter(PossiblesParForceBrute({}))) {
        bool garde = true;
        for (std::size_t n = 0; n < joue.Boules.size(); ++n)
            garde = garde && (partielle[n] == IndiceVide || partielle[n] == joue.Boules[n]);
        if (!garde)
            continue;
        const std::uint64_t somme = SommeParForceBrute(joue, comptees);
        const bool possible = std::binary_search(possibles.begin(), possibles.end(), joue.Boules);
        if (!meilleur || somme < meilleur->Somme || (somme == meilleur->Somme && possible && !meilleurPossible)) {
            meilleur = CoupTemoin{joue.Boules, somme};
            meilleurPossible = possible;
        }
    }
    return meilleur;
}

// Le premier coup de l'indice, sans rien joué ni posé. Le chercher parmi les
// 7776 × 7776 paires prend une seconde (tst_deduction le fait, ligne « rien de
// posé, rien joué ») : les autres témoins le prennent tel quel.
inline const Combinaison PremierCoupTemoin = {1, 1, 2, 2, 3};

// La lecture témoin de chaque ligne : les possibles d'avant elle et d'après,
// la première ligne qu'elle contredit, la moyenne qu'elle laissait et la plus
// petite que laissait l'une des 7776 combinaisons (celle du meilleur coup).
inline std::vector<LectureLigne> LectureParForceBrute(const Historique& historique)
{
    const std::vector<Comptee> toutes = Compter(PossiblesParForceBrute({}));
    std::vector<LectureLigne> lectures;
    std::vector<Combinaison> avant = PossiblesParForceBrute({});
    std::vector<Combinaison> avantPrecedent;
    double meilleurePrecedente = 0;
    for (std::size_t i = 0; i < historique.size(); ++i) {
        const LigneJouee& ligne = historique[i];
        const std::vector<Comptee> comptees = Compter(avant);
        const double nb = static_cast<double>(avant.size());
        double laissee = 0;
        double meilleure = 0;
        if (!avant.empty()) {
            laissee = static_cast<double>(SommeParForceBrute(Compter({ligne.Joue}).front(), comptees)) / nb;
            if (avant.size() == NbCombinaisons) {
                meilleure = static_cast<double>(SommeParForceBrute(Compter({PremierCoupTemoin}).front(), comptees)) / nb;
            } else if (i > 0 && avant == avantPrecedent) {
                meilleure = meilleurePrecedente; // les mêmes possibles : le même meilleur coup
            } else {
                std::uint64_t plusPetite = UINT64_MAX;
                for (const Comptee& joue : toutes)
                    plusPetite = std::min(plusPetite, SommeParForceBrute(joue, comptees));
                meilleure = static_cast<double>(plusPetite) / nb;
            }
        }
        std::vector<Combinaison> apres;
        for (const Combinaison& c : avant) {
            if (MarqueParMinimum(ligne.Joue, c) == ligne.Reponse)
                apres.push_back(c);
        }
        int contredite = 0;
        for (std::size_t j = 0; j < i && contredite == 0; ++j) {
            if (MarqueParMinimum(historique[j].Joue, ligne.Joue) != historique[j].Reponse)
                contredite = static_cast<int>(j) + 1;
        }
        lectures.push_back({apres.size(), contredite, laissee, meilleure});
        avantPrecedent = std::move(avant);
        meilleurePrecedente = meilleure;
        avant = std::move(apres);
    }
    return lectures;
}

// Les lignes que joue l'indice seul pour trouver « cachee » : le coup témoin
// sur une ligne vide, marqué par minimum, jusqu'aux cinq noirs.
inline int LignesAuSeulIndiceParForceBrute(const Combinaison& cachee)
{
    Historique historique;
    Combinaison coup = PremierCoupTemoin;
    while (true) {
        historique.push_back({coup, MarqueParMinimum(coup, cachee)});
        if (historique.back().Reponse.NbCouleursEnPlace == NbAlveoles || historique.size() > 12)
            return static_cast<int>(historique.size());
        const std::optional<CoupTemoin> suivant = MeilleurParForceBrute(historique, {});
        if (!suivant)
            return 0;
        coup = suivant->Joue;
    }
}

// Les alvéoles sûres témoins : position par position, la couleur de toutes
// les possibles si elles ont la même, IndiceVide sinon (et sans possible).
inline Combinaison SuresParForceBrute(const std::vector<Combinaison>& possibles)
{
    Combinaison sures{};
    for (std::size_t n = 0; n < sures.size(); ++n) {
        for (std::int32_t couleur = IndiceGris; couleur <= IndiceOrange; ++couleur) {
            if (!possibles.empty()
                && std::all_of(possibles.begin(), possibles.end(), [&](const Combinaison& p) { return p[n] == couleur; }))
                sures[n] = couleur;
        }
    }
    return sures;
}

// Une possible au moins garde-t-elle chaque boule posée à sa place ?
inline bool PoseesPossiblesParForceBrute(const std::vector<Combinaison>& possibles, const Combinaison& posee)
{
    return std::any_of(possibles.begin(), possibles.end(), [&](const Combinaison& p) {
        for (std::size_t n = 0; n < p.size(); ++n) {
            if (posee[n] != IndiceVide && posee[n] != p[n])
                return false;
        }
        return true;
    });
}

// La première ligne que « joue », prise pour la cachée, aurait marquée
// autrement, par la marque par minimum.
inline std::optional<Contradiction> ContradictionParForceBrute(const Historique& historique, const Combinaison& joue)
{
    for (std::size_t j = 0; j < historique.size(); ++j) {
        const Marque aurait = MarqueParMinimum(historique[j].Joue, joue);
        if (aurait != historique[j].Reponse)
            return Contradiction{static_cast<int>(j) + 1, aurait, historique[j].Reponse};
    }
    return std::nullopt;
}

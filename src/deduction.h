// Déduction : combinaisons encore possibles après les lignes marquées, choix
// du coup le plus instructif pour l'indice, lecture d'une partie finie, et
// les conseils donnés pendant la partie.
// Aucune dépendance à Qt : ce fichier et deduction.cpp se compilent seuls.
#pragma once

#include "regles.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Une ligne validée et la marque qu'elle a reçue.
struct LigneJouee {
    Combinaison Joue;
    Marque Reponse;
};

// Les lignes validées d'une partie, la première en tête.
using Historique = std::vector<LigneJouee>;

// 6^5 combinaisons en tout.
constexpr std::size_t NbCombinaisons = 7776;

// Une combinaison est possible si, prise pour la cachée, elle aurait valu à
// chaque ligne de l'historique exactement sa marque :
// ScorerLigne(ligne.Joue, candidate) == ligne.Reponse.
bool EstPossible(const Combinaison& candidate, const Historique& historique);

// Toutes les combinaisons possibles (les 7776 pour un historique vide), par
// « nombre » croissant, la position 0 étant le chiffre de poids fort :
// 1 1 1 1 1, 1 1 1 1 2, …, 1 1 1 1 6, 1 1 1 2 1, …, 6 6 6 6 6.
// C'est l'ordre lexicographique de std::array. Un historique incohérent
// (marque impossible, lignes qui se contredisent) donne un ensemble vide.
std::vector<Combinaison> CombinaisonsPossibles(const Historique& historique);

// Leur nombre, sans construire la liste.
std::size_t NbCombinaisonsPossibles(const Historique& historique);

// Combinaison proposée en indice : parmi les 7776 combinaisons qui ont chaque
// boule déjà posée de « partielle » à sa place (IndiceVide = alvéole libre),
// celle qui laisse en moyenne le moins de combinaisons possibles après sa
// marque, c'est-à-dire la plus petite somme, sur les marques qu'elle peut
// recevoir, des carrés du nombre de combinaisons possibles qui la donneraient.
// À égalité, une combinaison encore possible passe avant les autres, puis la
// première dans l'ordre ci-dessus. Sans rien joué ni posé : 1 1 2 2 3.
// std::nullopt seulement si aucune combinaison n'est possible.
// Fonction pure : on peut l'appeler de plusieurs fils. Seul le coup d'une
// partie vide, toujours le même, est gardé une fois calculé.
std::optional<Combinaison> ChoisirIndice(const Historique& historique, const Combinaison& partielle);

// Lecture d'une ligne i d'une partie finie.
struct LectureLigne {
    // Combinaisons encore possibles après les lignes 0..i.
    std::size_t NbPossibles;
    // 0 si la ligne i pouvait être la cachée vu les marques des lignes
    // précédentes, sinon le numéro (à partir de 1) de la première ligne j < i
    // qu'elle contredit : ScorerLigne(ligne j, ligne i) != marque j.
    int LigneContredite;
    // Nombre moyen de combinaisons que laissait la ligne i, sur celles qui
    // étaient possibles avant elle : somme des carrés des effectifs de ses
    // marques, divisée par leur nombre (0 si aucune n'était possible).
    double MoyenneLaissee;
    // La même moyenne pour la combinaison que ChoisirIndice aurait proposée
    // à la place de la ligne i, sans boule posée.
    double MoyenneDuMeilleurCoup;
};

// Une lecture par ligne de l'historique, dans le même ordre.
std::vector<LectureLigne> LireLaPartie(const Historique& historique);

// Une combinaison qui contredit une ligne de l'historique : prise pour la
// cachée, elle aurait valu à cette ligne une autre marque que la sienne.
struct Contradiction {
    int Ligne;      // numéro de la ligne contredite, à partir de 1
    Marque Aurait;  // ScorerLigne(ligne.Joue, combinaison) : ce qu'elle y aurait reçu
    Marque Recue;   // la marque de la ligne
};

// La première ligne de l'historique que « joue » contredit, s'il y en a une.
// Une combinaison complète qui n'en contredit aucune est possible.
std::optional<Contradiction> PremiereContradiction(const Historique& historique, const Combinaison& joue);

// Ce qu'une ligne validée a reçu d'aide : une boule au moins posée par
// l'indice (H, Maj+H) et restée là, les conseils ouverts quand elle a été
// validée.
struct AideDeLaLigne {
    bool Indice = false;
    bool Conseils = false;
};

// Les conseils pendant la partie : ce que laissent les lignes lues, et ce que
// vaut la ligne en cours, ses boules posées (IndiceVide : alvéole libre).
struct Conseil {
    // Combinaisons encore possibles (7776 avant la première ligne).
    std::size_t NbPossibles;
    // Les alvéoles sûres : la couleur qu'y ont toutes les combinaisons
    // possibles, IndiceVide ailleurs (partout, s'il n'y en a aucune).
    Combinaison Sures;
    // Les cinq alvéoles de la ligne en cours sont remplies.
    bool Complete;
    // Une combinaison possible au moins a chaque boule posée à sa place
    // (toujours vrai d'une ligne vide, s'il reste une combinaison possible).
    bool PoseesPossibles;
    // Ligne complète : combien elle en laisserait en moyenne (LectureLigne),
    // combien le meilleur coup, sans boule posée (0 sans combinaison
    // possible), et la première ligne lue qu'elle contredit. 0 et rien sinon.
    double MoyenneLaissee;
    double MoyenneDuMeilleurCoup;
    std::optional<Contradiction> Contredite;
};

// La même lecture au fil de la partie : chaque ligne se lit une fois, quand
// elle est marquée, à partir des possibles que les précédentes ont laissés.
// Après Lire sur les lignes d'un historique, Lectures() vaut LireLaPartie de
// cet historique.
class TLecteurDePartie
{
public:
    TLecteurDePartie();

    // Ajoute « ligne » aux lignes lues, avec l'aide qu'elle a reçue, et rend sa lecture.
    const LectureLigne& Lire(const LigneJouee& ligne, AideDeLaLigne aide = {});

    // ChoisirIndice(Lignes(), ligne vide) : le meilleur coup après les lignes
    // lues, calculé une fois ; la lecture de la ligne suivante le reprend au
    // lieu de le chercher. Le plateau le calcule d'avance, entre deux lignes.
    std::optional<Combinaison> CoupSuivant();

    const Historique& Lignes() const { return lignes; }
    const std::vector<LectureLigne>& Lectures() const { return lectures; }
    // Une par ligne lue, dans le même ordre.
    const std::vector<AideDeLaLigne>& Aides() const { return aides; }

    // Les conseils après les lignes lues, pour la ligne en cours « posee ».
    // Le meilleur coup n'est cherché qu'une fois par ligne lue, et seulement
    // pour une ligne complète ; la lecture de la ligne suivante le reprend au
    // lieu de le chercher de nouveau.
    Conseil Conseiller(const Combinaison& posee);

private:
    struct CoupConnu {
        std::size_t Rang;
        std::uint64_t SommeDesCarres;
    };
    // La somme des carrés du meilleur coup après les lignes lues (0 sans possible), cherchée une fois.
    std::uint64_t SommeDuMeilleurCoup();

    Historique lignes;
    std::vector<LectureLigne> lectures;
    std::vector<AideDeLaLigne> aides;
    std::vector<std::uint16_t> rangsPossibles; // possibles après les lignes lues
    std::optional<CoupConnu> coupSuivant;      // celui de CoupSuivant, une fois cherché
    std::optional<Combinaison> sures;          // les alvéoles sûres, une fois cherchées
};

// Nombre de lignes que joue l'indice seul (l'indice sur une ligne vide, puis
// Ok, ligne après ligne) pour trouver « cachee » : de 1 à 6 ; 0 pour une
// combinaison qui n'est pas faite de six couleurs.
int LignesAuSeulIndice(const Combinaison& cachee);

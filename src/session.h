// La session : les parties finies depuis le lancement du jeu, en mémoire
// seulement ; rien n'en est écrit nulle part, et tout part avec le jeu. Une
// partie abandonnée (Nouvelle partie, un nouveau plateau) ne compte pas ; une
// partie rejouée par son numéro compte comme toute autre.
// Aucune dépendance à Qt : ce fichier et session.cpp se compilent seuls.
#pragma once

#include "regles.h"

#include <cstdint>
#include <vector>

// Ce que montre l'analyse, sous le bilan de la partie.
struct BilanDeSession {
    int finies = 0;
    int gagnees = 0;
    // Sur les parties gagnées (0 s'il n'y en a pas) : les lignes jouées, et
    // celles qu'aurait jouées l'indice seul contre les mêmes combinaisons.
    double lignesEnMoyenne = 0;
    double auSeulIndiceEnMoyenne = 0;
};

class TSession
{
public:
    // Une partie vient de finir, gagnée ou perdue, en « lignes » lignes. Rien
    // ne s'y calcule : le dernier Ok ne coûte pas plus que les autres.
    void Noter(const Combinaison& cachee, bool gagnee, int lignes);

    // Le bilan des parties notées. L'indice seul ne se joue qu'ici, une fois
    // par combinaison gagnée, la première fois qu'un bilan la compte.
    BilanDeSession Bilan();

private:
    int finies = 0;
    int gagnees = 0;
    long long lignesGagnees = 0;
    long long auSeulIndice = 0;                 // des parties gagnées déjà comptées
    std::vector<std::uint32_t> aCompter;        // par numéro : parties gagnées pas encore comptées
    std::vector<std::uint8_t> lignesAuSeulIndice; // par numéro, 0 tant que pas joué
};

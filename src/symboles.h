// Les boules, avec ou sans le chiffre de leur touche.
//
// En mode symboles, chaque boule porte le chiffre de sa touche (1 grise,
// 2 rouge, 3 verte, 4 bleue, 5 violette, 6 orange) partout où elle se montre :
// palette, alvéoles, rangée révélée, image du glisser. Le chiffre est une image
// transparente de la taille de la boule (resources/art/chiffre-N.svg), peinte
// sur elle ; boule et chiffre viennent de leur version double sur un écran à
// 200 %. Les boules chiffrées ne sont faites qu'au premier passage en mode
// symboles. Le mode part éteint, dure jusqu'à la fin du programme et n'est
// gardé nulle part. L'unité ne connaît pas le plateau : il lui demande l'image
// d'une couleur, et lui dit quelle couleur est dans chaque alvéole.
#pragma once

#include "deduction.h"
#include "regles.h"

#include <QObject>
#include <QPixmap>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

class TSymboles : public QObject
{
public:
    explicit TSymboles(QObject* parent);

    bool Affiches() const { return affiches; }
    void Afficher(bool affiches_) { affiches = affiches_; }

    // L'image de la boule d'un indice (1 à 6) dans le mode courant ; nulle hors de 1 à 6.
    QPixmap Boule(std::int32_t indice) const;

    // Passe au mode « affiches_ » et repeint d'un coup les six boules de la
    // palette (« palette(i) » pour l'indice i) et chaque image « alveole(n) » de
    // couleur « couleurs[n] » ; une alvéole vide (IndiceVide) reste telle quelle.
    void Basculer(bool affiches_, const std::function<QLabel*(std::int32_t)>& palette,
                  const std::function<QLabel*(std::size_t)>& alveole, const std::vector<std::int32_t>& couleurs);

private:
    std::array<QPixmap, NbCouleurs> simples;
    mutable std::array<QPixmap, NbCouleurs> chiffrees; // faites à la première demande
    bool affiches = false;
};

// La couleur de chaque alvéole, dans l'ordre de ImageLogement (ligne × 5 + colonne,
// la rangée révélée sous la dernière ligne) : les lignes marquées, la ligne jouée
// tant qu'il en reste une, puis la combinaison révélée s'il y en a une ;
// IndiceVide ailleurs.
std::vector<std::int32_t> CouleursDuPlateau(const Historique& lignes, const Combinaison& jouee, int ligneCourante,
                                            int maxiLigne, const std::optional<Combinaison>& revelee);

// Les touches du plateau. Chaque commande est une QAction ajoutée au plateau,
// qui n'émet qu'un signal ; la fenêtre relie ces signaux à ses gestionnaires,
// et un menu peut montrer les mêmes actions avec leurs touches. Les touches
// du curseur (flèches, Retour arrière, Suppr), reçues par les alvéoles
// surveillées, se décident par DeciderTouche, fonction pure de la touche et
// de l'état du curseur.
#pragma once

#include "regles.h"

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QWidget;

// Ce que le curseur sait de la partie quand une touche arrive.
struct EtatCurseur {
    int ligne = 0;          // ligne du curseur : la ligne jouée, ou une ligne marquée relue
    int colonne = 0;
    int ligneCourante = 0;  // LigneCourante
    bool jeuCommence = false;
    Combinaison jouee{};    // CombinaisonJouee
};

// Ce que fait une touche du curseur.
struct DecisionTouche {
    enum Genre {
        Ignoree, // pas une touche du curseur : elle suit son chemin
        Aucune,  // touche du curseur, sans effet ici
        Aller,   // le curseur va en (ligne, colonne)
        Vider,   // l'alvéole « colonne » de la ligne jouée se vide
    };
    Genre genre = Ignoree;
    int ligne = 0;
    int colonne = 0;

    friend bool operator==(const DecisionTouche& a, const DecisionTouche& b)
    {
        return a.genre == b.genre && a.ligne == b.ligne && a.colonne == b.colonne;
    }
};

// ← → sur la ligne jouée d'une partie en cours, sans faire le tour ; ↑ ↓ entre
// les lignes marquées et la ligne jouée ; Retour arrière vide l'alvéole pleine
// la plus à droite (d'où que soit le curseur) ; Suppr, celle du curseur sur la
// ligne jouée. Partie finie : plus rien ne se vide, ↑ ↓ relisent encore.
DecisionTouche DeciderTouche(int touche, const EtatCurseur& etat);

class TTouchesPlateau : public QObject
{
    Q_OBJECT

public:
    // Dans l'ordre d'un menu ; chaque action porte son texte français.
    enum Commande { Valider, Indice, NouvellePartie, Symboles, Analyse, Aide, Quitter, RevenirAuCurseur, NbCommandes };

    // Les actions sont enfants du plateau et y jouent tant qu'il est la
    // fenêtre active ; « etat » est lu à chaque touche du curseur.
    TTouchesPlateau(QWidget* plateau, std::function<EtatCurseur()> etat);

    QAction* Action(Commande commande) const;

    // Les touches du curseur reçues par « objet » passent par DeciderTouche.
    void Surveiller(QObject* objet);

signals:
    void valider();
    void indice();
    void nouvellePartie();
    void symboles(bool affiches); // action à cocher
    void analyse();
    void analyseTropTot(); // A pendant la partie, l'action Analyse inactive
    void aide();
    void quitter();
    void revenirAuCurseur();
    void couleur(std::int32_t indice); // 1 à 6, ou un chiffre AZERTY sans Maj
    void allerA(int ligne, int colonne);
    void vider(int colonne);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    std::array<QAction*, NbCommandes> actions{};
    std::function<EtatCurseur()> etat;
};

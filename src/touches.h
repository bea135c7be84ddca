// Les touches du plateau. Chaque commande est une QAction ajoutée au plateau,
// qui n'émet qu'un signal ; la fenêtre relie ces signaux à ses gestionnaires,
// et un menu peut montrer les mêmes actions avec leurs touches. Les touches
// des couleurs et celles du curseur (flèches, Retour arrière, Suppr) sont lues
// par les widgets surveillés (alvéoles, jumeau, boutons, le plateau lui-même) :
// les couleurs par la place de la touche sur le clavier (CouleurDeTouche), les
// touches du curseur par DeciderTouche, fonctions pures de la touche et de
// l'état du curseur. Depuis un bouton, elles agissent comme depuis le curseur.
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
        Redire,  // rien à faire : le curseur redit son alvéole
        Terminee, // partie finie : la touche le dit
    };
    Genre genre = Ignoree;
    int ligne = 0;
    int colonne = 0;

    friend bool operator==(const DecisionTouche& a, const DecisionTouche& b)
    {
        return a.genre == b.genre && a.ligne == b.ligne && a.colonne == b.colonne;
    }
};

// La couleur (1 à 6) que pose une touche, par sa place sur le clavier : l'une
// des six premières de la rangée du haut, avec ou sans Maj, quels que soient
// ses caractères (& é " ' ( - en AZERTY), ou du pavé numérique quand il donne
// des chiffres. Jamais avec Ctrl, Alt, AltGr ni Méta. « code » est le code
// physique (QKeyEvent::nativeScanCode) ; sans lui (0, plateforme hors écran),
// seuls les chiffres 1 à 6 comptent. IndiceVide : pas une touche de couleur.
std::int32_t CouleurDeTouche(quint32 code, int touche, Qt::KeyboardModifiers modificateurs);

// ← → sur la ligne jouée d'une partie en cours, sans faire le tour ; ↑ ↓ entre
// les lignes marquées et la ligne jouée ; Retour arrière vide l'alvéole pleine
// la plus à droite (d'où que soit le curseur) ; Suppr, celle du curseur sur la
// ligne jouée. Partie finie : plus rien ne se vide, ↑ ↓ relisent encore.
// Aucune de ces touches n'est muette, hors ↑ ↓ aux bouts : ← → qui ne mènent
// nulle part, Retour arrière ou Suppr sans rien à vider redisent l'alvéole ;
// partie finie, Retour arrière et Suppr disent qu'elle l'est.
DecisionTouche DeciderTouche(int touche, const EtatCurseur& etat);

class TTouchesPlateau : public QObject
{
    Q_OBJECT

public:
    // Dans l'ordre d'un menu ; chaque action porte son texte français.
    enum Commande {
        Valider,
        Indice,
        IndiceAlveole,
        NouvellePartie,
        Rejouer,
        Symboles,
        Conseils,
        Analyse,
        Aide,
        Quitter,
        RevenirAuCurseur,
        NbCommandes
    };

    // Les actions sont enfants du plateau et y jouent tant qu'il est la
    // fenêtre active ; « etat » est lu à chaque touche du curseur.
    TTouchesPlateau(QWidget* plateau, std::function<EtatCurseur()> etat);

    QAction* Action(Commande commande) const;

    // Les touches des couleurs et du curseur reçues par « objet » vont au curseur.
    void Surveiller(QObject* objet);

signals:
    void valider();
    void indice();
    void indiceAlveole(); // Maj+H : l'indice pour une alvéole
    void nouvellePartie();
    void rejouer(); // Ctrl+R : la boîte « Rejouer une partie »
    void symboles(bool affiches); // action à cocher
    void conseils(bool ouverts);  // action à cocher
    void analyse();
    void analyseTropTot(); // A pendant la partie, l'action Analyse inactive
    void aide();
    void quitter();
    void revenirAuCurseur();
    void couleur(std::int32_t indice); // 1 à 6, voir CouleurDeTouche
    void allerA(int ligne, int colonne);
    void vider(int colonne);
    void redire();         // le curseur redit son alvéole
    void partieTerminee(); // une touche de jeu, partie finie

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    std::array<QAction*, NbCommandes> actions{};
    std::function<EtatCurseur()> etat;
};

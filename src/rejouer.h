// La boîte « Rejouer une partie » (Ctrl+R) : le numéro de la partie en
// cours, à copier pour le donner, et le champ du numéro d'une partie à rejouer.
// - Modale, enfant du plateau, menée par les gardes (TGardes::Executer) comme
//   l'aide : une boîte à la fois, le plateau figé dessous, Ctrl+Q y quitte le
//   jeu. Posée comme toute fenêtre du plateau (TFenetresDuPlateau) ; ses
//   boutons standard en partagent les icônes.
// - Ok, ou Entrée dans le champ, avec un numéro de 1 à 7776 (espaces autour
//   permises, voir LireNumeroDePartie) la ferme : Numero() le donne. Toute
//   autre saisie est refusée sans la fermer ni rien changer : « Un numéro de
//   1 à 7776. » paraît à côté du champ, qui garde le focus et sa saisie, toute
//   choisie pour être retapée. Ce refus est une notification : en paraissant,
//   il se fait dire par le lecteur d'écran (Orca lit de lui-même une
//   notification qui paraît), à chaque refus ; la saisie changée, il s'efface.
// - Annuler, Échap, sa case de fermeture : rien ne change.
// - « Copier » met « Le Quelorin, partie n° 4821 » dans le presse-papiers.
// - À l'ouverture, le lecteur dit son titre, la ligne de la partie en cours
//   (sa description), puis le champ, qui a le focus, et ses bornes.
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

class TFeuilleRejouer : public QDialog
{
    Q_OBJECT

public:
    TFeuilleRejouer(std::int32_t enCours, QWidget* plateau);

    // Après Ok : le numéro de la partie à rejouer, de 1 à 7776.
    std::int32_t Numero() const { return numero; }

    QLineEdit* Champ() const { return champ; }
    QLabel* Refus() const { return refus; }
    QPushButton* BoutonCopier() const { return copier; }

private:
    void Valider();

    QLineEdit* champ = nullptr;
    QLabel* refus = nullptr;
    QPushButton* copier = nullptr;
    std::int32_t numero = 0;
};

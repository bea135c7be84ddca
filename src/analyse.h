// L'analyse d'une partie finie : la fenêtre « Analyse de la partie », ligne
// par ligne, en graphique et en tableau, sous son bilan.
// - Elle ne refait aucune lecture : elle montre celles que le plateau a faites
//   en marquant chaque ligne ; seul le compte de l'indice seul se calcule, à
//   sa première ouverture dans la partie.
// - Non modale, enfant du plateau, posée sur lui et dans l'écran ; Échap, sa
//   case de fermeture ou « Fermer » la ferment, et elle se détruit en se
//   fermant. Ctrl+Q y demande de quitter le jeu.
// - TAnalyse tient l'action de la touche A : active seulement une fois la
//   partie finie. Une partie qui recommence, ou le plateau qui se ferme, ferme
//   la fenêtre.
// - La partie finie, la fenêtre se prépare, cachée, dès que la boîte de fin
//   s'est refermée (et de nouveau après chaque fermeture) : A n'a plus qu'à la
//   montrer, dans l'image qui suit.
#pragma once

#include "deduction.h"

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QAction;
class QTableWidget;

// Ce que la fenêtre montre d'une partie finie.
struct BilanDePartie {
    Historique lignes;
    std::vector<LectureLigne> lectures; // une par ligne, dans le même ordre
    bool gagnee = false;
    int lignesAuSeulIndice = 0;
};

// Place de la fenêtre (zone cliente, cadre estimé autour) : la taille voulue,
// réduite à ce que l'écran libre laisse, centrée sur le plateau, puis poussée
// dans l'écran. Fonction pure.
QRect PlaceDeLAnalyse(const QRect& ecran, const QRect& plateau, const QSize& voulue);

// Le graphique : une barre par ligne, le nombre de combinaisons encore
// possibles après elle sur une échelle logarithmique de 7 776 à 1 ; une marque
// à la moyenne qu'aurait laissée le meilleur coup ; les lignes contredites
// d'une autre couleur, une croix au-dessus. Fond vert du plateau. Il prend le
// focus, et se présente comme un graphique nommé, résumé d'une phrase.
class TGraphiqueAnalyse : public QWidget
{
public:
    TGraphiqueAnalyse(std::vector<LectureLigne> lectures, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Couleurs du dessin, que vérifient les captures d'écran.
    static constexpr QRgb Fond = qRgb(12, 88, 12);
    static constexpr QRgb CouleurBarre = qRgb(221, 235, 208);
    static constexpr QRgb CouleurContredite = qRgb(255, 171, 64);
    static constexpr QRgb CouleurMeilleurCoup = qRgb(255, 214, 0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect Trace() const;
    int Hauteur(double nombre, const QRect& trace) const;
    QRect Barre(std::size_t ligne, const QRect& trace) const;
    void DessinerAxes(QPainter& peintre, const QRect& trace) const;
    void DessinerLegende(QPainter& peintre) const;
    void DessinerBarres(QPainter& peintre, const QRect& trace) const;

    std::vector<LectureLigne> lectures;
};

class TFenetreAnalyse : public QDialog
{
    Q_OBJECT

public:
    TFenetreAnalyse(QWidget* plateau, const BilanDePartie& bilan);

    QTableWidget* Tableau() const { return tableau; }
    TGraphiqueAnalyse* Graphique() const { return graphique; }

    // Posée sur le plateau, montrée au premier plan, le focus au tableau.
    void Montrer();

signals:
    void quitter();

private:
    void RemplirLeTableau(const BilanDePartie& bilan);

    QWidget* plateau;
    QTableWidget* tableau = nullptr;
    TGraphiqueAnalyse* graphique = nullptr;
};

class TAnalyse : public QObject
{
    Q_OBJECT

public:
    // « action » : celle de la touche A, enfant du plateau.
    TAnalyse(QWidget* plateau, QAction* action);

    // L'action suit la partie : active une fois finie ; inactive, la fenêtre se ferme.
    void Activer(bool partieFinie);

    // La partie vient de finir : l'action s'active, et la fenêtre de ces
    // lignes se préparera, cachée, une fois la boîte de fin refermée.
    void PartieFinie(const TLecteurDePartie& lecture, const Combinaison& cachee);

    // Ouvre la fenêtre de la partie finie, ou relève celle qui est ouverte ;
    // rien pendant la partie.
    void Ouvrir(const TLecteurDePartie& lecture, const Combinaison& cachee);
    void Fermer();
    TFenetreAnalyse* Fenetre() const { return fenetre; }

signals:
    void quitter();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    TFenetreAnalyse* Construire(const TLecteurDePartie& lecture, const Combinaison& cachee);
    void Preparer();

    QWidget* plateau;
    QAction* action;
    QPointer<TFenetreAnalyse> fenetre;
    std::optional<int> auSeulIndice; // calculé à la première ouverture, ou à la préparation
    std::optional<std::pair<TLecteurDePartie, Combinaison>> finie; // la partie que la fenêtre préparée montre
};

// L'analyse d'une partie finie : la fenêtre « Analyse de la partie », ligne
// par ligne, en graphique et en tableau, sous son bilan, qui nomme la partie
// par son numéro, et celui de la session.
// - Elle ne refait aucune lecture : elle montre celles que le plateau a faites
//   en marquant chaque ligne ; seul le compte de l'indice seul se calcule, à
//   sa première ouverture dans la partie. Le bilan de la session se demande à
//   chaque fenêtre faite (la session ne joue l'indice seul qu'une fois par
//   partie gagnée). Le tableau dit aussi l'aide que chaque ligne a reçue
//   (l'indice, les conseils ouverts), et le bilan combien de lignes en ont reçu.
// - Non modale, enfant du plateau, posée sur lui et dans l'écran comme toute
//   fenêtre du plateau (TFenetresDuPlateau) ; plus petite que son contenu, sur
//   un petit écran, elle le fait défiler, et la légende du graphique passe à
//   la ligne. Échap, sa case de fermeture ou « Fermer » la ferment, et elle se
//   détruit en se fermant. Elle s'ouvre par les gardes, qui en décident et y font quitter le
//   jeu par Ctrl+Q ; les commandes du plateau qu'on lui confie (Ctrl+N) y
//   jouent comme sur lui.
// - À l'oreille, chaque case du tableau dit sa colonne avec sa valeur, aux
//   flèches gauche et droite comme haut et bas ; la case courante se dit quand
//   le tableau prend le focus (à l'ouverture, par Tab).
// - TAnalyse tient l'action de la touche A : active seulement une fois la
//   partie finie. Une partie qui recommence, ou le plateau qui se ferme, ferme
//   la fenêtre.
// - La partie finie, la fenêtre se prépare, cachée, dès que la boîte de fin
//   s'est refermée (et de nouveau après chaque fermeture) : A n'a plus qu'à la
//   montrer, dans l'image qui suit.
#pragma once

#include "deduction.h"
#include "session.h"

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTableWidget>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class TGardes;

// Ce que la fenêtre montre d'une partie finie.
struct BilanDePartie {
    Historique lignes;
    std::vector<LectureLigne> lectures; // une par ligne, dans le même ordre
    bool gagnee = false;
    int lignesAuSeulIndice = 0;
    std::int32_t numero = 0;               // 0 : une partie sans numéro, que le bilan ne nomme pas
    std::optional<BilanDeSession> session; // montré sous le bilan
    std::vector<AideDeLaLigne> aides; // une par ligne, ou aucune
};

// Le graphique : une barre par ligne, le nombre de combinaisons encore
// possibles après elle sur une échelle logarithmique de 7 776 à 1 ; une marque
// à la moyenne qu'aurait laissée le meilleur coup ; les lignes contredites
// d'une autre couleur, une croix au-dessus. Fond vert du plateau. Il prend le
// focus, et se présente comme un graphique nommé, résumé d'une phrase. Trop
// étroit pour sa légende, il la met sur plusieurs lignes.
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
    QList<QPoint> Legende(int largeur) const;
    QRect Trace() const;
    int Hauteur(double nombre, const QRect& trace) const;
    QRect Barre(std::size_t ligne, const QRect& trace) const;
    void DessinerAxes(QPainter& peintre, const QRect& trace) const;
    void DessinerLegende(QPainter& peintre) const;
    void DessinerBarres(QPainter& peintre, const QRect& trace) const;

    std::vector<LectureLigne> lectures;
};

// Le tableau de la fenêtre : quand il prend le focus, sa case courante se dit
// après lui (Qt ne fait dire que le tableau). Pour un lecteur d'écran, ses
// cases disent leur colonne elles-mêmes et ne renvoient à aucun en-tête : Orca
// dirait sinon la colonne deux fois à chaque changement de colonne.
class TTableauAnalyse : public QTableWidget
{
public:
    explicit TTableauAnalyse(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

class TFenetreAnalyse : public QDialog
{
    Q_OBJECT

public:
    // « communes » : les commandes du plateau qui jouent aussi dans la fenêtre.
    TFenetreAnalyse(QWidget* plateau, const BilanDePartie& bilan, const QList<QAction*>& communes = {});

    QTableWidget* Tableau() const { return tableau; }
    TGraphiqueAnalyse* Graphique() const { return graphique; }

    // Montrée au premier plan, le focus au tableau.
    void Montrer();

private:
    void RemplirLeTableau(const BilanDePartie& bilan);

    TTableauAnalyse* tableau = nullptr;
    TGraphiqueAnalyse* graphique = nullptr;
};

class TAnalyse : public QObject
{
    Q_OBJECT

public:
    // « action » : celle de la touche A, enfant du plateau ; « communes » : les
    // commandes du plateau qui jouent aussi dans la fenêtre ; « session » : le
    // bilan de la session, demandé à chaque fenêtre faite.
    TAnalyse(QWidget* plateau, QAction* action, TGardes& gardes, QList<QAction*> communes = {},
             std::function<BilanDeSession()> session = {});

    // L'action suit la partie : active une fois finie ; inactive, la fenêtre se ferme.
    void Activer(bool partieFinie);

    // La partie vient de finir : l'action s'active, et la fenêtre de ces
    // lignes se préparera, cachée, une fois la boîte de fin refermée.
    void PartieFinie(const TLecteurDePartie& lecture, const Combinaison& cachee);

    // Ouvre la fenêtre de la partie finie, ou relève celle qui est ouverte ;
    // rien pendant la partie, ni quand les gardes ne le permettent pas.
    void Ouvrir(const TLecteurDePartie& lecture, const Combinaison& cachee);
    void Fermer();
    TFenetreAnalyse* Fenetre() const { return fenetre; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    TFenetreAnalyse* Construire(const TLecteurDePartie& lecture, const Combinaison& cachee);
    void Preparer();

    QWidget* plateau;
    QAction* action;
    TGardes& gardes;
    QList<QAction*> communes;
    std::function<BilanDeSession()> session;
    QPointer<TFenetreAnalyse> fenetre;
    std::optional<int> auSeulIndice; // calculé à la première ouverture, ou à la préparation
    std::optional<std::pair<TLecteurDePartie, Combinaison>> finie; // la partie que la fenêtre préparée montre
};

// Outils communs aux tests des fenêtres.
#pragma once

#include "gardes.h"
#include "plateau.h"
#include "rejouer.h"
#include "unitaide.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

// « 2 3 4 3 6 » dans les messages d'échec de QCOMPARE.
namespace QTest {
template <>
inline char* toString(const Combinaison& combinaison)
{
    QByteArray texte;
    for (const std::int32_t couleur : combinaison)
        texte += (texte.isEmpty() ? "" : " ") + QByteArray::number(couleur);
    return qstrdup(texte.constData());
}
} // namespace QTest

// Répond aux boîtes de message modales : note titre, texte et description
// accessible (ce qu'un lecteur d'écran dit après le texte), puis appuie sur OK.
// Regarde toutes les « intervalle » ms ; 0 : dès que la boucle d'événements est libre.
class RepondeurBoites : public QObject
{
public:
    explicit RepondeurBoites(int intervalle = 5)
    {
        connect(&minuterie, &QTimer::timeout, this, [this] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (boite == nullptr)
                return;
            if (avantReponse)
                avantReponse();
            titres << boite->windowTitle();
            textes << boite->text();
            descriptions << boite->accessibleDescription();
            boutons << static_cast<int>(boite->buttons().size());
            if (QAbstractButton* ok = boite->button(QMessageBox::Ok))
                ok->click();
            else
                boite->reject();
        });
        minuterie.start(intervalle);
    }

    // Oublie les boîtes notées : une longue série n'accumule rien dans le test lui-même.
    void Oublier()
    {
        titres.clear();
        textes.clear();
        descriptions.clear();
        boutons.clear();
    }

    std::function<void()> avantReponse; // appelé pendant que la boîte est ouverte
    QStringList titres;
    QStringList textes;
    QStringList descriptions;
    QList<int> boutons;

private:
    QTimer minuterie;
};

// Un Ok qui demande une boîte fige le plateau jusqu'à ce qu'elle soit fermée (par
// un RepondeurBoites) ; vrai une fois le plateau rendu au joueur.
inline bool PlateauRendu(const TFormPlateau& plateau)
{
    const auto* gardes = plateau.findChild<TGardes*>();
    return gardes != nullptr && QTest::qWaitFor([gardes] { return !gardes->Fige(); });
}

// Une fenêtre de plateau montrée, dont la première peinture a construit la grille.
inline bool Montrer(TFormPlateau& plateau)
{
    plateau.show();
    if (!QTest::qWaitForWindowExposed(&plateau))
        return false;
    return QTest::qWaitFor([] { return !PremierAffichage; });
}

// Montrée et active, pour que les raccourcis clavier de la fenêtre jouent.
inline bool Activer(TFormPlateau& plateau)
{
    if (!Montrer(plateau))
        return false;
    plateau.activateWindow();
    return QTest::qWaitForWindowActive(&plateau);
}

// Images de la fenêtre dont le nom commence par un préfixe, dans l'ordre des noms.
inline QList<QLabel*> Images(const TFormPlateau& plateau, const QString& prefixe)
{
    QList<QLabel*> images;
    for (QLabel* image : plateau.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (image->objectName().startsWith(prefixe))
            images << image;
    }
    std::sort(images.begin(), images.end(),
              [](const QLabel* a, const QLabel* b) { return a->objectName() < b->objectName(); });
    return images;
}

// Double-clic sur une boule de la palette, comme le joueur.
inline void DoubleCliquer(TFormPlateau& plateau, std::int32_t indice)
{
    QLabel* boule = plateau.BouleDePalette(indice);
    const QPointF centre(15, 15);
    QMouseEvent evenement(QEvent::MouseButtonDblClick, centre, boule->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(boule, &evenement);
}

// Une touche là où est le focus, comme le joueur.
inline void Frapper(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), touche, modificateurs);
}

// Des chiffres tapés, une couleur chacun ; 0 (une alvéole à laisser) : rien.
inline void Taper(const Combinaison& couleurs)
{
    for (const std::int32_t couleur : couleurs) {
        if (couleur != IndiceVide)
            Frapper(Qt::Key(Qt::Key_0 + couleur));
    }
}

// Une ligne entière en double-clics ; chaque couleur doit être de 1 à 6.
inline void Remplir(TFormPlateau& plateau, const Combinaison& ligne)
{
    for (const std::int32_t couleur : ligne) {
        QVERIFY(couleur >= IndiceGris && couleur <= IndiceOrange);
        DoubleCliquer(plateau, couleur);
    }
}

// Même image : on compare les pixels, les copies de QPixmap ne gardant pas toujours leur clé.
inline bool MemeImage(const QPixmap& a, const QPixmap& b)
{
    return a.toImage() == b.toImage();
}

inline QLabel* Alveole(int ligne, int colonne)
{
    return ImageLogement[static_cast<std::size_t>(ligne * NbAlveoles + colonne)];
}

// Une combinaison sans aucune couleur de la cachée (il y a toujours une couleur absente).
inline Combinaison LigneSansBonneCouleur()
{
    for (std::int32_t couleur = IndiceGris; couleur <= IndiceOrange; ++couleur) {
        if (std::find(CombinaisonAChercher.begin(), CombinaisonAChercher.end(), couleur) == CombinaisonAChercher.end())
            return {couleur, couleur, couleur, couleur, couleur};
    }
    return {};
}

// Une ligne posée en double-clics, puis Ok.
inline void Jouer(TFormPlateau& plateau, const Combinaison& ligne)
{
    Remplir(plateau, ligne);
    plateau.btOkClick();
}

// Joue des lignes sans bonne couleur jusqu'à ce qu'il n'en reste plus.
inline void Perdre(TFormPlateau& plateau)
{
    while (JeuCommence)
        Jouer(plateau, LigneSansBonneCouleur());
}

// Lance la commande d'aide ; « reponse » agit sur la boîte ouverte (saisie, Ok, Annuler…)
// une fois qu'elle a le clavier, comme un joueur qui attend de la voir.
inline bool OuvrirAide(TFormPlateau& plateau, const std::function<void(TFeuilleAide&)>& reponse)
{
    bool vue = false;
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, &plateau, [&] {
        auto* feuille = qobject_cast<TFeuilleAide*>(QApplication::activeModalWidget());
        if (feuille == nullptr || vue)
            return;
        vue = true;
        // Sur une machine chargée, l'activation arrive après l'ouverture ; c'est
        // celle de QApplication qui envoie les frappes à la boîte.
        (void)QTest::qWaitFor([feuille] { return feuille->isActiveWindow(); });
        reponse(*feuille);
        if (feuille->isVisible())
            feuille->reject(); // la réponse n'a pas fermé la boîte : on l'annule
    });
    minuterie.start(5);
    plateau.btAideClick();
    return vue;
}

// Répond à la boîte « Rejouer une partie », d'où qu'elle s'ouvre (Ctrl+R, le
// menu, le code) : « reponse » agit sur elle (saisie, Ok, Annuler…) une fois
// qu'elle a le clavier ; si elle est encore ouverte ensuite, elle est annulée.
class RepondeurRejouer : public QObject
{
public:
    explicit RepondeurRejouer(std::function<void(TFeuilleRejouer&)> reponse_)
        : reponse(std::move(reponse_))
    {
        connect(&minuterie, &QTimer::timeout, this, [this] {
            auto* feuille = qobject_cast<TFeuilleRejouer*>(QApplication::activeModalWidget());
            if (feuille == nullptr || enCours)
                return;
            enCours = true;
            ++vues;
            (void)QTest::qWaitFor([feuille] { return feuille->isActiveWindow(); });
            reponse(*feuille);
            if (feuille->isVisible())
                feuille->reject();
            enCours = false;
        });
        minuterie.start(5);
    }

    int vues = 0; // boîtes ouvertes et répondues

private:
    std::function<void(TFeuilleRejouer&)> reponse;
    bool enCours = false;
    QTimer minuterie;
};

// Tape « saisie » dans le champ du numéro, puis Entrée, comme au clavier.
inline void SaisirNumero(TFeuilleRejouer& feuille, const QString& saisie)
{
    feuille.Champ()->selectAll();
    QTest::keyClick(feuille.Champ(), Qt::Key_Delete);
    QTest::keyClicks(feuille.Champ(), saisie);
    QTest::keyClick(feuille.Champ(), Qt::Key_Return);
}

// Lance la commande Rejouer ; « reponse » agit sur la boîte ouverte. Vrai si elle s'est ouverte.
inline bool OuvrirRejouer(TFormPlateau& plateau, const std::function<void(TFeuilleRejouer&)>& reponse)
{
    RepondeurRejouer repondeur(reponse);
    plateau.RejouerUnePartie();
    return repondeur.vues == 1;
}

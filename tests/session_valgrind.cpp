// Session scriptée, lancée sous valgrind par ctest : des parties gagnées, perdues
// et abandonnées, le nombre de lignes changé par l'aide, puis Quitter, dans la
// boucle d'événements de l'application comme le vrai programme. Rend 0 si tout
// s'est passé comme prévu ; valgrind juge ensuite la mémoire.
#include "outils_test.h"

#include <QComboBox>

#include <cstdio>

namespace {

int Ecarts = 0;

void Exiger(bool condition, const char* quoi)
{
    if (!condition) {
        std::fprintf(stderr, "session : %s\n", quoi);
        ++Ecarts;
    }
}

// Une ligne jouée : les premières boules au glisser, les autres au double-clic.
void Poser(TFormPlateau& plateau, const Combinaison& ligne, int parGlisser)
{
    for (int c = 0; c < parGlisser; ++c)
        plateau.MyDragDrop(Alveole(LigneCourante, c), plateau.BouleDePalette(ligne[static_cast<std::size_t>(c)]));
    for (std::size_t c = static_cast<std::size_t>(parGlisser); c < ligne.size(); ++c)
        DoubleCliquer(plateau, ligne[c]);
}

void ChoisirLignes(TFormPlateau& plateau, const QString& saisie, bool confirmer)
{
    const bool vue = OuvrirAide(plateau, [&](TFeuilleAide& feuille) {
        feuille.findChild<QComboBox*>(QStringLiteral("txtNbMaxLignes"))->setCurrentText(saisie);
        feuille.findChild<QPushButton*>(confirmer ? QStringLiteral("BtOk") : QStringLiteral("btAnnul"))->click();
    });
    Exiger(vue, "la boîte d'aide ne s'est pas ouverte");
    Exiger(QTest::qWaitFor([] { return !PremierAffichage; }), "la grille n'a pas été reconstruite");
}

void Jouer(TFormPlateau& plateau)
{
    Exiger(Montrer(plateau), "le plateau ne s'est pas montré");
    RepondeurBoites repondeur(0);
    std::mt19937 hasard(7);
    std::uniform_int_distribution<std::int32_t> couleur(IndiceGris, IndiceOrange);
    int boites = 0;
    const auto attendreBoite = [&] {
        ++boites;
        Exiger(QTest::qWaitFor([&] { return repondeur.textes.size() == boites; }), "boîte sans réponse");
    };

    const struct {
        const char* lignes; // saisie de l'aide avant la partie, ou rien
        bool confirmer;
        int issue;          // ligne gagnante ; -1 : perdue ; autre négatif : abandon à cette ligne
    } parties[] = {
        {nullptr, false, 3}, {nullptr, false, -1}, {"8", true, -1}, {"8", true, 7},
        {"abc", true, -4}, {"12", false, 0}, {"6", true, -1}, {"16", true, -1},
        {"+11", true, 10}, {"20", true, -3}, {"7", false, -1}, {nullptr, false, 5},
    };
    constexpr int NbTours = 3;
    for (int tour = 0; tour < NbTours; ++tour) {
        for (const auto& partie : parties) {
            if (partie.lignes != nullptr)
                ChoisirLignes(plateau, QString::fromUtf8(partie.lignes), partie.confirmer);
            const Combinaison cachee = CombinaisonAChercher;
            for (int r = 0; JeuCommence; ++r) {
                if (partie.issue < -1 && r == -partie.issue)
                    break;
                if (r == partie.issue) {
                    Poser(plateau, cachee, r % NbAlveoles);
                } else {
                    Combinaison ligne{};
                    do {
                        for (auto& c : ligne)
                            c = couleur(hasard);
                    } while (ligne == cachee);
                    Poser(plateau, ligne, r % NbAlveoles);
                }
                plateau.btOkClick();
                if (!JeuCommence)
                    attendreBoite();
            }
            Exiger(JeuCommence == (partie.issue < -1), "partie terminée autrement que prévu");
            // Ok sur une ligne incomplète, puis une nouvelle partie.
            if (JeuCommence) {
                DoubleCliquer(plateau, IndiceRouge);
                plateau.btOkClick();
                attendreBoite();
            }
            plateau.btNouveauClick();
        }
    }
    Exiger(MaxiLigne == 11, "MaxiLigne n'est pas 11");
    Exiger(repondeur.textes.count(QStringLiteral("Dommage, vous avez perdu.")) == 5 * NbTours, "défaites en trop ou en moins");
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TFormPlateau plateau;
    QTimer::singleShot(0, &plateau, [&plateau] {
        Jouer(plateau);
        plateau.btQuitterClick(); // la dernière fenêtre fermée termine l'application
    });
    const int code = application.exec();
    Exiger(code == 0, "l'application n'a pas rendu 0");
    return Ecarts == 0 ? 0 : 1;
}

// Témoins du banc des réactions (bench/reactions.sh) : le plateau réduit à des
// étiquettes aux images du jeu, à sa place et à sa disposition, sans curseur,
// contour, lecteur d'écran ni gardes.
//
//   temoin_plateau etiquettes   un double-clic pose la boule, sans glisser
//   temoin_plateau glisser      de plus, chaque appui sur une boule lance un QDrag, comme le jeu
//
// Les touches font ce que font celles du jeu, au plus simple : 1 à 6 posent à
// la colonne du curseur, qui va à la première alvéole vide ; ← → le déplacent ;
// Entrée marque la ligne (ses pions ; après la seizième, la combinaison révélée
// peinte, puis la boîte) ; H remplit la ligne de 1 1 2 2 3, sans rien chercher ;
// A, la partie finie, ouvre un dialogue fait des widgets de l'analyse, construit
// à cet instant ; Ctrl+N recommence. La combinaison cachée n'est jamais
// 1 1 1 1 1 ni 1 1 2 2 3 : les lignes du banc ne gagnent pas.
#include "analyse.h"
#include "ecran.h"
#include "images.h"
#include "phrases.h"
#include "plateau.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr std::array<const char*, NbCouleurs> Boules = {
    "boules/grise.png", "boules/rouge.png", "boules/verte.png",
    "boules/bleue.png", "boules/violette.png", "boules/orange.png",
};

class TTemoin : public QWidget
{
public:
    explicit TTemoin(bool glisser_)
        : glisser(glisser_)
        , generateur(static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()))
    {
        setWindowTitle(glisser ? QStringLiteral("temoin_glisser") : QStringLiteral("temoin_etiquettes"));
        resize(336, 716);
        move(575, 116);
        QPalette couleurs = palette();
        couleurs.setColor(QPalette::Window, QColor(12, 88, 12));
        setPalette(couleurs);
        setAutoFillBackground(true);
        setFocusPolicy(Qt::StrongFocus);
        trou = ChargerImage(QStringLiteral("ALVEOLEPLATEAU"));
        noir = ChargerImage(QStringLiteral("PIONNOIR"));
        blanc = ChargerImage(QStringLiteral("PIONBLANC"));
        tiret = ChargerImage(QStringLiteral("TIRETBLANC"));
        for (int c = 0; c < NbCouleurs; ++c) {
            auto* boule = new QLabel(this);
            boule->setPixmap(ChargerImage(QLatin1String(Boules[static_cast<std::size_t>(c)])));
            boule->setGeometry(40 + 48 * c, 664, 30, 30);
            boule->installEventFilter(this);
            palette_.push_back(boule);
        }
        for (int i = 0; i < NbMaxiLignes * NbAlveoles; ++i) {
            auto* alveole = new QLabel(this);
            alveole->setPixmap(trou);
            alveole->setGeometry(MargGLogt + EcartLogt * (i % NbAlveoles), MargHLogt + EcartLogt * (i / NbAlveoles), 30, 30);
            alveoles.push_back(alveole);
        }
        Nouvelle();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const auto boule = std::find(palette_.begin(), palette_.end(), objet);
        if (boule == palette_.end())
            return QWidget::eventFilter(objet, evenement);
        const int indice = static_cast<int>(boule - palette_.begin()) + 1;
        if (evenement->type() == QEvent::MouseButtonDblClick) {
            const auto vide = std::find(jouee.begin(), jouee.end(), IndiceVide);
            if (vide != jouee.end())
                Poser(static_cast<int>(vide - jouee.begin()), indice);
            return true;
        }
        if (evenement->type() == QEvent::MouseButtonPress && glisser) {
            auto* donnees = new QMimeData;
            donnees->setData(QStringLiteral("application/x-temoin-boule"), QByteArray::number(indice));
            QPointer<QDrag> glisse = new QDrag(*boule);
            glisse->setMimeData(donnees);
            glisse->setPixmap((*boule)->pixmap());
            glisse->setHotSpot(static_cast<QMouseEvent*>(evenement)->position().toPoint());
            glisse->exec(Qt::CopyAction);
            if (glisse)
                glisse->deleteLater();
            return true;
        }
        return QWidget::eventFilter(objet, evenement);
    }

    void keyPressEvent(QKeyEvent* evenement) override
    {
        const int touche = evenement->key();
        if (evenement->modifiers() & Qt::ControlModifier) {
            if (touche == Qt::Key_N)
                Nouvelle();
        } else if (touche >= Qt::Key_1 && touche <= Qt::Key_6) {
            if (ligne < NbMaxiLignes)
                Poser(curseur, touche - Qt::Key_0);
        } else if (touche == Qt::Key_Right || touche == Qt::Key_Left) {
            curseur = std::clamp(curseur + (touche == Qt::Key_Right ? 1 : -1), 0, NbAlveoles - 1);
        } else if (touche == Qt::Key_H) {
            const Combinaison indice = {1, 1, 2, 2, 3};
            for (int c = 0; c < NbAlveoles; ++c) {
                if (ligne < NbMaxiLignes && jouee[static_cast<std::size_t>(c)] == IndiceVide)
                    Poser(c, indice[static_cast<std::size_t>(c)], false);
            }
        } else if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            Ok();
        } else if (touche == Qt::Key_A) {
            Analyse();
        } else {
            QWidget::keyPressEvent(evenement);
        }
    }

private:
    QLabel* Alveole(int l, int c) const { return alveoles[static_cast<std::size_t>(l * NbAlveoles + c)]; }

    QLabel* Image(const QPixmap& image, int gauche, int haut)
    {
        auto* etiquette = new QLabel(this);
        etiquette->setPixmap(image);
        etiquette->setGeometry(QRect(QPoint(gauche, haut), image.deviceIndependentSize().toSize()));
        etiquette->show();
        ajoutees.push_back(etiquette);
        return etiquette;
    }

    void Poser(int colonne, int indice, bool suivre = true)
    {
        jouee[static_cast<std::size_t>(colonne)] = indice;
        Alveole(ligne, colonne)->setPixmap(palette_[static_cast<std::size_t>(indice - 1)]->pixmap());
        const auto vide = std::find(jouee.begin(), jouee.end(), IndiceVide);
        if (suivre && vide != jouee.end())
            curseur = static_cast<int>(vide - jouee.begin());
    }

    void Ok()
    {
        if (ligne >= NbMaxiLignes || std::find(jouee.begin(), jouee.end(), IndiceVide) != jouee.end())
            return;
        const Marque marque = ScorerLigne(jouee, cachee);
        lignes.push_back({jouee, marque});
        const int y = MargHPion + EcartVPion * ligne;
        QRegion pions;
        int j = 0;
        if (marque.NbCouleursEnPlace == 0 && marque.NbCouleursDeplace == 0)
            pions += Image(tiret, MargGPion, y + MargHTiret)->geometry();
        for (int i = 0; i < marque.NbCouleursEnPlace; ++i, ++j)
            pions += Image(noir, MargGPion + EcartHPion * j, y)->geometry();
        for (int i = 0; i < marque.NbCouleursDeplace; ++i, ++j)
            pions += Image(blanc, MargGPion + EcartHPion * j, y)->geometry();
        const bool gagne = marque.NbCouleursEnPlace == NbAlveoles;
        ++ligne;
        jouee.fill(IndiceVide);
        curseur = 0;
        if (!gagne && ligne < NbMaxiLignes)
            return;
        if (!gagne) {
            for (int k = 0; k < NbAlveoles; ++k)
                pions += Image(palette_[static_cast<std::size_t>(cachee[static_cast<std::size_t>(k)] - 1)]->pixmap(),
                               MargGLogt + EcartLogt * k, MargHLogt + EcartLogt * NbMaxiLignes)
                             ->geometry();
        }
        // La fin : pions et combinaison peints d'un coup, puis la boîte.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        repaint(pions);
        const QString texte = gagne ? QStringLiteral("Bravo !!! Gagné en %1 coups.").arg(ligne)
                                    : QStringLiteral("Dommage, vous avez perdu.");
        QMetaObject::invokeMethod(
            this,
            [this, texte] {
                QMessageBox boite(QMessageBox::Information, QGuiApplication::applicationDisplayName(), texte,
                                  QMessageBox::Ok, this);
                boite.exec();
                // Ce que le dialogue montrera, lu hors de la mesure.
                lectures = LireLaPartie(lignes);
                auSeulIndice = LignesAuSeulIndice(cachee);
            },
            Qt::QueuedConnection);
    }

    // Les widgets de la fenêtre d'analyse, remplis de même, construits et montrés à la demande.
    void Analyse()
    {
        if (lectures.size() != lignes.size() || lignes.empty())
            return;
        auto* dialogue = new QDialog(this);
        dialogue->setWindowTitle(QStringLiteral("temoin_analyse"));
        dialogue->setAttribute(Qt::WA_DeleteOnClose);
        const bool gagnee = lignes.back().Reponse.NbCouleursEnPlace == NbAlveoles;
        auto* resume = new QLabel(TexteBilan(NumeroDeLaCombinaison(cachee), gagnee, static_cast<int>(lignes.size()), auSeulIndice), dialogue);
        auto* graphique = new TGraphiqueAnalyse(lectures, dialogue);
        auto* tableau = new QTableWidget(dialogue);
        const QStringList enTetes = EnTetesAnalyse();
        tableau->setColumnCount(static_cast<int>(enTetes.size()));
        tableau->setHorizontalHeaderLabels(enTetes);
        tableau->setRowCount(static_cast<int>(lignes.size()));
        for (int r = 0; r < tableau->rowCount(); ++r) {
            const QStringList cases = CasesAnalyse(r, lignes[static_cast<std::size_t>(r)], lectures[static_cast<std::size_t>(r)]);
            for (int c = 0; c < cases.size(); ++c)
                tableau->setItem(r, c, new QTableWidgetItem(cases[c]));
        }
        tableau->verticalHeader()->hide();
        tableau->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        tableau->resizeColumnsToContents();
        auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, dialogue);
        connect(boutons, &QDialogButtonBox::rejected, dialogue, &QDialog::reject);
        auto* colonne = new QVBoxLayout(dialogue);
        colonne->addWidget(resume);
        colonne->addWidget(graphique, 1);
        colonne->addWidget(tableau);
        colonne->addWidget(boutons);
        dialogue->setGeometry(PlacerFenetre(screen()->availableGeometry(), frameGeometry(),
                                            {dialogue->sizeHint(), dialogue->minimumSizeHint(), Voisinage::SurLePlateau, QRect(), CadreEstime}));
        dialogue->show();
        tableau->setFocus();
        dialogue->raise();
        dialogue->activateWindow();
    }

    void Nouvelle()
    {
        qDeleteAll(ajoutees);
        ajoutees.clear();
        for (QLabel* alveole : alveoles)
            alveole->setPixmap(trou);
        do
            cachee = TirerCombinaison(generateur);
        while (cachee == Combinaison{1, 1, 1, 1, 1} || cachee == Combinaison{1, 1, 2, 2, 3});
        jouee.fill(IndiceVide);
        lignes.clear();
        lectures.clear();
        ligne = 0;
        curseur = 0;
    }

    const bool glisser;
    std::mt19937 generateur;
    QPixmap trou, noir, blanc, tiret;
    std::vector<QLabel*> palette_;
    std::vector<QLabel*> alveoles;
    std::vector<QLabel*> ajoutees; // pions et boules révélées
    Combinaison cachee{};
    Combinaison jouee{};
    Historique lignes;
    std::vector<LectureLigne> lectures;
    int auSeulIndice = 0;
    int ligne = 0;
    int curseur = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2 || (std::strcmp(argv[1], "etiquettes") != 0 && std::strcmp(argv[1], "glisser") != 0)) {
        std::fprintf(stderr, "usage : %s etiquettes|glisser\n", argv[0]);
        return 2;
    }
    TTemoin temoin(std::strcmp(argv[1], "glisser") == 0);
    temoin.show();
    temoin.setFocus();
    return application.exec();
}

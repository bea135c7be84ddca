#include "analyse.h"

#include "ecran.h"
#include "phrases.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr QRgb CouleurGrille = qRgb(52, 118, 52);
constexpr QRgb CouleurTexte = qRgb(240, 240, 224);
constexpr QRgb CouleurFocus = qRgb(255, 214, 0);

// Marges du tracé dans le graphique : légende et titre de l'axe au-dessus,
// graduations à gauche, numéros des lignes et titre de l'axe en dessous.
constexpr QMargins MargesTrace(64, 52, 16, 44);
constexpr int LargeurMaxiBarre = 36;
constexpr int HauteurMiniBarre = 2; // une ligne qui ne laisse qu'une combinaison se voit encore

// Le graphique se présente comme tel au lecteur d'écran.
QAccessibleInterface* FabriqueGraphique(const QString&, QObject* objet)
{
    if (auto* graphique = dynamic_cast<TGraphiqueAnalyse*>(objet))
        return new QAccessibleWidget(graphique, QAccessible::Chart);
    return nullptr;
}

} // namespace

QRect PlaceDeLAnalyse(const QRect& ecran, const QRect& plateau, const QSize& voulue)
{
    const QSize taille = voulue.boundedTo(ecran.size().shrunkBy(CadreEstime));
    QRect cadre(QPoint(), taille.grownBy(CadreEstime));
    cadre.moveCenter(plateau.center());
    cadre.moveRight(std::min(cadre.right(), ecran.right()));
    cadre.moveBottom(std::min(cadre.bottom(), ecran.bottom()));
    cadre.moveLeft(std::max(cadre.left(), ecran.left()));
    cadre.moveTop(std::max(cadre.top(), ecran.top()));
    return cadre.marginsRemoved(CadreEstime);
}

// --- Graphique ---------------------------------------------------------------

TGraphiqueAnalyse::TGraphiqueAnalyse(std::vector<LectureLigne> lectures_, QWidget* parent)
    : QWidget(parent)
    , lectures(std::move(lectures_))
{
    static const bool fabriqueInstallee = (QAccessible::installFactory(FabriqueGraphique), true);
    Q_UNUSED(fabriqueInstallee);
    setObjectName(QStringLiteral("GraphiqueAnalyse"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(TexteNomGraphique());
    setAccessibleDescription(TexteResumeGraphique(lectures));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize TGraphiqueAnalyse::sizeHint() const
{
    return {MargesTrace.left() + MargesTrace.right() + 44 * static_cast<int>(std::max<std::size_t>(lectures.size(), 8)),
            300};
}

QSize TGraphiqueAnalyse::minimumSizeHint() const
{
    return {300, 150};
}

QRect TGraphiqueAnalyse::Trace() const
{
    return rect().marginsRemoved(MargesTrace);
}

// Ordonnée d'un nombre de combinaisons : 7 776 en haut du tracé, 1 en bas.
int TGraphiqueAnalyse::Hauteur(double nombre, const QRect& trace) const
{
    const double part = std::log(std::clamp(nombre, 1.0, static_cast<double>(NbCombinaisons)))
                        / std::log(static_cast<double>(NbCombinaisons));
    return trace.bottom() + 1 - static_cast<int>(std::lround(part * trace.height()));
}

QRect TGraphiqueAnalyse::Barre(std::size_t ligne, const QRect& trace) const
{
    const double pas = static_cast<double>(trace.width()) / static_cast<double>(lectures.size());
    const int largeur = std::max(2, std::min(LargeurMaxiBarre, static_cast<int>(pas * 0.55)));
    const int gauche = trace.left() + static_cast<int>(std::lround(pas * (static_cast<double>(ligne) + 0.5))) - largeur / 2;
    const int haut = std::min(Hauteur(static_cast<double>(lectures[ligne].NbPossibles), trace),
                              trace.bottom() + 1 - HauteurMiniBarre);
    return {gauche, haut, largeur, trace.bottom() + 1 - haut};
}

void TGraphiqueAnalyse::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    peintre.fillRect(rect(), QColor(Fond));
    const QRect trace = Trace();
    if (trace.width() <= 0 || trace.height() <= 0)
        return;
    DessinerAxes(peintre, trace);
    DessinerLegende(peintre);
    if (!lectures.empty())
        DessinerBarres(peintre, trace);
    if (hasFocus()) {
        peintre.setPen(QPen(QColor(CouleurFocus), 2));
        peintre.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

// Graduations 1, 7 776, 10, 100 et 1 000 : chacune sa ligne de grille, et son
// nombre s'il ne chevauche pas ceux d'avant (un graphique bas n'en garde que
// les bouts). Puis les titres des axes.
void TGraphiqueAnalyse::DessinerAxes(QPainter& peintre, const QRect& trace) const
{
    const QFontMetrics mesure(font());
    QList<QRect> nombres;
    for (const double graduation : {1.0, static_cast<double>(NbCombinaisons), 10.0, 100.0, 1000.0}) {
        const int y = Hauteur(graduation, trace);
        peintre.setPen(QPen(QColor(CouleurGrille), 1));
        peintre.drawLine(QPointF(trace.left(), y - 0.5), QPointF(trace.right() + 1, y - 0.5));
        const QRect place(0, y - mesure.height() / 2, trace.left() - 6, mesure.height());
        if (std::any_of(nombres.begin(), nombres.end(), [&](const QRect& r) { return r.intersects(place); }))
            continue;
        nombres << place;
        peintre.setPen(QColor(CouleurTexte));
        peintre.drawText(place, Qt::AlignRight | Qt::AlignVCenter, TexteEntier(static_cast<std::size_t>(graduation)));
    }
    peintre.setPen(QPen(QColor(CouleurTexte), 1));
    peintre.drawLine(QPointF(trace.left() - 0.5, trace.top()), QPointF(trace.left() - 0.5, trace.bottom() + 1));
    peintre.drawText(QRect(8, trace.top() - 6 - mesure.height(), width() - 16, mesure.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, TexteAxePossibles());
    peintre.drawText(QRect(trace.left(), height() - 4 - mesure.height(), trace.width(), mesure.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter, TexteAxeLignes());
}

// Trois pastilles en haut : barre, marque du meilleur coup, ligne contredite.
void TGraphiqueAnalyse::DessinerLegende(QPainter& peintre) const
{
    const QFontMetrics mesure(font());
    const QStringList legendes = LegendesGraphique();
    const QList<QRgb> couleurs = {CouleurBarre, CouleurMeilleurCoup, CouleurContredite};
    int x = 8;
    const int y = 6;
    for (int i = 0; i < legendes.size(); ++i) {
        const QRect pastille = i == 1 ? QRect(x, y + mesure.height() / 2 - 1, 14, 3) : QRect(x + 2, y + 2, 10, mesure.height() - 4);
        peintre.fillRect(pastille, QColor(couleurs[i]));
        peintre.setPen(QColor(CouleurTexte));
        const QRect texte(x + 20, y, mesure.horizontalAdvance(legendes[i]) + 2, mesure.height());
        peintre.drawText(texte, Qt::AlignLeft | Qt::AlignVCenter, legendes[i]);
        x = texte.right() + 18;
    }
}

// La marque du meilleur coup passe derrière la barre : elle dépasse de chaque
// côté, ou se voit entière au-dessus. Une croix coiffe une ligne contredite.
void TGraphiqueAnalyse::DessinerBarres(QPainter& peintre, const QRect& trace) const
{
    const QFontMetrics mesure(font());
    for (std::size_t i = 0; i < lectures.size(); ++i) {
        const QRect barre = Barre(i, trace);
        const int y = Hauteur(lectures[i].MoyenneDuMeilleurCoup, trace);
        peintre.fillRect(QRect(barre.left() - 7, y - 2, barre.width() + 14, 3), QColor(CouleurMeilleurCoup));
        const bool contredite = lectures[i].LigneContredite > 0;
        peintre.fillRect(barre, QColor(contredite ? CouleurContredite : CouleurBarre));
        if (contredite) {
            peintre.save();
            peintre.setRenderHint(QPainter::Antialiasing);
            peintre.setPen(QPen(QColor(CouleurContredite), 2));
            const QPointF centre(barre.center().x() + 0.5, barre.top() - 9);
            peintre.drawLine(centre + QPointF(-4, -4), centre + QPointF(4, 4));
            peintre.drawLine(centre + QPointF(-4, 4), centre + QPointF(4, -4));
            peintre.restore();
        }
        peintre.setPen(QColor(CouleurTexte));
        peintre.drawText(QRect(barre.center().x() - 20, trace.bottom() + 4, 41, mesure.height()), Qt::AlignCenter,
                         QString::number(i + 1));
    }
}

// --- Fenêtre -----------------------------------------------------------------

TFenetreAnalyse::TFenetreAnalyse(QWidget* plateau_, const BilanDePartie& bilan)
    : QDialog(plateau_)
    , plateau(plateau_)
{
    setObjectName(QStringLiteral("FenetreAnalyse"));
    setWindowTitle(TexteTitreAnalyse());
    setAttribute(Qt::WA_DeleteOnClose);

    auto* resume = new QLabel(TexteBilan(bilan.gagnee, static_cast<int>(bilan.lignes.size()), bilan.lignesAuSeulIndice), this);
    resume->setObjectName(QStringLiteral("BilanAnalyse"));
    graphique = new TGraphiqueAnalyse(bilan.lectures, this);
    tableau = new QTableWidget(this);
    RemplirLeTableau(bilan);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(resume);
    colonne->addWidget(graphique, 1);
    colonne->addWidget(tableau);
    colonne->addWidget(boutons);

    auto* quitterLeJeu = new QAction(this);
    quitterLeJeu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(quitterLeJeu);
    connect(quitterLeJeu, &QAction::triggered, this, &TFenetreAnalyse::quitter);
}

void TFenetreAnalyse::RemplirLeTableau(const BilanDePartie& bilan)
{
    tableau->setObjectName(QStringLiteral("TableauAnalyse"));
    tableau->setAccessibleName(TexteTitreAnalyse());
    const QStringList enTetes = EnTetesAnalyse();
    tableau->setColumnCount(static_cast<int>(enTetes.size()));
    tableau->setHorizontalHeaderLabels(enTetes);
    tableau->setRowCount(static_cast<int>(bilan.lignes.size()));
    for (int r = 0; r < tableau->rowCount(); ++r) {
        const auto i = static_cast<std::size_t>(r);
        const QStringList cases = CasesAnalyse(r, bilan.lignes[i], bilan.lectures[i]);
        for (int c = 0; c < cases.size(); ++c) {
            auto* element = new QTableWidgetItem(cases[c]);
            element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Les nombres à droite ; les couleurs et la réponse, des mots, à gauche.
            element->setTextAlignment(c == 1 || c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            tableau->setItem(r, c, element);
        }
    }
    tableau->verticalHeader()->hide();
    tableau->setSelectionMode(QAbstractItemView::SingleSelection);
    tableau->setTabKeyNavigation(false); // Tab sort du tableau, les flèches vont de case en case
    tableau->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    tableau->resizeColumnsToContents();
    tableau->setCurrentCell(0, 0);
}

void TFenetreAnalyse::Montrer()
{
    if (!isVisible()) {
        const QScreen* ecran = plateau->screen();
        setGeometry(PlaceDeLAnalyse(ecran->availableGeometry(), plateau->frameGeometry(), sizeHint()));
        show();
        tableau->setFocus(Qt::OtherFocusReason);
    }
    raise();
    activateWindow();
}

// --- Commande -----------------------------------------------------------------

TAnalyse::TAnalyse(QWidget* plateau_, QAction* action_)
    : QObject(plateau_)
    , plateau(plateau_)
    , action(action_)
{
    plateau->installEventFilter(this);
}

void TAnalyse::Activer(bool partieFinie)
{
    action->setEnabled(partieFinie);
    if (!partieFinie) {
        finie.reset();
        Fermer();
        auSeulIndice.reset();
    }
}

void TAnalyse::PartieFinie(const TLecteurDePartie& lecture, const Combinaison& cachee)
{
    Activer(true);
    finie.emplace(lecture, cachee);
}

TFenetreAnalyse* TAnalyse::Construire(const TLecteurDePartie& lecture, const Combinaison& cachee)
{
    // Le compte de l'indice seul, une fois par partie, même si la fenêtre se rouvre.
    if (!auSeulIndice)
        auSeulIndice = LignesAuSeulIndice(cachee);
    const bool gagnee = lecture.Lignes().back().Reponse.NbCouleursEnPlace == NbAlveoles;
    auto* nouvelle = new TFenetreAnalyse(plateau, {lecture.Lignes(), lecture.Lectures(), gagnee, *auSeulIndice});
    connect(nouvelle, &TFenetreAnalyse::quitter, this, &TAnalyse::quitter);
    // Fermée, elle se détruit : la suivante se prépare.
    connect(nouvelle, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &TAnalyse::Preparer); });
    return nouvelle;
}

// La fenêtre de la partie finie, construite cachée et prête à se montrer :
// ses widgets polis et mis en page, à sa place.
void TAnalyse::Preparer()
{
    if (fenetre != nullptr || !finie || !action->isEnabled() || !plateau->isVisible()
        || QApplication::activeModalWidget() != nullptr)
        return;
    fenetre = Construire(finie->first, finie->second);
    fenetre->ensurePolished();
    fenetre->setGeometry(PlaceDeLAnalyse(plateau->screen()->availableGeometry(), plateau->frameGeometry(), fenetre->sizeHint()));
}

void TAnalyse::Ouvrir(const TLecteurDePartie& lecture, const Combinaison& cachee)
{
    if (!action->isEnabled() || lecture.Lignes().empty() || !plateau->isVisible())
        return;
    if (fenetre == nullptr)
        fenetre = Construire(lecture, cachee);
    fenetre->Montrer();
}

void TAnalyse::Fermer()
{
    if (TFenetreAnalyse* ouverte = std::exchange(fenetre, nullptr))
        ouverte->close();
}

// Le plateau fermé (Quitter, sa case de fermeture) emporte la fenêtre ; pas
// le plateau réduit, que le système cache de lui-même.
bool TAnalyse::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == plateau && evenement->type() == QEvent::Hide && !evenement->spontaneous())
        Fermer();
    // La boîte de fin refermée (le plateau n'est plus bloqué) : la fenêtre se prépare, une fois le plateau repeint.
    if (objet == plateau && evenement->type() == QEvent::WindowUnblocked && finie && fenetre == nullptr)
        QTimer::singleShot(0, this, &TAnalyse::Preparer);
    return QObject::eventFilter(objet, evenement);
}

#include "analyse.h"

#include "phrases.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTableWidget>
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
constexpr int EcartLegende = 4; // entre deux lignes de la légende
constexpr int LargeurMaxiBarre = 36;
constexpr int HauteurMiniBarre = 2; // une ligne qui ne laisse qu'une combinaison se voit encore

// Le graphique se présente comme tel au lecteur d'écran.
QAccessibleInterface* FabriqueGraphique(const QString&, QObject* objet)
{
    if (auto* graphique = dynamic_cast<TGraphiqueAnalyse*>(objet))
        return new QAccessibleWidget(graphique, QAccessible::Chart);
    return nullptr;
}

// Les plus longs textes que peut montrer chaque colonne du tableau, dans
// quelque partie que ce soit : chaque couleur, chaque marque, les plus grands
// nombres.
std::vector<QStringList> CasesLesPlusLongues()
{
    std::vector<Marque> marques;
    for (std::int32_t noirs = 0; noirs <= NbAlveoles; ++noirs) {
        for (std::int32_t blancs = 0; noirs + blancs <= NbAlveoles; ++blancs)
            marques.push_back({noirs, blancs});
    }
    const auto plusGrand = static_cast<double>(NbCombinaisons);
    const LectureLigne lecture{NbCombinaisons, NbMaxiLignes - 1, plusGrand, plusGrand};
    std::vector<QStringList> cases;
    for (std::size_t i = 0; i < marques.size(); ++i) {
        const auto couleur = static_cast<std::int32_t>(i % NbCouleurs) + IndiceGris;
        const Combinaison unie{couleur, couleur, couleur, couleur, couleur};
        cases.push_back(CasesAnalyse(NbMaxiLignes - 1, {unie, marques[i]}, lecture));
    }
    return cases;
}

// Le graphique et le tableau défilent quand la fenêtre est plus petite qu'eux ;
// sinon, elle leur demande toute leur taille (QScrollArea la bornerait à 36 × 24
// lignes de texte).
class TDefilement : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const int cadre = 2 * frameWidth();
        return widget() != nullptr ? widget()->sizeHint() + QSize(cadre, cadre) : QScrollArea::sizeHint();
    }
};

} // namespace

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
    // 150 de haut, et de quoi mettre la légende sur autant de lignes qu'il lui faut.
    constexpr int largeur = 300;
    return {largeur, 150 + Legende(largeur).back().y() - Legende(QWIDGETSIZE_MAX).back().y()};
}

// Le coin de chaque pastille de la légende, sur un graphique large de
// « largeur » : à la suite, tant qu'elles tiennent, puis à la ligne.
QList<QPoint> TGraphiqueAnalyse::Legende(int largeur) const
{
    const QFontMetrics mesure(font());
    QList<QPoint> coins;
    QPoint coin(8, 6);
    for (const QString& legende : LegendesGraphique()) {
        const int fin = coin.x() + 20 + mesure.horizontalAdvance(legende) + 2;
        if (!coins.isEmpty() && fin > largeur - 8)
            coin = QPoint(8, coin.y() + mesure.height() + EcartLegende);
        coins << coin;
        coin.rx() += 20 + mesure.horizontalAdvance(legende) + 1 + 18;
    }
    return coins;
}

// Sous la légende : une ligne de plus de la légende abaisse le haut du tracé d'autant.
QRect TGraphiqueAnalyse::Trace() const
{
    return rect().marginsRemoved(MargesTrace).adjusted(0, Legende(width()).back().y() - 6, 0, 0);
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
    const QList<QPoint> coins = Legende(width());
    for (int i = 0; i < legendes.size(); ++i) {
        const int x = coins[i].x();
        const int y = coins[i].y();
        const QRect pastille = i == 1 ? QRect(x, y + mesure.height() / 2 - 1, 14, 3) : QRect(x + 2, y + 2, 10, mesure.height() - 4);
        peintre.fillRect(pastille, QColor(couleurs[i]));
        peintre.setPen(QColor(CouleurTexte));
        peintre.drawText(QRect(x + 20, y, mesure.horizontalAdvance(legendes[i]) + 2, mesure.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, legendes[i]);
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

TFenetreAnalyse::TFenetreAnalyse(QWidget* plateau, const BilanDePartie& bilan)
    : QDialog(plateau)
{
    setObjectName(QStringLiteral("FenetreAnalyse"));
    setWindowTitle(TexteTitreAnalyse());
    setAttribute(Qt::WA_DeleteOnClose);

    auto* defilement = new TDefilement(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setFocusPolicy(Qt::NoFocus);
    defilement->setWidgetResizable(true);
    auto* corps = new QWidget(defilement);
    auto* resume =
        new QLabel(TexteBilan(bilan.gagnee, static_cast<int>(bilan.lignes.size()), bilan.lignesAuSeulIndice), corps);
    resume->setObjectName(QStringLiteral("BilanAnalyse"));
    resume->setWordWrap(true);
    graphique = new TGraphiqueAnalyse(bilan.lectures, corps);
    tableau = new QTableWidget(corps);
    RemplirLeTableau(bilan);
    auto* contenu = new QVBoxLayout(corps);
    contenu->setContentsMargins(QMargins());
    contenu->addWidget(resume);
    contenu->addWidget(graphique, 1);
    contenu->addWidget(tableau);
    defilement->setWidget(corps);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(defilement, 1);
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
    const auto remplir = [this](int r, const QStringList& cases) {
        for (int c = 0; c < cases.size(); ++c) {
            auto* element = new QTableWidgetItem(cases[c]);
            element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Les nombres à droite ; les couleurs et la réponse, des mots, à gauche.
            element->setTextAlignment(c == 1 || c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            tableau->setItem(r, c, element);
        }
    };
    // Chaque colonne à la largeur du plus long texte qu'elle puisse montrer, non
    // de ceux de la partie : le tableau garde ses largeurs d'une partie à
    // l'autre, et le style, l'image de chaque en-tête, qu'il garde par taille
    // dans le cache global des images de Qt : une largeur neuve l'y ferait grandir.
    const int nbLignes = static_cast<int>(bilan.lignes.size());
    const std::vector<QStringList> plusLongues = CasesLesPlusLongues();
    tableau->setRowCount(nbLignes + static_cast<int>(plusLongues.size()));
    for (std::size_t i = 0; i < plusLongues.size(); ++i)
        remplir(nbLignes + static_cast<int>(i), plusLongues[i]);
    tableau->resizeColumnsToContents();
    tableau->setRowCount(nbLignes);
    for (int r = 0; r < nbLignes; ++r) {
        const auto i = static_cast<std::size_t>(r);
        remplir(r, CasesAnalyse(r, bilan.lignes[i], bilan.lectures[i]));
    }
    tableau->verticalHeader()->hide();
    tableau->setSelectionMode(QAbstractItemView::SingleSelection);
    tableau->setTabKeyNavigation(false); // Tab sort du tableau, les flèches vont de case en case
    tableau->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    tableau->setCurrentCell(0, 0);
}

void TFenetreAnalyse::Montrer()
{
    if (!isVisible()) {
        show(); // posée en se montrant, comme toute fenêtre du plateau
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
        Fermer();
        auSeulIndice.reset();
    }
}

void TAnalyse::Ouvrir(const TLecteurDePartie& lecture, const Combinaison& cachee)
{
    if (!action->isEnabled() || lecture.Lignes().empty() || !plateau->isVisible())
        return;
    if (fenetre == nullptr) {
        // Le compte de l'indice seul, une fois par partie, même si la fenêtre se rouvre.
        if (!auSeulIndice)
            auSeulIndice = LignesAuSeulIndice(cachee);
        const bool gagnee = lecture.Lignes().back().Reponse.NbCouleursEnPlace == NbAlveoles;
        fenetre = new TFenetreAnalyse(plateau, {lecture.Lignes(), lecture.Lectures(), gagnee, *auSeulIndice});
        connect(fenetre, &TFenetreAnalyse::quitter, this, &TAnalyse::quitter);
    }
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
    return QObject::eventFilter(objet, evenement);
}

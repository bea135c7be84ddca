#include "analyse.h"

#include "annonceur.h"
#include "gardes.h"
#include "phrases.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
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

// --- Le tableau, pour un lecteur d'écran ---------------------------------------
//
// Les enfants suivent la disposition de Qt, sur laquelle QTableView compte les
// cases de ses événements de focus : le coin, une rangée d'en-têtes de
// colonne, puis chaque ligne précédée de son en-tête de ligne (caché). Les
// cases disent ce que porte Qt::AccessibleTextRole et ne renvoient à aucun
// en-tête ; le texte des en-têtes reste la description des colonnes.

// La place d'une case, d'un en-tête (ligne ou colonne -1) ou du coin parmi les enfants du tableau.
int IndexAccessible(const QTableWidget& tableau, int ligne, int colonne)
{
    return (ligne + 1) * (tableau.columnCount() + 1) + colonne + 1;
}

QRect AEcran(const QWidget& widget, QRect zone)
{
    return zone.translated(widget.mapToGlobal(QPoint(0, 0)));
}

// Un enfant du tableau : une case, un en-tête, ou le coin.
class TElementDuTableau : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    TElementDuTableau(QTableWidget* tableau_, int ligne_, int colonne_)
        : tableau(tableau_)
        , ligne(ligne_)
        , colonne(colonne_)
    {
    }

    bool isValid() const override
    {
        return tableau != nullptr && ligne < tableau->rowCount() && colonne < tableau->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(tableau); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::Role role() const override
    {
        if (EstUneCase())
            return QAccessible::Cell;
        if (ligne < 0 && colonne >= 0)
            return QAccessible::ColumnHeader;
        return ligne >= 0 ? QAccessible::RowHeader : QAccessible::Pane;
    }

    QString text(QAccessible::Text genre) const override
    {
        if (genre != QAccessible::Name || !isValid())
            return {};
        if (EstUneCase()) {
            const QModelIndex index = Index();
            const QString dite = index.data(Qt::AccessibleTextRole).toString();
            return dite.isEmpty() ? PourLOreille(index.data(Qt::DisplayRole).toString()) : dite;
        }
        if (ligne < 0 && colonne >= 0)
            return tableau->model()->headerData(colonne, Qt::Horizontal).toString();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (EstUneCase()) {
            const QRect zone = tableau->visualRect(Index());
            return zone.isNull() ? QRect() : AEcran(*tableau->viewport(), zone);
        }
        const QHeaderView* enTete = tableau->horizontalHeader();
        if (ligne < 0 && colonne >= 0 && enTete->isVisible())
            return AEcran(*enTete, QRect(enTete->sectionViewportPosition(colonne), 0, enTete->sectionSize(colonne),
                                         enTete->height()));
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat;
        if (!isValid())
            return etat;
        if (!EstUneCase()) {
            etat.invisible = rect().isNull();
            return etat;
        }
        const QModelIndex index = Index();
        etat.invisible = !tableau->isVisible() || !tableau->viewport()->rect().intersects(tableau->visualRect(index));
        etat.focusable = true;
        etat.focused = tableau->hasFocus() && tableau->currentIndex() == index;
        etat.selectable = tableau->selectionMode() != QAbstractItemView::NoSelection;
        etat.selected = isSelected();
        return etat;
    }

    void* interface_cast(QAccessible::InterfaceType genre) override
    {
        if (genre == QAccessible::TableCellInterface && EstUneCase())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        return tableau != nullptr && tableau->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return colonne; }
    int rowIndex() const override { return ligne; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool EstUneCase() const { return ligne >= 0 && colonne >= 0; }
    QModelIndex Index() const { return tableau->model()->index(ligne, colonne); }

    QPointer<QTableWidget> tableau;
    const int ligne;
    const int colonne;
};

class TTableauAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TTableauAccessible(QTableWidget* tableau)
        : QAccessibleWidget(tableau, QAccessible::Table)
    {
    }

    ~TTableauAccessible() override { Oublier(); }

    QTableWidget* Tableau() const { return static_cast<QTableWidget*>(widget()); }

    int childCount() const override { return (Tableau()->rowCount() + 1) * (Tableau()->columnCount() + 1); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto deja = enfants.find(index); deja != enfants.end())
            return QAccessible::accessibleInterface(deja->second);
        const int largeur = Tableau()->columnCount() + 1;
        auto* element = new TElementDuTableau(Tableau(), index / largeur - 1, index % largeur - 1);
        enfants.emplace(index, QAccessible::registerAccessibleInterface(element));
        return element;
    }

    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        for (const auto& [index, id] : enfants) {
            if (QAccessible::accessibleInterface(id) == enfant)
                return index;
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = Tableau()->indexAt(Tableau()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex courante = Tableau()->currentIndex();
        return Tableau()->hasFocus() && courante.isValid() ? cellAt(courante.row(), courante.column()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType genre) override
    {
        return genre == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                    : QAccessibleWidget::interface_cast(genre);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int ligne, int colonne) const override
    {
        if (ligne < 0 || colonne < 0 || ligne >= rowCount() || colonne >= columnCount())
            return nullptr;
        return child(IndexAccessible(*Tableau(), ligne, colonne));
    }
    int selectedCellCount() const override
    {
        return static_cast<int>(Tableau()->selectionModel()->selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cases;
        for (const QModelIndex& index : Tableau()->selectionModel()->selectedIndexes())
            cases << cellAt(index.row(), index.column());
        return cases;
    }
    QString columnDescription(int colonne) const override
    {
        return Tableau()->model()->headerData(colonne, Qt::Horizontal).toString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return Tableau()->columnCount(); }
    int rowCount() const override { return Tableau()->rowCount(); }
    QList<int> selectedColumns() const override
    {
        QList<int> colonnes;
        for (const QModelIndex& index : Tableau()->selectionModel()->selectedColumns())
            colonnes << index.column();
        return colonnes;
    }
    QList<int> selectedRows() const override
    {
        QList<int> lignes;
        for (const QModelIndex& index : Tableau()->selectionModel()->selectedRows())
            lignes << index.row();
        return lignes;
    }
    bool isColumnSelected(int colonne) const override { return Tableau()->selectionModel()->isColumnSelected(colonne); }
    bool isRowSelected(int ligne) const override { return Tableau()->selectionModel()->isRowSelected(ligne); }
    // Le tableau se lit : on n'y choisit rien d'autre qu'au clavier.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { Oublier(); }

private:
    // Les enfants déjà donnés ne valent plus : le tableau a changé.
    void Oublier()
    {
        for (const auto& [index, id] : enfants)
            QAccessible::deleteAccessibleInterface(id);
        enfants.clear();
    }

    mutable std::map<int, QAccessible::Id> enfants;
};

QAccessibleInterface* FabriqueTableau(const QString&, QObject* objet)
{
    if (auto* tableau = dynamic_cast<TTableauAnalyse*>(objet))
        return new TTableauAccessible(tableau);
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
        cases.push_back(CasesAnalyse(NbMaxiLignes - 1, {unie, marques[i]}, lecture, {true, true}));
    }
    return cases;
}

// Le bilan et la session, qui passent à la ligne et dont le texte ne change
// plus une fois la fenêtre construite : leur hauteur pour une largeur se
// calcule une fois. La zone qui défile et les dispositions la
// redemandent des dizaines de fois quand la fenêtre se montre, et QLabel
// remettait chaque fois tout son texte en forme.
class TTexteALaLigne : public QLabel
{
public:
    TTexteALaLigne(const QString& texte, QWidget* parent)
        : QLabel(texte, parent)
    {
        setWordWrap(true);
    }

    int heightForWidth(int largeur) const override
    {
        if (const auto deja = hauteurs.find(largeur); deja != hauteurs.end())
            return deja->second;
        if (hauteurs.size() >= NbHauteursGardees)
            hauteurs.clear(); // une fenêtre qu'on élargit et rétrécit sans fin
        return hauteurs.emplace(largeur, QLabel::heightForWidth(largeur)).first->second;
    }

protected:
    void changeEvent(QEvent* evenement) override
    {
        if (evenement->type() == QEvent::FontChange || evenement->type() == QEvent::StyleChange)
            hauteurs.clear();
        QLabel::changeEvent(evenement);
    }

private:
    static constexpr std::size_t NbHauteursGardees = 64;
    mutable std::map<int, int> hauteurs; // par largeur
};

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
    NommerPourLOreille(this, TexteNomGraphique());
    DecrirePourLOreille(this, TexteResumeGraphique(lectures));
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

TTableauAnalyse::TTableauAnalyse(QWidget* parent)
    : QTableWidget(parent)
{
    static const bool fabriqueInstallee = (QAccessible::installFactory(FabriqueTableau), true);
    Q_UNUSED(fabriqueInstallee);
    // Qt a pu donner au tableau son interface pendant la construction de
    // QTableWidget, quand il n'était pas encore celui-ci : elle part, la nôtre vient.
    if (QAccessibleInterface* deQt = QAccessible::queryAccessibleInterface(this);
        deQt != nullptr && dynamic_cast<TTableauAccessible*>(deQt) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(deQt));
}

void TTableauAnalyse::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // Qt fait dire le tableau qui prend le focus, après cet événement : la case courante suit.
    QMetaObject::invokeMethod(this, [this] {
        const QModelIndex courante = currentIndex();
        if (!QAccessible::isActive() || !hasFocus() || !courante.isValid())
            return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(IndexAccessible(*this, courante.row(), courante.column()));
        QAccessible::updateAccessibility(&focus);
    }, Qt::QueuedConnection);
}

TFenetreAnalyse::TFenetreAnalyse(QWidget* plateau, const BilanDePartie& bilan, const QList<QAction*>& communes)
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
    const auto aidees = static_cast<int>(std::count_if(bilan.aides.begin(), bilan.aides.end(),
                                                       [](const AideDeLaLigne& a) { return a.Indice || a.Conseils; }));
    auto* resume = new TTexteALaLigne(TexteBilan(bilan.numero, bilan.gagnee, static_cast<int>(bilan.lignes.size()),
                                                 bilan.lignesAuSeulIndice, aidees),
                                      corps);
    resume->setObjectName(QStringLiteral("BilanAnalyse"));
    NommerPourLOreille(resume, resume->text());
    QLabel* session = nullptr;
    if (bilan.session) {
        session = new TTexteALaLigne(TexteSession(*bilan.session), corps);
        session->setObjectName(QStringLiteral("SessionAnalyse"));
        NommerPourLOreille(session, session->text());
    }
    graphique = new TGraphiqueAnalyse(bilan.lectures, corps);
    tableau = new TTableauAnalyse(corps);
    RemplirLeTableau(bilan);
    auto* contenu = new QVBoxLayout(corps);
    contenu->setContentsMargins(QMargins());
    contenu->addWidget(resume);
    if (session != nullptr)
        contenu->addWidget(session);
    contenu->addWidget(graphique, 1);
    contenu->addWidget(tableau);
    defilement->setWidget(corps);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(defilement, 1);
    colonne->addWidget(boutons);

    addActions(communes);
}

void TFenetreAnalyse::RemplirLeTableau(const BilanDePartie& bilan)
{
    tableau->setObjectName(QStringLiteral("TableauAnalyse"));
    NommerPourLOreille(tableau, TexteTitreAnalyse());
    const QStringList enTetes = EnTetesAnalyse();
    tableau->setColumnCount(static_cast<int>(enTetes.size()));
    tableau->setHorizontalHeaderLabels(enTetes);
    const auto remplir = [this](int r, const QStringList& cases, const QStringList& dites) {
        for (int c = 0; c < cases.size(); ++c) {
            auto* element = new QTableWidgetItem(cases[c]);
            if (!dites.isEmpty())
                DireLaCase(element, dites[c]);
            element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Les nombres à droite ; les couleurs et la réponse, des mots, à gauche.
            const bool mots = c == 1 || c == 2 || c == 7; // couleurs, réponse, aide
            element->setTextAlignment(mots ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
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
        remplir(nbLignes + static_cast<int>(i), plusLongues[i], {});
    tableau->resizeColumnsToContents();
    tableau->setRowCount(nbLignes);
    for (int r = 0; r < nbLignes; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const AideDeLaLigne aide = i < bilan.aides.size() ? bilan.aides[i] : AideDeLaLigne{};
        remplir(r, CasesAnalyse(r, bilan.lignes[i], bilan.lectures[i], aide),
                CasesAnalyseDites(r, bilan.lignes[i], bilan.lectures[i], aide));
    }
    tableau->verticalHeader()->hide();
    tableau->setSelectionMode(QAbstractItemView::SingleSelection);
    tableau->setTabKeyNavigation(false); // Tab sort du tableau, les flèches vont de case en case
    tableau->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // QTableView dit au lecteur d'écran chaque case qui devient courante, focus
    // ou non : la fenêtre se prépare cachée, elle ne doit rien dire avant A.
    const QSignalBlocker muet(tableau->selectionModel());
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

TAnalyse::TAnalyse(QWidget* plateau_, QAction* action_, TGardes& gardes_, QList<QAction*> communes_,
                   std::function<BilanDeSession()> session_)
    : QObject(plateau_)
    , plateau(plateau_)
    , action(action_)
    , gardes(gardes_)
    , communes(std::move(communes_))
    , session(std::move(session_))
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
    BilanDePartie bilan{lecture.Lignes(), lecture.Lectures(), gagnee,        *auSeulIndice,
                        NumeroDeLaCombinaison(cachee), {},    lecture.Aides()};
    if (session)
        bilan.session = session();
    auto* nouvelle = new TFenetreAnalyse(plateau, bilan, communes);
    // Fermée, elle se détruit : la suivante se prépare.
    connect(nouvelle, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &TAnalyse::Preparer); });
    return nouvelle;
}

// La fenêtre de la partie finie, construite cachée et prête à se montrer :
// ses widgets polis ; elle se pose en se montrant, comme toute fenêtre du plateau.
void TAnalyse::Preparer()
{
    if (fenetre != nullptr || !finie || !action->isEnabled() || !plateau->isVisible()
        || QApplication::activeModalWidget() != nullptr)
        return;
    fenetre = Construire(finie->first, finie->second);
    fenetre->ensurePolished();
}

void TAnalyse::Ouvrir(const TLecteurDePartie& lecture, const Combinaison& cachee)
{
    if (!action->isEnabled() || lecture.Lignes().empty() || !gardes.Permis(TGardes::Surface::Fenetre))
        return;
    if (fenetre == nullptr)
        fenetre = Construire(lecture, cachee);
    gardes.Montrer(TGardes::Surface::Fenetre, *fenetre, [ouverte = fenetre] { ouverte->Montrer(); });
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

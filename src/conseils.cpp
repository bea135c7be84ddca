#include "conseils.h"

#include "annonceur.h"
#include "fenetres.h"
#include "gardes.h"
#include "phrases.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Les lignes les plus longues que la fenêtre puisse montrer, une par place.
QStringList LignesLesPlusLongues()
{
    const Combinaison violettes{IndiceViolet, IndiceViolet, IndiceViolet, IndiceViolet, IndiceViolet};
    const Marque pire{2, 3};
    Conseil conseil{NbCombinaisons, violettes, true, false, static_cast<double>(NbCombinaisons),
                    static_cast<double>(NbCombinaisons), Contradiction{NbMaxiLignes, pire, pire}};
    QStringList lignes = TexteConseils(conseil, violettes);
    const QString sansPossible =
        TexteConseils(Conseil{NbCombinaisons, {}, false, false, 0, 0, std::nullopt}, {IndiceViolet}).value(2);
    if (sansPossible.size() > lignes[2].size())
        lignes[2] = sansPossible;
    return lignes;
}

// Une ligne de texte : à peu près ce que tient le côté du plateau sur un écran de 1280 de large.
int LargeurDesLignes(const QWidget& widget)
{
    return widget.fontMetrics().averageCharWidth() * 44;
}

// Les lignes des conseils, l'une sous l'autre, placées ici plutôt que par une
// disposition de Qt : des étiquettes qui passent à la ligne y referaient toute la
// disposition de la fenêtre à chaque texte changé, à chaque pose et à chaque Ok.
// Ici, un texte changé ne repeint que sa ligne, et celles d'en dessous s'il change
// de hauteur. La fenêtre demande la place des lignes les plus longues : sa taille
// ne dépend pas de ce qu'elle dit.
class TLignesDesConseils : public QWidget
{
public:
    explicit TLignesDesConseils(QWidget* parent)
        : QWidget(parent)
        , plusLongues(LignesLesPlusLongues())
        , mesure(new QLabel(this))
    {
        mesure->setWordWrap(true);
        mesure->hide();
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override { return {LargeurDesLignes(*this), heightForWidth(LargeurDesLignes(*this))}; }
    // De quoi lire trois lignes de texte, aux deux tiers de la largeur.
    QSize minimumSizeHint() const override { return {LargeurDesLignes(*this) * 2 / 3, 3 * fontMetrics().lineSpacing()}; }
    bool hasHeightForWidth() const override { return true; }
    // Celle des lignes les plus longues, qui ne changent pas : mesurée une fois
    // par largeur (la mesure met en forme chaque texte, et Qt la redemande à
    // chaque texte changé).
    int heightForWidth(int largeur) const override
    {
        if (const auto connue = hauteursDesPlusLongues.constFind(largeur); connue != hauteursDesPlusLongues.cend())
            return *connue;
        int hauteur = Espacement() * static_cast<int>(plusLongues.size() - 1);
        for (const QString& ligne : plusLongues)
            hauteur += Hauteur(ligne, largeur);
        hauteursDesPlusLongues.insert(largeur, hauteur);
        return hauteur;
    }

protected:
public:
    // Chaque ligne montrée à sa place, sous la précédente, à la hauteur de son
    // texte ; « changees » : celles dont le texte vient de changer, les seules
    // dont la hauteur se recalcule.
    void Disposer(const QList<QLabel*>& changees)
    {
        int y = 0;
        for (QLabel* ligne : findChildren<QLabel*>(QStringLiteral("LigneConseil"), Qt::FindDirectChildrenOnly)) {
            if (changees.contains(ligne) || !hauteurs.contains(ligne))
                hauteurs[ligne] = ligne->text().isEmpty() ? 0 : ligne->heightForWidth(width());
            if (ligne->isHidden())
                continue;
            ligne->setGeometry(0, y, width(), hauteurs[ligne]);
            y += hauteurs[ligne] + Espacement();
        }
    }

protected:
    void resizeEvent(QResizeEvent* evenement) override
    {
        QWidget::resizeEvent(evenement);
        hauteurs.clear();
        Disposer({});
    }

    void changeEvent(QEvent* evenement) override
    {
        if (evenement->type() == QEvent::FontChange || evenement->type() == QEvent::StyleChange)
            hauteursDesPlusLongues.clear();
        QWidget::changeEvent(evenement);
    }

private:
    int Espacement() const { return style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this); }

    // La hauteur d'une ligne à cette largeur, comme la montre une étiquette.
    int Hauteur(const QString& ligne, int largeur) const
    {
        mesure->setText(ligne);
        return mesure->heightForWidth(largeur);
    }

    const QStringList plusLongues;
    QLabel* mesure;
    QHash<const QLabel*, int> hauteurs; // à la largeur du moment
    mutable QHash<int, int> hauteursDesPlusLongues; // par largeur
};

// Les lignes défilent quand la fenêtre est plus petite qu'elles ; sinon, elle
// demande de quoi les montrer toutes (QScrollArea la bornerait à 36 × 24 lignes de texte).
class TDefilementConseils : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override { return Bordee(widget() != nullptr ? widget()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override { return Bordee(widget() != nullptr ? widget()->minimumSizeHint() : QSize()); }

private:
    QSize Bordee(QSize taille) const { return taille + QSize(2 * frameWidth(), 2 * frameWidth()); }
};

} // namespace

TFenetreConseils::TFenetreConseils(QWidget* plateau, const QList<QAction*>& communes)
    : QDialog(plateau)
{
    setObjectName(QStringLiteral("FenetreConseils"));
    setWindowTitle(TexteTitreConseils());
    // Elle paraît sans prendre la main : le plateau garde le clavier.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* defilement = new TDefilementConseils(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setFocusPolicy(Qt::NoFocus);
    defilement->setWidgetResizable(true);
    corps = new TLignesDesConseils(defilement);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        auto* ligne = new QLabel(corps);
        ligne->setObjectName(QStringLiteral("LigneConseil"));
        ligne->setWordWrap(true);
        ligne->setTextFormat(Qt::PlainText);
        ligne->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ligne->hide();
        lignes[i] = ligne;
    }
    defilement->setWidget(corps);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(defilement, 1);
    disposition->addWidget(boutons);

    addActions(communes);
}

void TFenetreConseils::Ecrire(const QStringList& texte)
{
    // Montrée, elle s'écrit une fois ce que fait le plateau à l'écran : Qt peindrait
    // sinon ses lignes avant lui, et les pions d'un Ok paraîtraient d'autant plus tard.
    // Plusieurs textes demandés d'ici là, seul le dernier s'écrit.
    const bool demandee = aEcrire.has_value();
    aEcrire = texte;
    if (!isVisible())
        EcrireMaintenant();
    else if (!demandee)
        QMetaObject::invokeMethod(this, &TFenetreConseils::EcrireMaintenant, Qt::QueuedConnection);
}

void TFenetreConseils::EcrireMaintenant()
{
    if (!aEcrire)
        return;
    const QStringList texte = *std::exchange(aEcrire, std::nullopt);
    QList<QLabel*> changees;
    bool montreesOuCachees = false;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const QString ligne = texte.value(static_cast<qsizetype>(i));
        if (lignes[i]->text() != ligne) {
            lignes[i]->setText(ligne);
            NommerPourLOreille(lignes[i], ligne);
            changees << lignes[i];
        }
        if (lignes[i]->isHidden() != ligne.isEmpty()) {
            lignes[i]->setVisible(!ligne.isEmpty());
            montreesOuCachees = true;
        }
    }
    if (!changees.isEmpty() || montreesOuCachees)
        static_cast<TLignesDesConseils*>(corps)->Disposer(changees);
}

QStringList TFenetreConseils::Lignes() const
{
    QStringList texte;
    for (const QLabel* ligne : lignes) {
        if (!ligne->isHidden())
            texte << ligne->text();
    }
    return texte;
}

TConseils::TConseils(QWidget* plateau_, QAction* action_, TGardes& gardes_, std::function<void()> actualiser_)
    : QObject(plateau_)
    , plateau(plateau_)
    , action(action_)
    , gardes(gardes_)
    , actualiser(std::move(actualiser_))
{
    connect(action, &QAction::toggled, this, &TConseils::Basculer);
}

bool TConseils::Ouverts() const
{
    return ouverts;
}

void TConseils::Basculer(bool ouvrir)
{
    if (!ouvrir) {
        ouverts = false;
        derniers.reset();
        if (fenetre != nullptr)
            fenetre->hide();
        return;
    }
    if (ouverts)
        return;
    if (fenetre == nullptr) {
        // C y joue aussi : elle s'y referme comme sur le plateau.
        fenetre = new TFenetreConseils(plateau, {action});
        TFenetresDuPlateau::PoserACote(*fenetre);
        connect(fenetre, &QDialog::finished, action, [a = action] { a->setChecked(false); });
    }
    // Ses lignes d'abord, puis la fenêtre, qui paraît ainsi remplie.
    ouverts = true;
    contredite = 0;
    actualiser();
    const bool montree = gardes.Montrer(TGardes::Surface::Fenetre, *fenetre, [f = fenetre, p = plateau] {
        // Montrée sans prendre la main ; là où la plateforme la donne quand même
        // à toute fenêtre montrée, le plateau la reprend aussitôt.
        const bool plateauActif = p->isActiveWindow();
        f->show();
        if (plateauActif)
            p->activateWindow();
    });
    if (!montree) {
        ouverts = false;
        derniers.reset();
        const QSignalBlocker sansSignal(action);
        action->setChecked(false);
    }
}

QString TConseils::Actualiser(TLecteurDePartie& lecture, const Combinaison& posee)
{
    if (!ouverts) {
        contredite = 0;
        return {};
    }
    const Conseil conseil = lecture.Conseiller(posee);
    derniers = conseil;
    fenetre->Ecrire(TexteConseils(conseil, posee));
    const int ligne = conseil.Complete && conseil.Contredite ? conseil.Contredite->Ligne : 0;
    const bool nouvelle = ligne != 0 && ligne != contredite;
    contredite = ligne;
    return nouvelle ? TexteLigneContredite(ligne) : QString();
}

void TConseils::Terminer()
{
    derniers.reset();
    contredite = 0;
    // Fermés, rien à écrire : la fenêtre s'actualise quand elle se rouvre.
    if (ouverts)
        fenetre->Ecrire({TexteConseilsPartieTerminee()});
}

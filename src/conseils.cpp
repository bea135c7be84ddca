#include "conseils.h"

#include "annonceur.h"
#include "fenetres.h"
#include "gardes.h"
#include "phrases.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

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

// Un texte mis en forme à une largeur, passant à la ligne entre les mots, et sa
// hauteur : les lignes posées comme les pose une QLabel qui passe à la ligne
// (au pixel entier, l'interligne de la police entre deux), pour qu'il paraisse
// au même pixel.
struct TexteEnForme {
    std::unique_ptr<QTextLayout> Forme;
    int Largeur = -1;
    int Hauteur = 0;
};

TexteEnForme MettreEnForme(const QString& texte, const QWidget& pour, int largeur)
{
    TexteEnForme enForme{std::make_unique<QTextLayout>(texte, pour.font(), &pour), largeur, 0};
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    enForme.Forme->setTextOption(option);
    // Les glyphes gardés d'une peinture à l'autre : le texte ne se refaçonne pas.
    enForme.Forme->setCacheEnabled(true);
    const qreal interligne = QFontMetricsF(enForme.Forme->font()).leading();
    qreal y = -interligne;
    enForme.Forme->beginLayout();
    for (QTextLine ligne = enForme.Forme->createLine(); ligne.isValid(); ligne = enForme.Forme->createLine()) {
        ligne.setLineWidth(std::max(0, largeur));
        y = std::ceil(y + interligne);
        ligne.setPosition(QPointF(0, y));
        y += ligne.ascent() + ligne.descent();
    }
    enForme.Forme->endLayout();
    enForme.Hauteur = texte.isEmpty() ? 0 : static_cast<int>(std::ceil(y));
    return enForme;
}

// Ce qui change à l'écran quand le texte mis en forme « avant » devient « apres »,
// à la même largeur : les lignes de texte qui ne tiennent que des caractères
// inchangés restent ; la première qui en tient un changé (ou coupée ailleurs) se
// repeint à partir du caractère qui précède le premier changé (sa forme peut
// dépendre du suivant), et tout ce qui la suit.
QRegion ZoneChangee(const TexteEnForme& avant, const TexteEnForme& apres)
{
    const QTextLayout& a = *avant.Forme;
    const QTextLayout& b = *apres.Forme;
    const QString& texteA = a.text();
    const QString& texteB = b.text();
    const auto premierChange = std::mismatch(texteA.begin(), texteA.end(), texteB.begin(), texteB.end()).first - texteA.begin();
    const int depuis = std::max(0, static_cast<int>(premierChange) - 1);
    const auto tient = [depuis](const QTextLayout& forme, int n) {
        const QTextLine ligne = forme.lineAt(n);
        return depuis < ligne.textStart() + ligne.textLength() || n + 1 == forme.lineCount();
    };
    const auto memeCoupure = [&](int n) {
        return a.lineAt(n).textStart() == b.lineAt(n).textStart() && a.lineAt(n).textLength() == b.lineAt(n).textLength();
    };
    const int communes = std::min(a.lineCount(), b.lineCount());
    int n = 0;
    while (n < communes && memeCoupure(n) && !tient(a, n) && !tient(b, n))
        ++n;
    const int largeur = apres.Largeur;
    const int bas = std::max(avant.Hauteur, apres.Hauteur);
    if (n >= communes) // l'un des deux n'a aucune ligne
        return QRect(0, 0, largeur, bas);
    const QTextLine ligneA = a.lineAt(n);
    const QTextLine ligneB = b.lineAt(n);
    // Deux pixels de plus à gauche : ce qu'un glyphe peut déborder de sa case.
    const qreal x = ligneA.textStart() == ligneB.textStart()
                        ? std::min(ligneA.cursorToX(depuis), ligneB.cursorToX(depuis)) - 2
                        : 0;
    const int haut = static_cast<int>(std::floor(ligneA.y()));
    const int basDeLaLigne = static_cast<int>(std::ceil(ligneA.y() + std::max(ligneA.height(), ligneB.height())));
    QRegion zone(QRect(std::max(0, static_cast<int>(std::floor(x))), haut, largeur, basDeLaLigne - haut));
    if (bas > basDeLaLigne)
        zone += QRect(0, basDeLaLigne, largeur, bas - basDeLaLigne);
    return zone;
}

} // namespace

// Une ligne des conseils. Pour le lecteur d'écran, une étiquette (un texte
// statique), que nomme la porte de ce qui se dit : son nom, pas son texte de
// QLabel, qui reste vide, est ce qu'il lit. À l'écran, elle peint elle-même son
// texte, mis en forme une fois par texte et par largeur, pour sa hauteur comme
// pour sa peinture (une QLabel qui passe à la ligne refaçonne son texte à chaque
// mesure et à chaque peinture), et un texte changé ne repeint que ce qui change.
class TLigneConseil : public QLabel
{
public:
    explicit TLigneConseil(QWidget* parent)
        : QLabel(parent)
    {
        setObjectName(QStringLiteral("LigneConseil"));
    }

    const QString& Texte() const { return texte; }

    // Vrai si le texte a changé. Montrée, elle repeint ce qui en change ; cachée,
    // elle le mettra en forme quand on lui demandera sa hauteur.
    bool Ecrire(const QString& nouveau)
    {
        if (nouveau == texte)
            return false;
        texte = nouveau;
        if (!isVisible() || !enForme.Forme || enForme.Largeur != width()) {
            Garder(std::exchange(enForme, {}));
            update();
            return true;
        }
        TexteEnForme avant = std::exchange(enForme, {});
        update(ZoneChangee(avant, EnForme(width())));
        Garder(std::move(avant));
        return true;
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override { return texte.isEmpty() ? 0 : EnForme(largeur).Hauteur; }

protected:
    void paintEvent(QPaintEvent* evenement) override
    {
        if (texte.isEmpty())
            return;
        const TexteEnForme& forme = EnForme(width());
        // La couleur du texte d'une étiquette, dans l'état de la fenêtre (active ou non).
        QStyleOption option;
        option.initFrom(this);
        QPainter peintre(this);
        peintre.setPen(QPen(option.palette.brush(foregroundRole()), 1));
        forme.Forme->draw(&peintre, QPointF(0, 0), {}, evenement->rect());
    }

    void changeEvent(QEvent* evenement) override
    {
        if (evenement->type() == QEvent::FontChange || evenement->type() == QEvent::StyleChange) {
            enForme = {};
            gardees.clear();
        }
        QLabel::changeEvent(evenement);
    }

private:
    // Une ligne revient souvent à un texte qu'elle vient de quitter (« Les boules
    // posées… » d'une pose à l'autre, « Aucune alvéole… » à chaque partie) : les
    // dernières formes quittées se gardent.
    static constexpr std::size_t NbGardees = 3;

    const TexteEnForme& EnForme(int largeur) const
    {
        if (enForme.Forme && enForme.Largeur == largeur && enForme.Forme->text() == texte)
            return enForme;
        Garder(std::exchange(enForme, {}));
        const auto gardee = std::find_if(gardees.begin(), gardees.end(), [&](const TexteEnForme& forme) {
            return forme.Largeur == largeur && forme.Forme->text() == texte;
        });
        if (gardee != gardees.end()) {
            enForme = std::move(*gardee);
            gardees.erase(gardee);
        } else {
            enForme = MettreEnForme(texte, *this, largeur);
        }
        return enForme;
    }

    void Garder(TexteEnForme forme) const
    {
        if (!forme.Forme || forme.Forme->text().isEmpty())
            return;
        gardees.insert(gardees.begin(), std::move(forme));
        if (gardees.size() > NbGardees)
            gardees.pop_back();
    }

    QString texte;
    mutable TexteEnForme enForme;
    mutable std::vector<TexteEnForme> gardees; // la plus récente en tête
};

namespace {

// Les lignes des conseils, l'une sous l'autre, placées ici plutôt que par une
// disposition de Qt : des lignes qui passent à la ligne y referaient toute la
// disposition de la fenêtre à chaque texte changé, à chaque pose et à chaque Ok.
// Ici, un texte changé ne repeint que ce qui en change, et les lignes d'en
// dessous s'il change de hauteur. La fenêtre demande la place des lignes les
// plus longues : sa taille ne dépend pas de ce qu'elle dit.
class TLignesDesConseils : public QWidget
{
public:
    explicit TLignesDesConseils(QWidget* parent)
        : QWidget(parent)
        , plusLongues(LignesLesPlusLongues())
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    // Une ligne de plus, cachée, sous les autres.
    TLigneConseil* AjouterUneLigne()
    {
        auto* ligne = new TLigneConseil(this);
        ligne->hide();
        lignes.push_back(ligne);
        return ligne;
    }

    QSize sizeHint() const override { return {LargeurDesLignes(*this), heightForWidth(LargeurDesLignes(*this))}; }
    // De quoi lire trois lignes de texte, aux deux tiers de la largeur.
    QSize minimumSizeHint() const override { return {LargeurDesLignes(*this) * 2 / 3, 3 * fontMetrics().lineSpacing()}; }
    bool hasHeightForWidth() const override { return true; }
    // Celle des lignes les plus longues, qui ne changent pas : mesurée une fois
    // par largeur (Qt la redemande à chaque texte changé).
    int heightForWidth(int largeur) const override
    {
        if (const auto connue = hauteursDesPlusLongues.constFind(largeur); connue != hauteursDesPlusLongues.cend())
            return *connue;
        int hauteur = Espacement() * static_cast<int>(plusLongues.size() - 1);
        for (const QString& ligne : plusLongues)
            hauteur += MettreEnForme(ligne, *this, largeur).Hauteur;
        hauteursDesPlusLongues.insert(largeur, hauteur);
        return hauteur;
    }

    // Chaque ligne montrée à sa place, sous la précédente, à la hauteur de son
    // texte (mis en forme une fois par texte et par largeur).
    void Disposer()
    {
        const int espacement = Espacement();
        int y = 0;
        for (TLigneConseil* ligne : lignes) {
            if (ligne->isHidden())
                continue;
            const int hauteur = ligne->heightForWidth(width());
            ligne->setGeometry(0, y, width(), hauteur);
            y += hauteur + espacement;
        }
    }

protected:
    void resizeEvent(QResizeEvent* evenement) override
    {
        QWidget::resizeEvent(evenement);
        Disposer();
    }

    void changeEvent(QEvent* evenement) override
    {
        if (evenement->type() == QEvent::FontChange || evenement->type() == QEvent::StyleChange)
            hauteursDesPlusLongues.clear();
        QWidget::changeEvent(evenement);
    }

private:
    int Espacement() const { return style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this); }

    const QStringList plusLongues;
    std::vector<TLigneConseil*> lignes;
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
    auto* lignesDesConseils = new TLignesDesConseils(defilement);
    corps = lignesDesConseils;
    for (TLigneConseil*& ligne : lignes)
        ligne = lignesDesConseils->AjouterUneLigne();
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
    bool aDisposer = false;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        TLigneConseil* ligne = lignes[i];
        const QString nouveau = texte.value(static_cast<qsizetype>(i));
        // Une ligne qui s'efface se cache d'abord : elle n'a rien à repeindre.
        if (nouveau.isEmpty() && !ligne->isHidden()) {
            ligne->hide();
            aDisposer = true;
        }
        // Cachée, elle n'a pas à être nommée : elle le sera quand elle reparaîtra.
        if (ligne->Ecrire(nouveau)) {
            if (!nouveau.isEmpty())
                NommerPourLOreille(ligne, nouveau);
            aDisposer = true;
        }
        if (!nouveau.isEmpty() && ligne->isHidden())
            ligne->show();
    }
    // Les hauteurs, connues pour les textes inchangés, et les places de ceux d'en dessous.
    if (aDisposer)
        static_cast<TLignesDesConseils*>(corps)->Disposer();
}

QStringList TFenetreConseils::Lignes() const
{
    QStringList texte;
    for (const TLigneConseil* ligne : lignes) {
        if (!ligne->isHidden())
            texte << ligne->Texte();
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

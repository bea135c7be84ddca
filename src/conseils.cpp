#include "conseils.h"

#include "annonceur.h"
#include "fenetres.h"
#include "gardes.h"
#include "phrases.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QScrollArea>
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

// Les lignes défilent quand la fenêtre est plus petite qu'elles ; sinon, elle
// demande de quoi montrer les plus longues, à la largeur de ses lignes.
class TDefilementConseils : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const QWidget* corps = widget();
        if (corps == nullptr || corps->layout() == nullptr)
            return QScrollArea::sizeHint();
        const QMargins marges = corps->layout()->contentsMargins();
        const int espacement = corps->layout()->spacing();
        const int largeur = LargeurDesLignes();
        int hauteur = marges.top() + marges.bottom();
        const QStringList lignes = LignesLesPlusLongues();
        for (const QString& ligne : lignes)
            hauteur += fontMetrics().boundingRect(QRect(0, 0, largeur, 10000), Qt::TextWordWrap, ligne).height();
        hauteur += espacement * static_cast<int>(lignes.size() - 1);
        const int cadre = 2 * frameWidth();
        return {largeur + marges.left() + marges.right() + cadre, hauteur + cadre};
    }

    QSize minimumSizeHint() const override
    {
        // De quoi lire trois lignes de texte, aux deux tiers de la largeur.
        return {LargeurDesLignes() * 2 / 3, 3 * fontMetrics().lineSpacing()};
    }

private:
    // Une ligne de texte : à peu près ce que tient le côté du plateau sur un écran de 1280 de large.
    int LargeurDesLignes() const { return fontMetrics().averageCharWidth() * 44; }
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
    corps = new QWidget(defilement);
    auto* colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(QMargins());
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        auto* ligne = new QLabel(corps);
        ligne->setObjectName(QStringLiteral("LigneConseil%1").arg(i));
        ligne->setWordWrap(true);
        ligne->setTextFormat(Qt::PlainText);
        ligne->hide();
        colonne->addWidget(ligne);
        lignes[i] = ligne;
    }
    colonne->addStretch(1);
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
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const QString ligne = texte.value(static_cast<qsizetype>(i));
        if (lignes[i]->text() != ligne) {
            lignes[i]->setText(ligne);
            NommerPourLOreille(lignes[i], ligne);
        }
        lignes[i]->setVisible(!ligne.isEmpty());
    }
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
    if (fenetre != nullptr)
        fenetre->Ecrire({TexteConseilsPartieTerminee()});
}

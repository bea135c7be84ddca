#include "annonceur.h"

#include "phrases.h"
#include "regles.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QChildEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QTableWidgetItem>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr QRgb CouleurFocus = qRgb(255, 214, 0);

// Un jumeau d'une alvéole : posé sur elle, il reçoit le focus à sa place quand
// elle l'a déjà, pour que le lecteur d'écran redise l'alvéole changée, ou
// qu'il ne dise qu'une annonce. Il montre l'image de l'alvéole et le curseur,
// et laisse passer la souris et les dépôts. Il déborde de l'alvéole de
// « marge » pixels de chaque côté : à même place, même nom et même rôle, Orca
// le prendrait pour elle, ou pour l'autre jumeau, et ne dirait rien.
// Montrer un widget sous la souris fait demander à Qt où elle est, un
// aller-retour au serveur X avant que le geste ne se voie : le jumeau n'est
// montré qu'une fois, avec le plateau, et hors d'usage il se range, sans
// taille ; rangé, il est caché pour le lecteur d'écran, qui l'apprend comme
// d'un widget montré ou caché.
class TJumeau : public QWidget
{
public:
    TJumeau(QWidget* parent, int marge_)
        : QWidget(parent)
        , marge(marge_)
    {
        setObjectName(QStringLiteral("JumeauCurseur"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(QRect());
        show(); // le plateau n'est pas encore montré : Qt ne cherche pas la souris
    }

    // Posé sur « cible », en service, encore caché au lecteur d'écran jusqu'à Montrer.
    void Poser(QLabel* cible)
    {
        dessous = cible;
        annonceSeule = false;
        setGeometry(cible->geometry().adjusted(-marge, -marge, marge, marge));
    }
    void Montrer()
    {
        if (!montre) {
            montre = true;
            Signaler(QAccessible::ObjectShow);
        }
        raise();
    }
    void Ranger()
    {
        dessous = nullptr;
        annonceSeule = false;
        setGeometry(QRect());
        if (montre) {
            montre = false;
            Signaler(QAccessible::ObjectHide);
        }
    }
    bool EnService() const { return montre; }

    const int marge;
    QPointer<QLabel> dessous;
    bool annonceSeule = false; // son nom est une annonce, pas celui de l'alvéole

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter peintre(this);
        const QRectF alveole = QRectF(rect()).adjusted(marge, marge, -marge, -marge);
        // À l'échelle de l'alvéole, sur un plateau réduit aussi ; à sa taille, posée telle quelle.
        if (const QPixmap image = dessous != nullptr ? dessous->pixmap() : QPixmap(); image.deviceIndependentSize() == alveole.size())
            peintre.drawPixmap(alveole.topLeft(), image);
        else if (!image.isNull())
            peintre.drawPixmap(alveole, image, QRectF(image.rect()));
        TAnnonceur::DessinerCurseur(*this, peintre, alveole);
    }

private:
    void Signaler(QAccessible::Event genre)
    {
        QAccessibleEvent evenement(this, genre);
        QAccessible::updateAccessibility(&evenement);
    }

    bool montre = false;
};

TJumeau* JumeauDe(const QPointer<QWidget>& jumeau)
{
    return static_cast<TJumeau*>(jumeau.data());
}

// Le jumeau se présente comme l'alvéole, une image ; rangé, caché.
class TJumeauAccessible : public QAccessibleWidget
{
public:
    explicit TJumeauAccessible(TJumeau* jumeau)
        : QAccessibleWidget(jumeau, QAccessible::Graphic)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.invisible = etat.invisible || !static_cast<const TJumeau*>(widget())->EnService();
        return etat;
    }
};

QAccessibleInterface* FabriqueJumeau(const QString&, QObject* objet)
{
    if (auto* jumeau = dynamic_cast<TJumeau*>(objet))
        return new TJumeauAccessible(jumeau);
    return nullptr;
}

} // namespace

void NommerPourLOreille(QWidget* objet, const QString& nom)
{
    if (objet != nullptr)
        objet->setAccessibleName(PourLOreille(nom));
}

void DecrirePourLOreille(QWidget* objet, const QString& description)
{
    if (objet != nullptr)
        objet->setAccessibleDescription(PourLOreille(description));
}

void DireLaCase(QTableWidgetItem* element, const QString& dite)
{
    if (element != nullptr)
        element->setData(Qt::AccessibleTextRole, PourLOreille(dite));
}

void TAlveole::paintEvent(QPaintEvent* event)
{
    // Une image à la taille de l'alvéole se pose telle quelle, le curseur par
    // le même peintre, comme QLabel la poserait (sans cadre ni marge, le fond
    // déjà rempli), sans passer par son cadre et le style à chaque geste.
    const QPixmap image = pixmap();
    if (!hasScaledContents() && isEnabled() && !image.isNull() && image.deviceIndependentSize() == QSizeF(size())
        && frameShape() == QFrame::NoFrame && margin() == 0 && indent() <= 0) {
        QPainter peintre(this);
        peintre.drawPixmap(QPointF(), image);
        TAnnonceur::DessinerCurseur(*this, peintre, QRectF(rect()));
        return;
    }
    QLabel::paintEvent(event);
    // Un peintre de plus ne sert qu'à l'alvéole du curseur.
    if (!hasFocus())
        return;
    QPainter peintre(this);
    TAnnonceur::DessinerCurseur(*this, peintre, QRectF(rect()));
}

TAnnonceur::TAnnonceur(QWidget* plateau_, Resolution alveole)
    : QObject(plateau_)
    , plateau(plateau_)
    , resoudre(std::move(alveole))
    , jumeaux{new TJumeau(plateau_, 1), new TJumeau(plateau_, 2)}
{
    static const bool fabriqueInstallee = (QAccessible::installFactory(FabriqueJumeau), true);
    Q_UNUSED(fabriqueInstallee);
    plateau->installEventFilter(this);
}

bool TAnnonceur::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == plateau) {
        switch (evenement->type()) {
        // Le plateau perd la main : l'annonce a été dite, ou couverte par ce qui
        // prend la main ; à son retour, le lecteur ne redira que l'alvéole.
        case QEvent::WindowDeactivate:
            Effacer();
            break;
        // Une fenêtre ou un menu du plateau, avant sa première apparition.
        case QEvent::ChildPolished:
            if (auto* enfant = qobject_cast<QWidget*>(static_cast<QChildEvent*>(evenement)->child());
                enfant != nullptr && enfant->isWindow())
                Suivre(enfant);
            break;
        default:
            break;
        }
        return QObject::eventFilter(objet, evenement);
    }
    const auto* fenetre = static_cast<QWidget*>(objet);
    const bool surgie = fenetre->windowType() == Qt::Popup;
    if (evenement->type() == QEvent::Show && surgie)
        Effacer(); // un menu surgi ne désactive pas le plateau
    else if (evenement->type() == QEvent::Show)
        ++evenements; // une fenêtre s'ouvre : elle parlera, puis le retour redira l'alvéole
    else if (evenement->type() == QEvent::Hide && surgie)
        QMetaObject::invokeMethod(this, [this, n = evenements] { ApresLeMenu(n); }, Qt::QueuedConnection);
    return QObject::eventFilter(objet, evenement);
}

void TAnnonceur::Suivre(QWidget* fenetre)
{
    fenetre->installEventFilter(this);
}

void TAnnonceur::Effacer()
{
    if (alveoleAnnonce != nullptr)
        alveoleAnnonce->setAccessibleDescription(QString());
    alveoleAnnonce = nullptr;
    for (const QPointer<QWidget>& jumeau : jumeaux) {
        TJumeau* j = JumeauDe(jumeau);
        j->setAccessibleDescription(QString());
        // L'annonce seule a été dite : au retour, le jumeau qui a gardé le focus dit l'alvéole.
        if (j->annonceSeule && j->dessous != nullptr)
            j->setAccessibleName(j->dessous->accessibleName());
        j->annonceSeule = false;
    }
}

void TAnnonceur::ApresLeMenu(int evenementsALaFermeture)
{
    // Une commande du menu a parlé, ouvert une fenêtre ou fermé le plateau : rien à redire.
    if (evenements != evenementsALaFermeture || !plateau->isVisible() || !plateau->isActiveWindow()
        || QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
        return;
    Redire();
}

namespace {

// Le trait de l'anneau dans « alveole ».
void TracerAnneau(QPainter& peintre, const QRectF& alveole, double rapport)
{
    // Tout suit la taille de l'alvéole (30 pixels logiques à l'échelle 1) : le
    // trait de 2,5 finit à 13 du centre, juste dans la lèvre du trou, et ne
    // descend pas sous un pixel de l'écran ; le cœur de la boule (rayon 14)
    // garde sa couleur à toute échelle.
    const double k = alveole.width() / 30.0;
    const double trait = std::max(2.5 * k, 1.0 / rapport);
    const double rayon = 13.0 * k - trait / 2;
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(CouleurFocus), trait));
    peintre.drawEllipse(alveole.center(), rayon, rayon);
}

bool Entier(double v) { return v == std::round(v); }

} // namespace

void TAnnonceur::DessinerCurseur(const QWidget& cible, QPainter& peintre, const QRectF& alveole)
{
    if (!cible.hasFocus())
        return;
    const double rapport = cible.devicePixelRatioF();
    // Le trait lissé coûte plus que tout le reste de la peinture d'une alvéole,
    // à chaque geste : l'anneau se trace une fois par taille et échelle, puis se
    // pose tout fait, au pixel près le même, là où il tombe sur des pixels
    // entiers de l'écran ; ailleurs il se trace sur place.
    const QTransform& versLEcran = peintre.deviceTransform();
    const QPointF coin = versLEcran.map(alveole.topLeft());
    const QSizeF taille = alveole.size() * rapport;
    if (versLEcran.type() > QTransform::TxScale || !qFuzzyCompare(versLEcran.m11(), rapport)
        || !qFuzzyCompare(versLEcran.m22(), rapport) || !Entier(coin.x()) || !Entier(coin.y())
        || !Entier(taille.width()) || !Entier(taille.height())) {
        TracerAnneau(peintre, alveole, rapport);
        return;
    }
    // Des entiers seulement : formater des nombres décimaux coûtait plus que de poser l'anneau.
    const QString cle = QLatin1String("quelorin-anneau-") + QString::number(qRound(taille.width())) + QLatin1Char('x')
                        + QString::number(qRound(taille.height())) + QLatin1Char('@') + QString::number(qRound(rapport * 1000));
    QPixmap anneau;
    if (!QPixmapCache::find(cle, &anneau)) {
        anneau = QPixmap(taille.toSize());
        anneau.setDevicePixelRatio(rapport);
        anneau.fill(Qt::transparent);
        QPainter trace(&anneau);
        TracerAnneau(trace, QRectF(QPointF(), alveole.size()), rapport);
        trace.end();
        QPixmapCache::insert(cle, anneau);
    }
    peintre.drawPixmap(alveole.topLeft(), anneau);
}

void TAnnonceur::DessinerFocusDuBouton(const QWidget& plateau, QPainter& peintre)
{
    const auto* bouton = qobject_cast<const QToolButton*>(plateau.focusWidget());
    if (bouton == nullptr || !bouton->hasFocus())
        return;
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(CouleurFocus), 2));
    peintre.drawRoundedRect(QRectF(bouton->geometry()).adjusted(-2, -2, 2, 2), 4, 4);
}

QRect TAnnonceur::ZoneDuFocusDuBouton(const QWidget& bouton)
{
    // Le trait de 2, centré à 2 pixels du bouton, et son lissage.
    return bouton.geometry().adjusted(-4, -4, 4, 4);
}

std::array<QWidget*, 2> TAnnonceur::Jumeaux() const
{
    return {jumeaux[0], jumeaux[1]};
}

void TAnnonceur::Nommer(QLabel* alveole, const QString& nom)
{
    if (alveole != nullptr && alveole == alveoleQuittee)
        nomDiffere = nom;
    else
        NommerPourLOreille(alveole, nom);
}

void TAnnonceur::NommerLaLigne(int ligne_, const QString& phrase)
{
    for (int colonne_ = 0; colonne_ < NbAlveoles; ++colonne_)
        Nommer(resoudre(ligne_, colonne_), phrase);
}

void TAnnonceur::Poser(int ligne_, int colonne_, const QString& annonce, bool redire)
{
    QLabel* cible = resoudre(ligne_, colonne_);
    if (cible == nullptr)
        return;
    ligne = ligne_;
    colonne = colonne_;
    Focaliser(cible, annonce, redire);
}

void TAnnonceur::Revenir()
{
    Poser(ligne, colonne);
}

void TAnnonceur::Redire(const QString& annonce)
{
    Poser(ligne, colonne, annonce, true);
}

void TAnnonceur::Dire(const QString& annonce)
{
    QLabel* cible = resoudre(ligne, colonne);
    if (cible == nullptr)
        return;
    ++evenements;
    const QPointer<QLabel> ancienne = std::exchange(alveoleAnnonce, nullptr);
    JumeauDe(FocaliserUnJumeau(cible, annonce, QString()))->annonceSeule = true;
    if (ancienne != nullptr)
        ancienne->setAccessibleDescription(QString());
}

QWidget* TAnnonceur::FocaliserUnJumeau(QLabel* cible, const QString& nom, const QString& description)
{
    // Celui qui n'a pas le focus : le focus doit bouger pour que le lecteur parle.
    const int libre = QApplication::focusWidget() == jumeaux[0] ? 1 : 0;
    TJumeau* jumeau = JumeauDe(jumeaux[libre]);
    jumeau->Poser(cible);
    NommerPourLOreille(jumeau, nom);
    DecrirePourLOreille(jumeau, description);
    jumeau->Montrer();
    jumeau->setFocus(Qt::OtherFocusReason);
    // L'autre ne se range qu'une fois le focus parti de lui.
    JumeauDe(jumeaux[1 - libre])->Ranger();
    return jumeau;
}

void TAnnonceur::Focaliser(QLabel* cible, const QString& annonce, bool redire)
{
    if (cible == nullptr)
        return;
    const QWidget* focus = QApplication::focusWidget();
    const auto jumeauSurCible = [&](const QPointer<QWidget>& jumeau) {
        const TJumeau* j = JumeauDe(jumeau);
        return focus == j && j->EnService() && j->dessous == cible && !j->annonceSeule;
    };
    const bool dejaLa = focus == cible || jumeauSurCible(jumeaux[0]) || jumeauSurCible(jumeaux[1]);
    if (dejaLa && !redire && annonce.isEmpty())
        return;

    ++evenements;
    const QPointer<QLabel> ancienne = alveoleAnnonce;
    alveoleAnnonce = nullptr;
    if (focus == cible) {
        // Le focus y est déjà : il passe à un jumeau posé dessus, qui dit l'alvéole.
        FocaliserUnJumeau(cible, cible->accessibleName(), annonce);
    } else {
        DecrirePourLOreille(cible, annonce);
        alveoleAnnonce = annonce.isEmpty() ? nullptr : cible;
        cible->setFocus(Qt::OtherFocusReason);
        for (const QPointer<QWidget>& jumeau : jumeaux)
            JumeauDe(jumeau)->Ranger();
    }
    // Celle qui portait l'annonce d'avant, si ce n'est celle qui porte la nouvelle.
    if (ancienne != nullptr && ancienne != alveoleAnnonce)
        ancienne->setAccessibleDescription(QString());
}

void TAnnonceur::ChangerPuisPoser(const std::function<void()>& changer, int ligne_, int colonne_,
                                  const QString& annonce)
{
    QLabel* cible = resoudre(ligne_, colonne_);
    if (cible != nullptr) {
        ligne = ligne_;
        colonne = colonne_;
    }
    auto* focus = dynamic_cast<TAlveole*>(QApplication::focusWidget());
    alveoleQuittee = focus != cible ? focus : nullptr;
    nomDiffere.reset();
    changer();
    Focaliser(cible, annonce, true);
    if (alveoleQuittee != nullptr && nomDiffere)
        alveoleQuittee->setAccessibleName(*nomDiffere);
    alveoleQuittee = nullptr;
    nomDiffere.reset();
}

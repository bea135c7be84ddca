#include "annonceur.h"

#include "regles.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

constexpr QRgb CouleurFocus = qRgb(255, 214, 0);

// Le jumeau d'une alvéole : posé sur elle, il reçoit le focus à sa place quand
// elle l'a déjà, pour que le lecteur d'écran redise l'alvéole changée. Il
// montre l'image de l'alvéole et le curseur, et laisse passer la souris et les dépôts.
class TJumeau : public QWidget
{
public:
    explicit TJumeau(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("JumeauCurseur"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    QPointer<QLabel> dessous;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter peintre(this);
        const QRectF alveole = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (dessous != nullptr) // à l'échelle de l'alvéole, sur un plateau réduit aussi
            peintre.drawPixmap(alveole, dessous->pixmap(), QRectF(dessous->pixmap().rect()));
        TAnnonceur::DessinerCurseur(*this, peintre, alveole);
    }
};

// Le jumeau se présente comme l'alvéole, une image.
QAccessibleInterface* FabriqueJumeau(const QString&, QObject* objet)
{
    if (auto* jumeau = dynamic_cast<TJumeau*>(objet))
        return new QAccessibleWidget(jumeau, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void TAlveole::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter peintre(this);
    TAnnonceur::DessinerCurseur(*this, peintre, QRectF(rect()));
}

TAnnonceur::TAnnonceur(QWidget* plateau, Resolution alveole)
    : QObject(plateau)
    , resoudre(std::move(alveole))
    , jumeau(new TJumeau(plateau))
{
    static const bool fabriqueInstallee = (QAccessible::installFactory(FabriqueJumeau), true);
    Q_UNUSED(fabriqueInstallee);
    plateau->installEventFilter(this);
}

bool TAnnonceur::eventFilter(QObject* objet, QEvent* evenement)
{
    // Le plateau perd la main : l'annonce a été dite, ou couverte par ce qui
    // prend la main ; à son retour, le lecteur ne redira que l'alvéole.
    if (evenement->type() == QEvent::WindowDeactivate) {
        if (alveoleAnnonce != nullptr)
            alveoleAnnonce->setAccessibleDescription(QString());
        alveoleAnnonce = nullptr;
        jumeau->setAccessibleDescription(QString());
    }
    return QObject::eventFilter(objet, evenement);
}

void TAnnonceur::DessinerCurseur(const QWidget& cible, QPainter& peintre, const QRectF& alveole)
{
    if (!cible.hasFocus())
        return;
    // Tout suit la taille de l'alvéole (30 pixels logiques à l'échelle 1) : le
    // trait de 2,5 finit à 13 du centre, juste dans la lèvre du trou, et ne
    // descend pas sous un pixel de l'écran ; le cœur de la boule (rayon 14)
    // garde sa couleur à toute échelle.
    const double k = alveole.width() / 30.0;
    const double trait = std::max(2.5 * k, 1.0 / cible.devicePixelRatioF());
    const double rayon = 13.0 * k - trait / 2;
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(CouleurFocus), trait));
    peintre.drawEllipse(alveole.center(), rayon, rayon);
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

QWidget* TAnnonceur::Jumeau() const
{
    return jumeau;
}

void TAnnonceur::Nommer(QLabel* alveole, const QString& nom)
{
    if (alveole != nullptr && alveole == alveoleQuittee)
        nomDiffere = nom;
    else if (alveole != nullptr)
        alveole->setAccessibleName(nom);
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

void TAnnonceur::Focaliser(QLabel* cible, const QString& annonce, bool redire)
{
    if (cible == nullptr)
        return;
    auto* double_ = static_cast<TJumeau*>(jumeau.data());
    const QWidget* focus = QApplication::focusWidget();
    const bool jumeauSurCible = double_->isVisible() && double_->dessous == cible;
    const bool dejaLa = focus == cible || (focus == double_ && jumeauSurCible);
    if (dejaLa && !redire && annonce.isEmpty())
        return;

    const QPointer<QLabel> ancienne = alveoleAnnonce;
    alveoleAnnonce = annonce.isEmpty() ? nullptr : cible;
    if (focus == cible) {
        // Le focus y est déjà : il passe au jumeau posé dessus, qui dit l'alvéole.
        double_->dessous = cible;
        // Un pixel de plus de chaque côté : à même place, même nom et même rôle,
        // Orca le prendrait pour l'alvéole elle-même et ne dirait rien.
        double_->setGeometry(cible->geometry().adjusted(-1, -1, 1, 1));
        double_->setAccessibleName(cible->accessibleName());
        double_->setAccessibleDescription(annonce);
        double_->show();
        double_->raise();
        double_->setFocus(Qt::OtherFocusReason);
    } else {
        cible->setAccessibleDescription(annonce);
        cible->setFocus(Qt::OtherFocusReason);
        double_->hide();
        double_->dessous = nullptr;
    }
    if (ancienne != nullptr && ancienne != cible)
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
